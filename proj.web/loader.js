// Starts the game in the page: fetches the game (brakkmarch.wasm) and its asset pack with the loading
// bar following every byte, then hands both to the game's module, which writes the pack into its file
// system, reads the saved game from IndexedDB and runs. window.brakkmarch is then the page's side of the
// game, for players' tools and the tests:
//   brakkmarch.remote("state")   a remote-control command, as `--remote` takes it; its JSON answer line
//   brakkmarch.paintedFrame()    the logic frame the canvas shows
//   brakkmarch.audioState()      the Web Audio context's state ("suspended" until the first touch)
//   brakkmarch.sound()           that state, the sounds playing now, and the files decoded (or not)
//   brakkmarch.storeAvailable()  whether the browser keeps the saved game (IndexedDB could be opened)
//   brakkmarch.frameStats()      the renderer's figures of the last painted frame
//   brakkmarch.memory()          the game's memory: malloc's bytes in use, the WebAssembly memory
//   brakkmarch.finishRecord()    with ?record: {record, state} at the frames run so far
//   brakkmarch.replayDone()      with ?replay: true once the record's frames have all run
//   brakkmarch.readFile(path)    a file of the game's file system (a `screenshot`'s picture)
//   brakkmarch.widgets()         the buttons a player could press now, [{path, x, y}] in design units
//   brakkmarch.labels()          every label of the scene with the lines its text was broken into
//   brakkmarch.toPage(x, y)      a design point as CSS pixels of the page, where a finger touches it
//   brakkmarch.strokeFor(symbol, [x, y, w, h], seed)
//                                a finger's stroke for a symbol in a box, as the scripted players draw
//   brakkmarch.firstPaintAt      when the first frame was painted (performance.now(), ms)
//   brakkmarch.log               the game's log lines so far
// The address's query is the game's options: ?seed=42&start=play is --seed 42 --start play.
(function () {
  'use strict';

  const FLAGS = new Set(['autoplay', 'record', 'replay', 'remote']);  // options without a value
  // The page's own words, before the game and its catalogues are there, in the language the game will
  // speak: the one the page asks for, else the player's choice in the game's settings (which the game
  // notes here, since its settings cannot be read before it is loaded), else the browser's.
  const WORDS = {
    en: {loading: 'Loading…', ended: 'The game has ended.', again: 'Play again', failed: 'Brakkmarch cannot start: '},
    zh: {loading: '正在加载…', ended: '游戏已结束。', again: '再玩一次', failed: '游戏无法启动：'},
  };
  const LANGUAGE_NOTE = 'brakkmarch-language';
  const asked = new URLSearchParams(window.location.search).get('lang');
  function pageLanguage() {
    if (asked === 'en' || asked === 'zh') return asked;
    let noted = null;
    try { noted = window.localStorage.getItem(LANGUAGE_NOTE); } catch (e) { /* no local storage */ }
    if (noted === 'en' || noted === 'zh') return noted;
    const browser = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    return /^zh/i.test(browser) ? 'zh' : 'en';
  }
  let words;
  function speak(language) {
    words = WORDS[language];
    document.documentElement.lang = language;
  }
  speak(pageLanguage());
  const status = document.getElementById('status');
  status.textContent = words.loading;
  const fill = document.getElementById('fill');
  const spot = document.getElementById('spot');
  const log = [];

  function argumentsFromQuery() {
    const args = [];
    for (const [key, value] of new URLSearchParams(window.location.search)) {
      args.push('--' + key);
      if (!FLAGS.has(key) && value !== '') args.push(value);
    }
    return args;
  }

  function showProgress(share) {
    const percent = Math.round(Math.min(1, share) * 100);
    fill.style.width = (92.6 * Math.min(1, share)) + '%';
    spot.style.left = (3.7 + 92.6 * Math.min(1, share)) + '%';
    status.textContent = words.loading + ' ' + percent + '%';
  }

  function showMessage(text, button) {
    document.getElementById('loading').style.display = 'none';
    document.getElementById('message-text').textContent = text;
    const again = document.getElementById('message-button');
    again.textContent = words.again;
    again.style.display = button ? '' : 'none';
    again.onclick = () => window.location.reload();
    document.getElementById('message').style.display = 'flex';
  }

  async function start() {
    if (typeof createBrakkmarch !== 'function') throw new Error('brakkmarch.js did not load');
    const [wasm, pack] = await BrakkmarchPack.fetchAll(['brakkmarch.wasm', 'assets.pack'], showProgress);
    showProgress(1);
    const canvas = document.getElementById('canvas');
    const module = await createBrakkmarch({
      arguments: argumentsFromQuery(),
      wasmBinary: wasm,
      brakkmarchFiles: BrakkmarchPack.unpack(pack),
      brakkmarchReplay: window.brakkmarchReplay,
      brakkmarchLanguageNote: LANGUAGE_NOTE,
      // The player chose a language in the settings: the page's words follow it too.
      onBrakkmarchLanguage: () => speak(pageLanguage()),
      canvasSelector: '#canvas',
      canvas,
      print: (text) => { log.push(text); console.log(text); },
      printErr: (text) => { log.push(text); console.warn(text); },
      onBrakkmarchFailed: (message) => showMessage(words.failed + message, false),
      onBrakkmarchEnded: () => showMessage(words.ended, true),
    });
    const text = (name) => module.ccall(name, 'string', [], []);
    window.brakkmarch = {
      remote: (line) => module.ccall('bm_remote', 'string', ['string'], [String(line)]),
      paintedFrame: () => module._bm_painted_frame(),
      audioState: () => module.brakkmarchWeb.audio.state(),
      sound: () => {
        const audio = module.brakkmarchWeb.audio;
        return {state: audio.state(), playing: audio.voices.size, decoded: audio.buffers.size, undecodable: audio.undecodable.size};
      },
      frameStats: () => JSON.parse(text('bm_frame_stats')),
      memory: () => JSON.parse(text('bm_memory')),
      finishRecord: () => JSON.parse(text('bm_finish_record')),
      replayDone: () => module._bm_replay_done() !== 0,
      readFile: (path) => module.FS.readFile(path),
      widgets: () => JSON.parse(text('bm_widgets')),
      labels: () => JSON.parse(text('bm_labels')),
      toPage: (x, y) => {
        const [bx, by] = JSON.parse(module.ccall('bm_design_to_buffer', 'string', ['number', 'number'], [x, y]));
        const box = canvas.getBoundingClientRect();
        return [box.left + bx * box.width / canvas.width, box.top + by * box.height / canvas.height];
      },
      strokeFor: (symbol, box, seed) => JSON.parse(module.ccall('bm_stroke_for', 'string',
        ['number', 'number', 'number', 'number', 'number', 'number'], [symbol, box[0], box[1], box[2], box[3], seed || 1])),
      storeAvailable: () => module.brakkmarchWeb.store.available,
      get firstPaintAt() { return module.brakkmarchWeb.firstPaintAt; },
      log,
    };
    document.getElementById('loading').style.display = 'none';
    canvas.focus();
    window.dispatchEvent(new Event('brakkmarch-ready'));
  }

  start().catch((error) => {
    log.push(String(error));
    console.error(error);
    showMessage(words.failed + error.message, true);
  });
})();
