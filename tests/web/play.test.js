// The game in a real browser, played as a player plays it: Debian's chromium headless, a finger
// through the DevTools protocol's touch input, the page served from build/web/ as `scripts/web serve`
// serves it. tests/web/run.sh runs this file; .ci/run runs that.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {test, before, after} = require('node:test');

const {startServer, openGame, sleep, probe} = require('./lib.js');

let server;
before(async () => { server = await startServer(); });
after(() => server && server.stop());

const PHASE_SPAWNING = 0;
const PHASE_BOMB_RAIN = 3;
const PHASE_AIRSHIP_BATTLE = 4;
const PHASE_SHOP = 8;
const PHASE_OPENING = 10;
const CARRIERS = new Set([0, 1, 2, 3, 8]);  // thin, warlock, fat, bottle, frog
const FLYERS = new Set([4, 6]);             // the magic ball and bombs show their symbol

/// What the scripted players of the native tests draw next: the pending spell, the airship's next
/// window, or the lowest balloon (or flyer) in reach. -1: nothing to draw now.
function nextSymbol(state) {
  if (state.phase === PHASE_AIRSHIP_BATTLE && state.airship) {
    return state.airship.drawn < state.airship.symbols.length ? state.airship.symbols[state.airship.drawn] : -1;
  }
  if (state.phase !== PHASE_SPAWNING && state.phase !== PHASE_BOMB_RAIN) return -1;
  if (state.pendingSpell) return state.pendingSpell;
  let symbol = -1;
  let lowest = Infinity;
  for (const object of state.objects) {
    if (object.landed || object.dropping) continue;
    let candidate = -1;
    if (CARRIERS.has(object.kind) && object.balloons.length > 0 && object.y < 850) candidate = object.balloons[0];
    else if (FLYERS.has(object.kind) && typeof object.symbol === 'number' && object.y < 1200) candidate = object.symbol;
    if (candidate >= 0 && object.y < lowest) {
      lowest = object.y;
      symbol = candidate;
    }
  }
  return symbol;
}

const hasButton = (state, suffix) => state.buttons.some((b) => b === suffix || b.endsWith('/' + suffix));

test('a new player plays with a finger from the title through the tutorial to a cleared stage', async (t) => {
  const game = await openGame(server, {query: 'seed=42', phone: true});
  try {
    await game.waitFor('the title\'s start button', (s) => s.status === 4 && hasButton(s, 'start'));

    await t.test('the sound waits for the first touch and runs after it', async () => {
      const before = await game.page.evaluate(() => window.brakkmarch.sound());
      assert.equal(before.state, 'suspended');
      assert.ok(before.decoded >= 20 && before.undecodable === 0, 'every sound of the pack decoded: ' + JSON.stringify(before));
      assert.ok(before.playing >= 1, 'the title music is waiting to be heard');
      await game.tap('start');
      await game.page.waitForFunction(() => window.brakkmarch.audioState() === 'running', null, {timeout: 5000});
      assert.ok((await game.page.evaluate(() => window.brakkmarch.sound())).playing >= 1, 'the music plays on');
    });

    await t.test('the tutorial\'s two symbols, drawn with a finger, burst their balloons', async () => {
      await game.waitFor('the intro', (s) => s.status === 6 && hasButton(s, 'skip'));
      await game.tap('skip');
      for (const symbol of [0, 2]) {
        await game.waitFor('the lesson of symbol ' + symbol, (s) => s.status === 8 && s.guide && s.guide.step === symbol &&
          s.guide.objects.length === 1 && s.guide.objects[0].balloons[0] === symbol && s.guide.objects[0].y < 1200);
        await game.strokeSymbol(symbol, [210, 420, 300, 300], symbol + 1);
        await game.waitFor('the balloon of symbol ' + symbol + ' bursting', (s) => !s.guide || s.guide.step !== symbol ||
          (s.guide.objects.length === 1 && s.guide.objects[0].balloons.length === 0), 5);
      }
      // Drawing moved neither the page nor a selection.
      assert.deepEqual(await game.page.evaluate(() => [window.scrollX, window.scrollY, String(window.getSelection())]), [0, 0, '']);
    });

    await t.test('a run starts from the prop panel', async () => {
      await game.waitFor('the prop panel', (s) => s.status === 3 && s.phase === PHASE_OPENING && hasButton(s, 'Panel_1/Button_1'), 60);
      await game.tap('Panel_1/Button_1');
      await game.waitFor('the wave', (s) => s.phase === PHASE_SPAWNING, 20);
    });

    await t.test('strokes clear the first stage', async () => {
      const until = Date.now() + 150000;
      let seed = 10;
      let state = await game.state();
      while (state.stage === 1 && Date.now() < until) {
        assert.notEqual(state.phase, 6, 'defeated on stage 1: ' + JSON.stringify(state.objects));
        const symbol = nextSymbol(state);
        if (symbol >= 0) await game.strokeSymbol(symbol, [210, 420, 300, 300], ++seed);
        else await sleep(150);
        state = await game.state();
      }
      assert.equal(state.stage, 2, 'the first stage was not cleared in time: ' + JSON.stringify(state).slice(0, 800));
      assert.ok(state.killsByKind[0] >= 8, 'its eight orcs fell: ' + state.killsByKind);
    });
  } finally {
    await game.close();
  }
});

test('one finger draws: a second finger on the screen is ignored until the first lifts', async () => {
  const game = await openGame(server, {query: 'seed=42', phone: true});
  try {
    await game.waitFor('the title\'s start button', (s) => hasButton(s, 'start'));
    await game.tap('start');
    await game.waitFor('the intro', (s) => hasButton(s, 'skip'));
    await game.tap('skip');
    const lesson = (s) => s.status === 8 && s.guide && s.guide.step === 0 && s.guide.objects.length === 1 &&
      s.guide.objects[0].y < 1200;
    await game.waitFor('the first lesson', lesson);
    // The first finger rests; the second draws the lesson's line beside it.
    const line = await game.page.evaluate(() => window.brakkmarch.strokeFor(0, [210, 420, 300, 300], 1));
    const resting = await game.toPage(100, 300);
    const drawn = [];
    for (const [x, y] of line) drawn.push(await game.toPage(x, y));
    await game.touch('touchStart', [resting]);
    await sleep(30);
    await game.touch('touchStart', [resting, drawn[0]]);
    for (const point of drawn.slice(1)) {
      await sleep(16);
      await game.touch('touchMove', [resting, point]);
    }
    await sleep(30);
    await game.touch('touchEnd', [resting]);
    await sleep(30);
    await game.touch('touchEnd', []);
    await sleep(500);
    const state = await game.state();
    assert.deepEqual(state.guide.objects[0].balloons, [0], 'the second finger\'s line burst the balloon');
    // The first finger draws the line; a second lands just after it began and stays until after the
    // first lifts (taking the stroke over would leave a stroke too short to be a line).
    const half = 3;
    await game.touch('touchStart', [drawn[0]]);
    for (const point of drawn.slice(1, half)) {
      await sleep(16);
      await game.touch('touchMove', [point]);
    }
    for (const point of drawn.slice(half)) {
      await sleep(16);
      await game.touch('touchMove', [point, resting]);
    }
    await sleep(30);
    await game.touch('touchEnd', [resting]);  // the first finger lifts
    await sleep(30);
    await game.touch('touchEnd', []);
    await game.waitFor('the balloon bursting under the first finger\'s line',
                       (s) => s.guide.objects.length === 1 && s.guide.objects[0].balloons.length === 0, 5);
  } finally {
    await game.close();
  }
});

/// Buys a fire prop on the prop panel and reloads the page the moment the game has made the purchase;
/// after the reload the prop and the coins it cost are as they were after the purchase.
async function buyAndReload(game) {
  const before = await game.waitFor('the prop panel', (s) => s.phase === PHASE_OPENING && hasButton(s, 'daoju1/Button_3'), 30);
  const [fire, shield, blackHole] = before.props;
  await game.tap('daoju1/Button_3');
  const bought = await game.page.evaluate(() => new Promise((resolve) => {
    const look = () => {
      const state = JSON.parse(window.brakkmarch.remote('state'));
      if (state.props[0] > 0) {
        window.location.reload();
        resolve({money: state.money, props: state.props});
      } else {
        setTimeout(look, 0);
      }
    };
    look();
  }));
  assert.equal(bought.props[0], fire + 1);
  assert.ok(bought.money < before.money);
  await game.ready();
  const after = await game.waitFor('the prop panel again', (s) => s.phase === PHASE_OPENING, 30);
  assert.deepEqual(after.props, [fire + 1, shield, blackHole], 'the prop is still there');
  assert.equal(after.money, bought.money, 'and the coins it cost are still spent, no more');
}

test('a purchase survives a reload made at once after it', async (t) => {
  await t.test('as the browser writes it', async () => {
    const game = await openGame(server, {query: 'seed=42&start=play', phone: true});
    try {
      await buyAndReload(game);
    } finally {
      await game.close();
    }
  });
  await t.test('while the browser has not yet written it when the page goes', async () => {
    // IndexedDB that never gets the saved game down before the page goes: its transaction is kept
    // open, and the navigation aborts it.
    const stall = () => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (value, key) {
        if (!value || !value.files || !window.brakkmarch) return put.call(this, value, key);
        const store = this;
        const keepOpen = () => { store.get('nothing').onsuccess = keepOpen; };
        keepOpen();
        return null;
      };
    };
    const game = await openGame(server, {query: 'seed=42&start=play', phone: true, initScript: stall});
    try {
      await buyAndReload(game);
    } finally {
      await game.close();
    }
  });
  await t.test('the game does not go on until the browser has it (or two seconds have passed)', async () => {
    // IndexedDB that takes five seconds to commit the saved game.
    const slow = () => {
      const transaction = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function (...args) {
        const made = transaction.apply(this, args);
        if (args[1] !== 'readwrite') return made;
        let handler = null;
        made.addEventListener('complete', () => setTimeout(() => handler && handler(), 5000));
        Object.defineProperty(made, 'oncomplete', {set: (f) => { handler = f; }, get: () => handler});
        return made;
      };
    };
    const game = await openGame(server, {query: 'seed=42&start=play', phone: true, initScript: slow});
    try {
      await game.waitFor('the prop panel', (s) => s.phase === PHASE_OPENING && hasButton(s, 'daoju1/Button_3'), 30);
      await game.tap('daoju1/Button_3');
      const bought = await game.waitFor('the purchase', (s) => s.props[0] > 0, 10);
      await sleep(1000);
      const held = (await game.state()).frame - bought.frame;
      assert.ok(held <= 1, 'the game went on ' + held + ' frames while the purchase was not yet kept');
      await sleep(2000);
      assert.ok((await game.state()).frame - bought.frame > 30, 'after two seconds the game goes on all the same');
    } finally {
      await game.close();
    }
  });
});

test('without a store the game plays and says once that progress will not be kept', async () => {
  // A browser that refuses IndexedDB (a private window, no quota left).
  const refuse = () => {
    const open = () => {
      const request = {result: null, error: new DOMException('refused', 'UnknownError')};
      setTimeout(() => request.onerror && request.onerror(new Event('error')), 0);
      return request;
    };
    Object.defineProperty(window.indexedDB, 'open', {value: open});
  };
  const game = await openGame(server, {query: 'seed=42', phone: true, initScript: refuse});
  try {
    assert.equal(await game.page.evaluate(() => window.brakkmarch.storeAvailable()), false);
    const told = await game.waitFor('the tips dialog on the title', (s) => hasButton(s, 'tipsLayer/confirm'), 20);
    assert.equal(told.status, 4);
    await game.tap('tipsLayer/confirm');
    await game.waitFor('the dialog closed', (s) => !hasButton(s, 'tipsLayer/confirm') && hasButton(s, 'start'));
    await game.tap('start');
    await game.waitFor('the intro: the game plays on', (s) => s.status === 6, 20);
    await sleep(1000);
    assert.ok(!hasButton(await game.state(), 'tipsLayer/confirm'), 'told only once');
  } finally {
    await game.close();
  }
});

test('the page hidden stops the frames and the sound; seen again, both go on', async () => {
  const game = await openGame(server, {query: 'seed=42', phone: true});
  try {
    await game.waitFor('the title\'s start button', (s) => hasButton(s, 'start'));
    await game.tap('start');  // the first touch lets the sound run
    await game.page.waitForFunction(() => window.brakkmarch.audioState() === 'running', null, {timeout: 5000});
    // Headless Chromium never hides a tab; the page is told it is hidden the way a browser tells it.
    const setHidden = (hidden) => game.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const stopped = (await game.state()).frame;
    await sleep(1000);
    assert.equal((await game.state()).frame, stopped, 'no frame ran while hidden');
    await game.page.waitForFunction(() => window.brakkmarch.audioState() === 'suspended', null, {timeout: 5000});
    await setHidden(false);
    await game.page.waitForFunction(() => window.brakkmarch.audioState() === 'running', null, {timeout: 5000});
    await sleep(500);
    const went = (await game.state()).frame - stopped;
    assert.ok(went > 10 && went < 45, 'half a second of frames after the return, not the hidden second too: ' + went);
  } finally {
    await game.close();
  }
});

test('Escape and the browser\'s back gesture are the back key: it closes the magic house and asks to leave', async () => {
  const game = await openGame(server, {query: 'seed=42&start=play', phone: true});
  try {
    const address = game.page.url();
    const backs = [['Escape', () => game.page.keyboard.press('Escape'), 'leaveLayer/close'],
                   ['the back gesture', () => game.page.goBack(), 'leaveLayer/confirm']];
    for (const [what, back, answer] of backs) {
      await game.waitFor('the prop panel', (s) => s.phase === PHASE_OPENING && hasButton(s, 'Panel_1/Button_2'), 30);
      await game.tap('Panel_1/Button_2');
      await game.waitFor('the magic house', (s) => s.phase === PHASE_SHOP && s.shop, 10);
      await back();
      // The play layer closes the house, and the game asks with its own dialog whether to leave.
      await game.waitFor('the house closed and the leave dialog after ' + what,
                         (s) => s.phase === PHASE_OPENING && hasButton(s, 'leaveLayer/confirm'), 10);
      assert.equal(game.page.url(), address, 'still on the game\'s page after ' + what);
      await game.tap(answer);
    }
    // Confirmed: the game ends, and the page says so and offers to play again.
    await game.page.waitForSelector('#message', {state: 'visible', timeout: 5000});
    assert.match(await game.page.textContent('#message'), /ended/);
  } finally {
    await game.close();
  }
});

test('a desktop window of another shape shows the whole design area; a phone\'s screen is covered', async () => {
  const square = await openGame(server, {query: 'seed=42', viewport: {width: 800, height: 800}});
  try {
    await square.waitFor('the start button', (s) => hasButton(s, 'start'));
    const [left, top] = await square.toPage(0, 1280);
    const [right, bottom] = await square.toPage(720, 0);
    assert.deepEqual([left, top, right, bottom].map(Math.round), [175, 0, 625, 800]);
    // The margins are the desktop window's dark blue; the area is the game's.
    assert.deepEqual(await square.pixelAt(80, 400), [18, 20, 34]);
    assert.notDeepEqual(await square.pixelAt(400, 400), [18, 20, 34]);
    // The mouse is a finger too.
    const [x, y] = await square.toPage(...await square.page.evaluate(() => {
      const start = window.brakkmarch.widgets().find((w) => w.path.endsWith('start'));
      return [start.x, start.y];
    }));
    await square.page.mouse.click(x, y);
    await square.waitFor('the loading overlay', (s) => s.status === 1 || s.status === 6, 5);
  } finally {
    await square.close();
  }
  const phone = await openGame(server, {query: 'seed=42', phone: true, viewport: {width: 360, height: 800}});
  try {
    await phone.waitFor('the start button', (s) => hasButton(s, 'start'));
    const [left, top] = await phone.toPage(0, 1280);
    const [right, bottom] = await phone.toPage(720, 0);
    // 20:9: the design area's height fills the screen and its sides are cut.
    assert.deepEqual([left, top, right, bottom].map(Math.round), [-45, 0, 405, 800]);
  } finally {
    await phone.close();
  }
});

test('the game speaks the browser\'s language, unless the page asks for another', async () => {
  for (const [locale, query, lang] of [['zh-CN', 'seed=42', 'zh'], ['en-GB', 'seed=42', 'en'], ['fr-FR', 'seed=42', 'en'],
                                       ['zh-TW', 'seed=42&lang=en', 'en']]) {
    const game = await openGame(server, {query, locale});
    try {
      const state = await game.waitFor('the title', (s) => s.status === 4);
      assert.equal(state.lang, lang, locale + ' with ' + query);
    } finally {
      await game.close();
    }
  }
});

/// The page's WebGL context taken away as a phone short of memory takes it (WEBGL_lose_context).
async function loseGraphics(game) {
  const lost = await game.page.evaluate(() => new Promise((resolve) => {
    const canvas = document.getElementById('canvas');
    const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
    window.testLoseContext = gl && gl.getExtension('WEBGL_lose_context');
    if (!window.testLoseContext) return resolve('the browser has no WEBGL_lose_context');
    canvas.addEventListener('webglcontextlost', () => setTimeout(() => resolve(gl.isContextLost() ? 'lost' : 'not lost'), 0), {once: true});
    window.testLoseContext.loseContext();
  }));
  assert.equal(lost, 'lost');
}

/// The context given back; true once the browser says so and the page has painted twice since.
async function restoreGraphics(game) {
  return game.page.evaluate(() => new Promise((resolve) => {
    const canvas = document.getElementById('canvas');
    const timeout = setTimeout(() => resolve(false), 5000);
    canvas.addEventListener('webglcontextrestored', () => {
      clearTimeout(timeout);
      requestAnimationFrame(() => requestAnimationFrame(() => resolve(true)));
    }, {once: true});
    window.testLoseContext.restoreContext();
  }));
}

test('a lost WebGL context holds the game where it stands, and given back, the game draws as before', async (t) => {
  await t.test('the page\'s own frames wait for it and go on after it', async () => {
    const game = await openGame(server, {query: 'seed=42', phone: true});
    try {
      await game.waitFor('the title\'s start button', (s) => hasButton(s, 'start'));
      const logged = game.log.length;
      await loseGraphics(game);
      const held = await game.state();
      await sleep(1000);
      const state = await game.state();
      assert.equal(state.frame, held.frame, 'no frame ran while nothing could be drawn');
      assert.deepEqual(state.buttons, held.buttons, 'the title answers as it stood');
      assert.match((await game.remote('screenshot /tmp/lost.png')).error || '', /WebGL context/);
      assert.equal(await restoreGraphics(game), true, 'the browser gave the context back');
      await sleep(500);
      const went = (await game.state()).frame - held.frame;
      assert.ok(went > 10 && went < 45, 'half a second of frames after the return, not the lost second too: ' + went);
      const troubles = game.log.slice(logged).filter((line) => /^E\/|pageerror|INVALID_|WebGL: /.test(line));
      assert.deepEqual(troubles, [], 'the loss and the return went by without an error');
    } finally {
      await game.close();
    }
  });
  for (const [name, query] of [['the title', 'seed=42'], ['the prop panel', 'seed=42&start=play']]) {
    await t.test(name + ' is drawn as it was before the loss', async () => {
      const game = await openGame(server, {query: query + '&remote'});
      try {
        await game.remote('step 150');
        const drawn = await game.picture();
        const shown = await game.page.screenshot();
        await loseGraphics(game);
        assert.equal(await restoreGraphics(game), true, 'the browser gave the context back');
        for (const [what, after, before] of [['the design area', await game.picture(), drawn],
                                             ['the canvas on the screen', await game.page.screenshot(), shown]]) {
          const result = await probe(game.page, after, before);
          assert.ok(!result.size, what + ': the pictures differ in size: ' + result.size);
          assert.ok(result.colours >= 12, what + ' before the loss is nearly one colour (' + result.colours + ')');
          assert.deepEqual(result.mismatches, [], what + ': ' + result.mismatches.length + ' of ' + result.probes + ' probes differ');
        }
      } finally {
        await game.close();
      }
    });
  }
});

/// Keeps every text the loading screen shows, from the first, in window.loadingWords.
const watchLoading = () => {
  window.loadingWords = [];
  document.addEventListener('DOMContentLoaded', () => {
    const status = document.getElementById('status');
    const note = () => window.loadingWords.push(document.documentElement.lang + ' ' + status.textContent);
    note();
    new MutationObserver(note).observe(status, {childList: true, characterData: true, subtree: true});
  });
};

test('the loading screen speaks the language the player chose in the game on the next visit', async () => {
  const LOADING = {en: 'en Loading…', zh: 'zh 正在加载…'};
  const loadingWords = async (game) => {
    const words = await game.page.evaluate(() => window.loadingWords);
    assert.ok(words.length >= 2, 'the loading screen showed its progress: ' + JSON.stringify(words));
    return new Set(words.map((text) => text.replace(/ [0-9]+%$/, '')));
  };
  for (const [locale, browser, chosen] of [['en-US', 'en', 'zh'], ['zh-CN', 'zh', 'en']]) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brakkmarch-chromium-'));
    try {
      const first = await openGame(server, {query: 'seed=42&start=play', phone: true, locale, profile, initScript: watchLoading});
      try {
        assert.deepEqual(await loadingWords(first), new Set([LOADING[browser]]), 'a new player\'s page speaks the browser\'s language');
        await first.waitFor('the prop panel', (s) => s.phase === PHASE_OPENING && hasButton(s, 'Panel_1/Button_1'), 30);
        await first.restingAt('Panel_1/Button_1');  // the settings open over the prop panel once it is in
        await first.tap('maingame/Button_1');
        await first.tap('yuyan_' + chosen);
        await first.waitFor('the game speaking the choice', (s) => s.lang === chosen, 5);
        await sleep(500);  // the store has it
      } finally {
        await first.close();
      }
      const next = await openGame(server, {query: 'seed=42', phone: true, locale, profile, initScript: watchLoading});
      try {
        assert.deepEqual(await loadingWords(next), new Set([LOADING[chosen]]), locale + ' after choosing ' + chosen);
        assert.equal((await next.waitFor('the title', (s) => s.status === 4)).lang, chosen, 'and the game speaks it too');
        // The page's own lang= wins over the choice, as --lang does over the game's.
        await next.goto(server.url + '?seed=42&lang=' + browser);
        assert.deepEqual(await loadingWords(next), new Set([LOADING[browser]]), 'lang=' + browser);
      } finally {
        await next.close();
      }
    } finally {
      fs.rmSync(profile, {recursive: true, force: true});
    }
  }
});
