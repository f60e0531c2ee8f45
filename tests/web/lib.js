// What the browser tests share: the page served from build/web/ on loopback, Debian's chromium started
// headless with a profile of its own, and a player's hands: touches through the DevTools protocol's
// touch input, at the places the game's buttons and balloons are.
'use strict';

const assert = require('node:assert/strict');
const {spawn} = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');

const ROOT = path.resolve(__dirname, '..', '..');
const SITE = process.env.BRAKKMARCH_WEB_SITE || path.join(ROOT, 'build', 'web');

/// Chromium from the machine's packages (never a browser a test tool downloads), or the one named by
/// BRAKKMARCH_CHROMIUM. Null when there is none.
function findChromium() {
  const named = process.env.BRAKKMARCH_CHROMIUM;
  if (named) return fs.existsSync(named) ? named : null;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (e) { /* not here */ }
    }
  }
  return null;
}

function loadPlaywright() {
  try {
    return require('playwright-core');
  } catch (e) {
    return null;
  }
}

async function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

/// `python3 -m http.server` on build/web/ (or `site`), as scripts/web serve runs it.
async function startServer(site = SITE, page = 'index.html') {
  if (!fs.existsSync(path.join(site, page))) throw new Error(site + ' has no ' + page + ': run scripts/web first');
  const port = await freePort();
  const child = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', site],
                      {stdio: ['ignore', 'ignore', 'pipe']});
  let output = '';
  child.stderr.on('data', (chunk) => { output += chunk; });
  const url = 'http://127.0.0.1:' + port + '/';
  for (let i = 0; i < 100; ++i) {
    try {
      const response = await fetch(url);
      if (response.ok) return {url, stop: () => child.kill(), output: () => output};
    } catch (e) { /* not up yet */ }
    await sleep(100);
  }
  child.kill();
  throw new Error('the page server did not start: ' + output);
}

function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

/// Debian's chromium, headless, on the profile in `userDataDir`, with `options` for the browser context.
/// The flags every run uses: the machine's network is closed, so nothing may call home. The sandbox
/// stays on except for root, where Chromium does not start with it. A missing chromium or
/// playwright-core is an error that names it: no browser of the test tool's own ever stands in.
async function launchChromium(userDataDir, options = {}) {
  const playwright = loadPlaywright();
  if (!playwright) throw new Error('playwright-core is not installed (scripts/bootstrap installs it with npm ci in tests/web)');
  const executablePath = findChromium();
  if (!executablePath) throw new Error('chromium not found (scripts/bootstrap installs Debian\'s chromium)');
  return playwright.chromium.launchPersistentContext(userDataDir, {
    executablePath,
    headless: true,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
    chromiumSandbox: !(process.getuid && process.getuid() === 0),
    ...options,
  });
}

/// A fresh browser with a fresh profile, and one page on `query` of the site. `phone` emulates a
/// touch screen of a phone's shape (a coarse pointer); otherwise a desktop window of `viewport`.
async function openGame(server, {query = '', phone = false, viewport, initScript, profile, locale = 'en-US'} = {}) {
  const userDataDir = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'brakkmarch-chromium-'));
  const context = await launchChromium(userDataDir, {
    viewport: viewport || (phone ? {width: 405, height: 720} : {width: 450, height: 800}),
    deviceScaleFactor: 1,
    hasTouch: phone,
    isMobile: phone,
    locale,
  });
  const page = context.pages()[0] || await context.newPage();
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push('pageerror: ' + error.message));
  if (initScript) await page.addInitScript(initScript);
  const cdp = await context.newCDPSession(page);
  const game = new Game(page, cdp, log, context, userDataDir, !profile);
  await game.goto(server.url + (query ? '?' + query : ''));
  return game;
}

class Game {
  constructor(page, cdp, log, context, userDataDir, ownProfile) {
    this.page = page;
    this.cdp = cdp;
    this.log = log;
    this.context = context;
    this.userDataDir = userDataDir;
    this.ownProfile = ownProfile;
  }

  async goto(url) {
    await this.page.goto(url);
    await this.ready();
  }

  async ready() {
    await this.page.waitForFunction(() => window.brakkmarch && window.brakkmarch.remote, null, {timeout: 60000})
      .catch((error) => { throw new Error('the game did not start in the page: ' + error.message + '\n' + this.log.join('\n')); });
  }

  async reload() {
    await this.page.reload();
    await this.ready();
  }

  async close() {
    await this.context.close();
    if (this.ownProfile) fs.rmSync(this.userDataDir, {recursive: true, force: true});
  }

  async remote(line) {
    return JSON.parse(await this.page.evaluate((l) => window.brakkmarch.remote(l), line));
  }

  state() { return this.remote('state'); }

  /// Polls the state until `test(state)` holds; fails after `seconds` with the last state.
  async waitFor(what, test, seconds = 30) {
    const until = Date.now() + seconds * 1000;
    let last;
    while (Date.now() < until) {
      last = await this.state();
      if (test(last)) return last;
      await sleep(100);
    }
    throw new Error('waited ' + seconds + ' s for ' + what + '; the state: ' + JSON.stringify(last).slice(0, 1500));
  }

  async toPage(x, y) { return this.page.evaluate(([a, b]) => window.brakkmarch.toPage(a, b), [x, y]); }

  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points.map(([x, y], id) => ({x, y, id}))});
  }

  /// A finger's tap at a design point.
  async tapAt(x, y) {
    const at = await this.toPage(x, y);
    await this.touch('touchStart', [at]);
    await sleep(50);
    await this.touch('touchEnd', []);
  }

  /// Taps the button whose name path ends with `suffix` where it is drawn, once it has come to rest (a
  /// player waits for a sliding panel to stop).
  async tap(suffix) {
    const at = await this.restingAt(suffix);
    await this.tapAt(at.x, at.y);
  }

  /// Where the button whose name path ends with `suffix` stands once it has come to rest.
  async restingAt(suffix) {
    let last = null;
    let still = 0;
    const until = Date.now() + 10000;
    while (Date.now() < until) {
      const widgets = await this.page.evaluate(() => window.brakkmarch.widgets());
      const found = widgets.filter((w) => w.path === suffix || w.path.endsWith('/' + suffix));
      if (found.length > 1) throw new Error('several buttons ' + suffix + ': ' + found.map((w) => w.path).join(', '));
      const at = found[0];
      if (at && last && Math.abs(at.x - last.x) < 0.5 && Math.abs(at.y - last.y) < 0.5) {
        if (++still >= 3) return at;
      } else {
        still = 0;
      }
      last = at || null;
      await sleep(50);
    }
    throw new Error('no button ' + suffix + ' came to rest; the buttons: ' +
                    (await this.page.evaluate(() => window.brakkmarch.widgets())).map((w) => w.path).join(', '));
  }

  /// A finger drawing through design points, one point every 1/60 s as a touch screen reports them.
  /// The events go out on time and are waited for together (the protocol answers each only once the
  /// page has handled it, which can take longer than a frame).
  async stroke(points) {
    const pagePoints = await this.page.evaluate((list) => list.map(([x, y]) => window.brakkmarch.toPage(x, y)), points);
    const sent = [this.touch('touchStart', [pagePoints[0]])];
    const start = Date.now();
    for (let i = 1; i < pagePoints.length; ++i) {
      await sleep(Math.max(0, start + i * 1000 / 60 - Date.now()));
      sent.push(this.touch('touchMove', [pagePoints[i]]));
    }
    await Promise.all(sent);
    await this.touch('touchEnd', []);
  }

  /// The colour the page shows at a CSS pixel, as [r, g, b].
  async pixelAt(x, y) {
    const png = await this.page.screenshot({clip: {x, y, width: 1, height: 1}});
    return this.page.evaluate(async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
      const canvas = new OffscreenCanvas(1, 1);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return Array.from(context.getImageData(0, 0, 1, 1).data.slice(0, 3));
    }, png.toString('base64'));
  }

  /// The design area as the game draws it (the remote interface's `screenshot`), a PNG Buffer.
  async picture() {
    const answer = await this.remote('screenshot /tmp/page.png');
    assert.equal(answer.ok, true, 'the screenshot: ' + JSON.stringify(answer));
    return Buffer.from(await this.page.evaluate(() => Array.from(window.brakkmarch.readFile('/tmp/page.png'))));
  }

  /// The game's own hand-like stroke for `symbol` in a box of the field (design units).
  async strokeSymbol(symbol, box = [200, 450, 320, 320], seed = 1) {
    const points = await this.page.evaluate(([s, b, n]) => window.brakkmarch.strokeFor(s, b, n), [symbol, box, seed]);
    await this.stroke(points);
  }
}

/// Compares a picture with a reference picture, probe by probe on a grid of 40 pixels: each probe of
/// `picture` must be near some pixel of `reference` around it (smooth against nearest sampling moves
/// edges by a pixel). The mismatches, and how many colours the reference's probes show (a picture of
/// nearly one colour proves little). PNGs as Buffers, decoded in `page`.
async function probe(page, picture, reference) {
  return page.evaluate(async ([a, b]) => {
    const decode = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return {width: bitmap.width, height: bitmap.height, data: context.getImageData(0, 0, bitmap.width, bitmap.height).data};
    };
    const mine = await decode(a);
    const theirs = await decode(b);
    if (mine.width !== theirs.width || mine.height !== theirs.height) return {size: [mine.width, mine.height, theirs.width, theirs.height]};
    const at = (image, x, y) => {
      const i = (y * image.width + x) * 4;
      return [image.data[i], image.data[i + 1], image.data[i + 2]];
    };
    const mismatches = [];
    const colours = new Set();
    let probes = 0;
    for (let y = 20; y < mine.height; y += 40) {
      for (let x = 20; x < mine.width; x += 40) {
        ++probes;
        const seen = at(mine, x, y);
        colours.add(at(theirs, x, y).map((c) => c >> 4).join(','));
        let best = Infinity;
        for (let dy = -2; dy <= 2; ++dy) {
          for (let dx = -2; dx <= 2; ++dx) {
            const near = at(theirs, Math.min(mine.width - 1, Math.max(0, x + dx)), Math.min(mine.height - 1, Math.max(0, y + dy)));
            best = Math.min(best, Math.max(...near.map((c, k) => Math.abs(c - seen[k]))));
          }
        }
        if (best > 40) mismatches.push({x, y, picture: seen, reference: at(theirs, x, y), off: best});
      }
    }
    return {probes, mismatches, colours: colours.size};
  }, [picture.toString('base64'), reference.toString('base64')]);
}

module.exports = {ROOT, SITE, launchChromium, startServer, openGame, sleep, probe};
