#!/usr/bin/env node
// The browser build's figures (docs/web.md), measured in Debian's chromium, headless, with the page
// served on loopback as `scripts/web serve` serves it:
//   download  the gzip size of brakkmarch.wasm + brakkmarch.js (the goal: at most 3 MB), of the page's
//             other files and of assets.pack; the time from the page's load to its first painted
//             title frame (the median of five fresh starts);
//   frame     the busy play frame (30 orcs with balloons, clouds, the banner, the labels) drawn through
//             WebGL by the page's software GL: its logic and its drawing (medians, 600 frames) and its
//             draw calls; its logic alone (the mean of 3000 frames) in the page and natively (a
//             native build's web_frame_logic_bench), and the ratio;
//   memory    the game's memory at every game minute of ten minutes of the autoplay player (played
//             twenty steps a painted frame, so the ten minutes take about half a minute).
//
//   node bench/web/figures.js [--minutes N] [--native PROGRAM]
//
// Needs build/web/ and build/web-bench/ (scripts/web), chromium, and tests/web's playwright-core.
'use strict';

const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');

const ROOT = path.resolve(__dirname, '..', '..');
const lib = require(path.join(ROOT, 'tests', 'web', 'lib.js'));

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const gzipSize = (file) => zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

async function browser(url, {viewport = {width: 450, height: 800}} = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brakkmarch-figures-'));
  const context = await lib.launchChromium(profile, {viewport});
  const page = context.pages()[0] || await context.newPage();
  await page.goto(url);
  return {page, close: async () => { await context.close(); fs.rmSync(profile, {recursive: true, force: true}); }};
}

function findNativeBench() {
  const named = option('--native', null);
  if (named) return named;
  for (const preset of ['release', 'ci', 'dev']) {
    const candidate = path.join(ROOT, 'build', preset, 'bench', 'web', 'web_frame_logic_bench');
    if (fs.existsSync(candidate)) return candidate;
  }
  return null;
}

async function main() {
  const web = path.join(ROOT, 'build', 'web');
  for (const needed of [path.join(web, 'index.html'), path.join(ROOT, 'build', 'web-bench', 'frame.html')]) {
    if (!fs.existsSync(needed)) throw new Error(needed + ' is missing: run scripts/web first');
  }
  // Served from build/: the game's page in web/, the busy frame's in web-bench/.
  const server = await lib.startServer(path.join(ROOT, 'build'), 'web/index.html');
  const figures = {};
  try {
    // --- download ---
    const game = gzipSize(path.join(web, 'brakkmarch.wasm')) + gzipSize(path.join(web, 'brakkmarch.js'));
    const page = ['index.html', 'pack.js', 'loader.js', 'loading/loading0.png', 'loading/loading1.png', 'loading/guangdian.png']
      .reduce((sum, file) => sum + gzipSize(path.join(web, file)), 0);
    figures.download = {
      wasmBytes: fs.statSync(path.join(web, 'brakkmarch.wasm')).size,
      gameGzip: game, pageGzip: page,
      assetsBytes: fs.statSync(path.join(web, 'assets.pack')).size,
      assetsGzip: gzipSize(path.join(web, 'assets.pack')),
    };
    const starts = [];
    for (let i = 0; i < 5; ++i) {
      const run = await browser(server.url + 'web/?seed=42');
      await run.page.waitForFunction(() => window.brakkmarch && window.brakkmarch.firstPaintAt, null, {timeout: 60000});
      starts.push(await run.page.evaluate(() => window.brakkmarch.firstPaintAt));
      await run.close();
    }
    figures.download.firstTitleFrameMs = Math.round(median(starts));
    figures.download.firstTitleFrameRangeMs = [Math.round(Math.min(...starts)), Math.round(Math.max(...starts))];

    // --- the busy frame ---
    const busy = async (query) => {
      const bench = await browser(server.url + 'web-bench/frame.html' + query, {viewport: {width: 400, height: 700}});
      await bench.page.waitForFunction(() => window.frameBench, null, {timeout: 180000});
      const result = await bench.page.evaluate(() => window.frameBench);
      await bench.close();
      return result;
    };
    figures.frame = await busy('');
    // The same frame with a draw for every picture, as SDL's GL renderer would draw it.
    figures.unbatched = await busy('?unbatched');
    const nativeBench = findNativeBench();
    if (nativeBench) {
      const native = JSON.parse(execFileSync(nativeBench, [], {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']}));
      figures.frame.nativeLogicMeanMs = native.logicMeanMs;
      figures.frame.logicRatio = +(figures.frame.logicMeanMs / native.logicMeanMs).toFixed(2);
    }

    // --- memory over ten minutes of autoplay ---
    const minutes = Number(option('--minutes', '10'));
    const soak = await browser(server.url + 'web/?autoplay&seed=7&speed=20');
    await soak.page.waitForFunction(() => window.brakkmarch, null, {timeout: 60000});
    figures.memory = [];
    for (let minute = 1; minute <= minutes; ++minute) {
      await soak.page.waitForFunction((m) => window.brakkmarch.memory().frame >= m * 3600, minute,
                                      {timeout: 600000, polling: 200});
      const sample = await soak.page.evaluate(() => Object.assign(window.brakkmarch.memory(),
        {jsHeap: performance.memory ? performance.memory.usedJSHeapSize : null}));
      figures.memory.push({minute, mallocInUse: sample.mallocInUse, wasmMemory: sample.wasmMemory, jsHeap: sample.jsHeap});
    }
    figures.memoryEnd = JSON.parse(await soak.page.evaluate(() => window.brakkmarch.remote('state')));
    figures.memoryEnd = {status: figures.memoryEnd.status, stage: figures.memoryEnd.stage, phase: figures.memoryEnd.phase};
    await soak.close();
  } finally {
    server.stop();
  }

  const d = figures.download;
  console.log('download: brakkmarch.wasm %s (%s gzip with brakkmarch.js; the page %s gzip), assets.pack %s (%s gzip)',
              mb(d.wasmBytes), mb(d.gameGzip), mb(d.pageGzip), mb(d.assetsBytes), mb(d.assetsGzip));
  console.log('first title frame: %d ms after the page loaded (%d to %d over 5 starts)', d.firstTitleFrameMs, ...d.firstTitleFrameRangeMs);
  const f = figures.frame;
  console.log('busy frame: logic and drawing %s ms (median; 95%%: %s; drawing alone %s), %d draw calls, %d pages',
              f.frameMedianMs.toFixed(2), f.frameP95Ms.toFixed(2), f.drawMedianMs.toFixed(2), f.drawCalls, f.pages);
  const u = figures.unbatched;
  console.log('the same frame drawn a picture a draw (as SDL\'s GL renderer draws): %s ms (drawing alone %s), %d draw calls',
              u.frameMedianMs.toFixed(2), u.drawMedianMs.toFixed(2), u.drawCalls);
  console.log('its logic alone: %s ms a frame in the page, %s ms natively: %s times',
              f.logicMeanMs.toFixed(4), f.nativeLogicMeanMs !== undefined ? f.nativeLogicMeanMs.toFixed(4) : '?', f.logicRatio || '?');
  for (const m of figures.memory) {
    console.log('memory at minute %d: malloc %s, WebAssembly memory %s, JS heap %s', m.minute, mb(m.mallocInUse),
                mb(m.wasmMemory), m.jsHeap ? mb(m.jsHeap) : '?');
  }
  console.log(JSON.stringify(figures));
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
