// The page's half of the web backend (linked into the game's JavaScript after the generated code, so it
// shares its scope: Module, FS, MEMFS). The C++ half (WebHost, WebAudioBackend) calls into the object
// below; the page's events come back through the exported bm_* functions.
//
// What the page that starts the game hands in, on the module object:
//   brakkmarchFiles  [{path, data}]: the asset pack, written into the in-memory file system before main;
//   brakkmarchStoreName  the IndexedDB database (default "brakkmarch");
//   brakkmarchLanguageNote  the local storage key of the player's language choice (none: not noted);
//   brakkmarchReplay  the text of a record to replay (the game reads it with ?replay);
//   canvasSelector  the canvas the game draws on (default "#canvas");
//   onBrakkmarchFailed(message), onBrakkmarchEnded(), onBrakkmarchLanguage(code)
//                   the game could not start, it has ended, the player chose a language.
/* global Module, FS, MEMFS, addOnPreRun, addRunDependency, removeRunDependency */

Module.brakkmarchWeb = (function () {
  'use strict';

  const SAVE_DIR = '/save';
  const STORE_KEY = 'save';
  // What a save in flight at the page's end is kept as, until the next start puts it in IndexedDB.
  const PENDING_KEY = 'brakkmarch-save-in-flight';
  const SAVE_PATIENCE_MS = 2000;
  const storeName = Module.brakkmarchStoreName || 'brakkmarch';
  const log = (text) => (Module.printErr || console.warn)(text);

  // --- the canvas ------------------------------------------------------------------------------------
  // The drawing buffer follows the canvas's size on the screen in real pixels, so the game is drawn
  // sharp; a huge screen is capped to keep a software GL's frame in time.
  const MAX_BUFFER_SIDE = 4096;
  function sizeCanvas(canvas) {
    const ratio = window.devicePixelRatio || 1;
    let width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    let height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    const over = Math.max(width, height) / MAX_BUFFER_SIDE;
    if (over > 1) {
      width = Math.round(width / over);
      height = Math.round(height / over);
    }
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
  }

  function isTouchScreen() {
    return !!(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
  }

  // --- sound: Web Audio -------------------------------------------------------------------------------
  const audio = {
    context: null,
    master: null,
    buffers: new Map(),  // full path in the file system -> AudioBuffer
    undecodable: new Set(),
    voices: new Map(),   // id -> {source, gain}
    nextId: 0,
    unlocked: false,     // the player has touched the page: the browser lets it sound
    paused: false,       // the game paused everything (the page hidden)

    available() { return !!(window.AudioContext || window.webkitAudioContext); },

    // The mix's headroom and limiter, as the game sets them (WebAudioBackend::install).
    limits: {headroom: 1, ceiling: 1, release: 0.15},
    limit(headroom, ceiling, release) {
      this.limits = {headroom, ceiling, release};
      this.applyLimit();
    },
    applyLimit() {
      if (!this.context) return;
      this.master.gain.value = this.limits.headroom;
      // A hard limiter: nothing above the ceiling, at once, easing back over the release time.
      this.limiter.threshold.value = 20 * Math.log10(this.limits.ceiling);
      this.limiter.knee.value = 0;
      this.limiter.ratio.value = 20;
      this.limiter.attack.value = 0;
      this.limiter.release.value = this.limits.release;
    },

    start() {
      if (this.context || !this.available()) return;
      const Context = window.AudioContext || window.webkitAudioContext;
      this.context = new Context();
      this.master = this.context.createGain();
      this.limiter = this.context.createDynamicsCompressor();
      this.master.connect(this.limiter);
      this.limiter.connect(this.context.destination);
      this.applyLimit();
      // Every browser that follows the autoplay rules holds a page's sound until the first touch;
      // the game holds it itself where one does not, so it starts the same way everywhere.
      this.context.suspend();
    },

    // Every sound of the pack, decoded by the browser before the game starts.
    decodeAll(files) {
      this.start();
      if (!this.context) return Promise.resolve();
      const sounds = files.filter((file) => /\.(mp3|wav|ogg)$/i.test(file.path));
      return Promise.all(sounds.map((file) => {
        const bytes = file.data.buffer.slice(file.data.byteOffset, file.data.byteOffset + file.data.byteLength);
        return new Promise((resolve) => {
          this.context.decodeAudioData(bytes, (buffer) => { this.buffers.set(file.path, buffer); resolve(); },
                                       () => { this.undecodable.add(file.path); resolve(); });
        });
      }));
    },

    play(path, loop, volume) {
      const buffer = this.buffers.get(path);
      if (!buffer) return this.undecodable.has(path) ? -2 : -1;
      const id = this.nextId++;
      // Before the first touch the browser holds every sound; effects of that time would all burst out
      // at the touch, so only the music (which loops) waits for it.
      if (!this.unlocked && !loop) return id;
      const source = this.context.createBufferSource();
      source.buffer = buffer;
      source.loop = loop;
      const gain = this.context.createGain();
      gain.gain.value = volume;
      source.connect(gain);
      gain.connect(this.master);
      source.onended = () => { if (this.voices.get(id) && this.voices.get(id).source === source) this.voices.delete(id); };
      source.start();
      this.voices.set(id, {source, gain});
      return id;
    },

    stop(id) {
      const voice = this.voices.get(id);
      if (!voice) return;
      this.voices.delete(id);
      try { voice.source.stop(); } catch (e) { /* already ended */ }
      voice.gain.disconnect();
    },

    stopAll() { for (const id of Array.from(this.voices.keys())) this.stop(id); },

    setVolume(id, volume) {
      const voice = this.voices.get(id);
      if (voice) voice.gain.gain.value = volume;
    },

    pauseAll() {
      this.paused = true;
      if (this.context) this.context.suspend();
    },

    resumeAll() {
      this.paused = false;
      if (this.context && this.unlocked) this.context.resume();
    },

    unlock() {
      if (this.unlocked || !this.context) return;
      this.unlocked = true;
      if (!this.paused) this.context.resume();
    },

    state() { return this.context ? this.context.state : 'none'; },
  };

  // --- the save folder in IndexedDB -------------------------------------------------------------------
  // The folder is kept as one record: every file's bytes and a count that grows with every save. One
  // put in one transaction, so the browser keeps the whole folder as it was at the end of a frame.
  const store = {
    db: null,
    available: false,
    changed: false,
    sequence: 0,
    inFlight: [],  // the records written and not yet committed, oldest first

    open() {
      return new Promise((resolve) => {
        let request;
        try {
          request = window.indexedDB.open(storeName, 1);
        } catch (e) {
          log('STORE: IndexedDB cannot be opened (' + e + '); progress will not be kept');
          resolve(null);
          return;
        }
        request.onupgradeneeded = () => request.result.createObjectStore('folders');
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => {
          log('STORE: IndexedDB cannot be opened (' + (request.error && request.error.name) + '); progress will not be kept');
          resolve(null);
        };
        request.onblocked = () => {
          log('STORE: IndexedDB is held by another page; progress will not be kept');
          resolve(null);
        };
      });
    },

    read(db) {
      return new Promise((resolve) => {
        try {
          const request = db.transaction('folders', 'readonly').objectStore('folders').get(STORE_KEY);
          request.onsuccess = () => resolve(request.result || null);
          request.onerror = () => resolve(undefined);
        } catch (e) {
          resolve(undefined);
        }
      });
    },

    // A save that was still being written when the page went away, if it is newer than what
    // IndexedDB holds.
    pendingNewerThan(record) {
      let pending = null;
      try {
        const text = window.localStorage.getItem(PENDING_KEY);
        if (text) pending = JSON.parse(text);
      } catch (e) { pending = null; }
      if (!pending || typeof pending.sequence !== 'number') return null;
      if (record && record.sequence >= pending.sequence) return null;
      const files = {};
      for (const name of Object.keys(pending.files || {})) {
        const binary = atob(pending.files[name]);
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
        files[name] = bytes;
      }
      return {sequence: pending.sequence, files};
    },

    // Before main: the folder as the browser kept it, in the file system the game reads.
    async load() {
      const db = await this.open();
      if (!db) return;
      let record = await this.read(db);
      if (record === undefined) {
        log('STORE: the saved game cannot be read from IndexedDB; progress will not be kept');
        return;
      }
      const pending = this.pendingNewerThan(record);
      if (pending) record = pending;
      this.db = db;
      this.available = true;
      FS.mkdirTree(SAVE_DIR);
      if (record && record.files) {
        this.sequence = record.sequence || 0;
        for (const name of Object.keys(record.files)) FS.writeFile(SAVE_DIR + '/' + name, record.files[name]);
      }
      if (pending) this.put(this.snapshot(this.sequence), (committed) => committed && window.localStorage.removeItem(PENDING_KEY));
    },

    snapshot(sequence) {
      const files = {};
      for (const name of FS.readdir(SAVE_DIR)) {
        if (name === '.' || name === '..') continue;
        const path = SAVE_DIR + '/' + name;
        if (FS.isFile(FS.stat(path).mode)) files[name] = FS.readFile(path);
      }
      return {sequence, files, written: Date.now()};
    },

    put(record, done) {
      let transaction;
      try {
        transaction = this.db.transaction('folders', 'readwrite', {durability: 'strict'});
        transaction.objectStore('folders').put(record, STORE_KEY);
      } catch (e) {
        log('STORE: cannot write the saved game: ' + e);
        done(false);
        return;
      }
      transaction.oncomplete = () => done(true);
      transaction.onabort = transaction.onerror = () => {
        log('STORE: the browser refused the saved game: ' + (transaction.error && transaction.error.name));
        done(false);
      };
    },

    takeChanges() {
      const changed = this.changed;
      this.changed = false;
      return changed;
    },

    save() {
      if (!this.available) {
        Module._bm_save_finished(1);
        return;
      }
      const record = this.snapshot(++this.sequence);
      this.inFlight.push(record);
      // The game waits for the commit, but not for ever: a browser that takes this long keeps the
      // record in flight (and the page's last moment keeps it too), and the game goes on.
      let answered = false;
      const answer = (committed) => {
        if (answered) return;
        answered = true;
        Module._bm_save_finished(committed ? 1 : 0);
      };
      const patience = setTimeout(() => {
        log('STORE: the browser is slow to keep the saved game; the game goes on meanwhile');
        answer(true);
      }, SAVE_PATIENCE_MS);
      this.put(record, (committed) => {
        clearTimeout(patience);
        this.inFlight = this.inFlight.filter((each) => each !== record && (!committed || each.sequence > record.sequence));
        // Kept: whatever the page's last moment set aside is older now.
        if (committed && this.inFlight.length === 0) {
          try { window.localStorage.removeItem(PENDING_KEY); } catch (e) { /* no local storage */ }
        }
        answer(committed);
      });
    },

    // The page goes away while a save is still being written: keep it where a page's last moment
    // can write synchronously, for the next start to finish.
    keepInFlight() {
      const newest = this.inFlight[this.inFlight.length - 1];
      if (!newest) return;
      try {
        const files = {};
        for (const name of Object.keys(newest.files)) {
          let binary = '';
          const bytes = newest.files[name];
          for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
          files[name] = btoa(binary);
        }
        window.localStorage.setItem(PENDING_KEY, JSON.stringify({sequence: newest.sequence, files}));
      } catch (e) {
        log('STORE: the save in flight cannot be kept: ' + e);
      }
    },

    // Writes under the save folder mark it changed; the host saves it at the end of the frame.
    watch() {
      const inSave = (path) => typeof path === 'string' && (path === SAVE_DIR || path.startsWith(SAVE_DIR + '/'));
      const nodeInSave = (node) => { try { return inSave(FS.getPath(node)); } catch (e) { return false; } };
      const streams = MEMFS.stream_ops;
      const write = streams.write;
      streams.write = function (stream) {
        if (nodeInSave(stream.node)) store.changed = true;
        return write.apply(this, arguments);
      };
      const fileNode = MEMFS.ops_table.file.node;
      const setattr = fileNode.setattr;
      fileNode.setattr = function (node) {
        if (nodeInSave(node)) store.changed = true;
        return setattr.apply(this, arguments);
      };
      const dirNode = MEMFS.ops_table.dir.node;
      for (const operation of ['unlink', 'rename', 'rmdir']) {
        const original = dirNode[operation];
        dirNode[operation] = function (parent) {
          if (nodeInSave(parent)) store.changed = true;
          return original.apply(this, arguments);
        };
      }
    },
  };

  // --- the page's events ------------------------------------------------------------------------------
  let historyGuard = false;
  // A history entry of our own, pushed while the player acts (browsers skip entries pushed without),
  // turns the browser's back gesture into the game's back key instead of leaving the page.
  function guardHistory() {
    if (historyGuard) return;
    historyGuard = true;
    history.pushState({brakkmarch: true}, '');
  }

  function playerActed() {
    audio.unlock();
    guardHistory();
  }

  function attach(selector) {
    const canvas = document.querySelector(selector);
    const toBuffer = (event) => {
      const box = canvas.getBoundingClientRect();
      return [(event.clientX - box.left) * canvas.width / box.width, (event.clientY - box.top) * canvas.height / box.height];
    };
    const send = (kind, event) => {
      const [x, y] = toBuffer(event);
      Module._bm_pointer(kind, event.pointerId, x, y);
    };
    canvas.addEventListener('pointerdown', (event) => {
      if (event.pointerType === 'mouse' && event.button !== 0) return;
      event.preventDefault();
      playerActed();
      // The stroke stays the canvas's when the finger leaves it, so its end is seen.
      try { canvas.setPointerCapture(event.pointerId); } catch (e) { /* not capturable */ }
      send(0, event);
    });
    canvas.addEventListener('pointermove', (event) => {
      event.preventDefault();
      // Every point the finger passed since the last event, not just the last one.
      const all = event.getCoalescedEvents ? event.getCoalescedEvents() : [];
      if (all.length > 0) for (const each of all) send(1, {clientX: each.clientX, clientY: each.clientY, pointerId: event.pointerId});
      else send(1, event);
    });
    canvas.addEventListener('pointerup', (event) => {
      event.preventDefault();
      audio.unlock();  // some browsers let a page sound only from the end of a touch
      send(2, event);
    });
    canvas.addEventListener('pointercancel', (event) => Module._bm_pointer(3, event.pointerId, 0, 0));
    // After a lift this finds the finger gone and does nothing.
    canvas.addEventListener('lostpointercapture', (event) => Module._bm_pointer(3, event.pointerId, 0, 0));
    // No scrolling, zooming, selecting or menus while drawing.
    const quiet = (event) => event.preventDefault();
    for (const name of ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'contextmenu', 'selectstart', 'dblclick'])
      canvas.addEventListener(name, quiet, {passive: false});

    window.addEventListener('keydown', (event) => {
      if (event.repeat) return;
      playerActed();
      if (keyCode(event.key) === KEYS.Escape) event.preventDefault();
      Module._bm_key(keyCode(event.key), 1);
    });
    window.addEventListener('keyup', (event) => Module._bm_key(keyCode(event.key), 0));
    window.addEventListener('popstate', () => {
      historyGuard = false;
      Module._bm_key(KEYS.Escape, 1);
      Module._bm_key(KEYS.Escape, 0);
    });
    document.addEventListener('visibilitychange', () => {
      // A phone may end a hidden page without another word: keep what is still being saved now.
      if (document.hidden) store.keepInFlight();
      Module._bm_visibility(document.hidden ? 0 : 1);
    });
    window.addEventListener('pagehide', () => store.keepInFlight());
    // A phone takes a page's WebGL away when memory runs short or the page was long in the background.
    // Only a page that says it will draw again (by preventing the default) gets it back.
    canvas.addEventListener('webglcontextlost', (event) => {
      event.preventDefault();
      Module._bm_graphics(0);
    });
    canvas.addEventListener('webglcontextrestored', () => Module._bm_graphics(1));
    window.addEventListener('resize', () => sizeCanvas(canvas));
    if (window.ResizeObserver) new ResizeObserver(() => sizeCanvas(canvas)).observe(canvas);
    if (document.hidden) Module._bm_visibility(0);
  }

  // The keys the game knows, as WebHost numbers them; every other key is 0.
  const KEYS = {Escape: 1, Esc: 1, GoBack: 1, BrowserBack: 1, ContextMenu: 2, ' ': 3, Enter: 4,
                ArrowLeft: 5, ArrowRight: 6, ArrowUp: 7, ArrowDown: 8};
  const keyCode = (key) => KEYS[key] || 0;

  // The player's language choice, noted where the page's loading screen reads it on the next visit,
  // before the game is there to read its settings (which stay the truth: the game notes them anew at
  // every start). The page that starts the game names the note (Module.brakkmarchLanguageNote).
  function noteLanguage(code) {
    const key = Module.brakkmarchLanguageNote;
    if (!key) return;
    try {
      if (code) window.localStorage.setItem(key, code);
      else window.localStorage.removeItem(key);
    } catch (e) {
      log('WEB: the language choice cannot be noted for the loading screen: ' + e);
    }
    if (Module.onBrakkmarchLanguage) Module.onBrakkmarchLanguage(code);
  }

  function ended() {
    if (Module.onBrakkmarchEnded) Module.onBrakkmarchEnded();
  }

  // Before main: the pack into the file system, its sounds decoded, the saved game read.
  addOnPreRun(() => {
    const canvas = document.querySelector(Module.canvasSelector || '#canvas');
    if (canvas) sizeCanvas(canvas);
    const files = Module.brakkmarchFiles || [];
    for (const file of files) {
      const slash = file.path.lastIndexOf('/');
      if (slash > 0) FS.mkdirTree(file.path.substring(0, slash));
      FS.writeFile(file.path, file.data);
    }
    store.watch();
    addRunDependency('brakkmarch-start');
    Promise.all([audio.decodeAll(files), store.load()])
      .catch((error) => log('WEB: ' + error))
      .finally(() => {
        // The pack is in the file system now; the page's copy is not needed any more.
        Module.brakkmarchFiles = null;
        removeRunDependency('brakkmarch-start');
      });
  });

  return {attach, isTouchScreen, audio, store, ended, noteLanguage, firstPaintAt: null};
})();
