// The page plays as the desktop does: the same answers to the same remote commands, the same pictures,
// a desktop record replayed in the page to the desktop's final state, and a record made in the page
// replayed in the page to the same final state. The desktop is the native program of a native build
// (BRAKKMARCH_NATIVE, or the first of build/ci, build/release, build/dev, build/web-tools that has one).
'use strict';

const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {test, before, after} = require('node:test');

const {ROOT, startServer, openGame, sleep, probe} = require('./lib.js');

function findNative() {
  if (process.env.BRAKKMARCH_NATIVE) return process.env.BRAKKMARCH_NATIVE;
  for (const preset of ['ci', 'release', 'dev', 'web-tools']) {
    const candidate = path.join(ROOT, 'build', preset, 'proj.linux', 'brakkmarch');
    if (fs.existsSync(candidate)) return candidate;
  }
  return null;
}

const NATIVE = findNative();
/// The desktop's label dumper (tests/web/LabelLinesMain.cpp), beside the program in its build.
const LABELS = NATIVE && path.join(path.dirname(path.dirname(NATIVE)), 'tests', 'web', 'web_label_lines');
// Where everything is installed (.ci/run) a missing desktop program fails these tests instead.
const REQUIRED = process.env.BRAKKMARCH_WEB_REQUIRED === '1';
const skip = NATIVE || REQUIRED ? false : 'no native build of the game to compare with (scripts/web test builds one)';

let server;
let scratch;
before(async () => {
  server = await startServer();
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'brakkmarch-desktop-'));
});
after(() => {
  if (server) server.stop();
  if (scratch) fs.rmSync(scratch, {recursive: true, force: true});
});

/// Runs the desktop program headless with a save folder of its own; its standard output.
function desktop(args, input) {
  assert.ok(NATIVE && fs.existsSync(NATIVE), 'no desktop program to compare with: ' + NATIVE);
  const save = fs.mkdtempSync(path.join(scratch, 'save-'));
  return execFileSync(NATIVE, ['--headless', '--save-dir', save, ...args],
                      {input, encoding: 'utf8', stdio: ['pipe', 'pipe', 'ignore'], maxBuffer: 64 << 20});
}

test('the page answers the remote commands exactly as --remote does', {skip}, async () => {
  const commands = [
    'state', 'step 120', 'tap start', 'step 240', 'tap skip', 'step 200',
    'stroke 210,570 240,570 270,570 300,570 330,570 360,570 390,570 420,570 450,570 480,570 510,570',
    'step 300',
    'stroke 210,720 240,680 270,640 300,600 330,560 360,520 390,560 420,600 450,640 480,680 510,720',
    'step 400', 'tap Panel_1/Button_1', 'step 900', 'down 360 700', 'move 380 700', 'cancel 380 700', 'step 5',
    'key back', 'step 2', 'state', 'tap nothing', 'step 3x',
  ];
  const expected = desktop(['--remote', '--seed', '42'], commands.join('\n') + '\n').trim().split('\n');
  assert.equal(expected.length, commands.length);
  const game = await openGame(server, {query: 'seed=42&remote'});
  try {
    for (let i = 0; i < commands.length; ++i) {
      const answer = await game.page.evaluate((c) => window.brakkmarch.remote(c), commands[i]);
      assert.equal(answer, expected[i], 'the answers to "' + commands[i] + '" differ');
    }
  } finally {
    await game.close();
  }
});

test('a desktop record replays in the page to the desktop\'s final state', {skip}, async () => {
  // Five minutes of the autoplay player from the title: every screen, strokes, spells, purchases.
  const record = path.join(scratch, 'desktop.record');
  const final = path.join(scratch, 'desktop-final.json');
  desktop(['--autoplay', '--seed', '7', '--frames', '18000', '--record', record, '--final-state', final]);
  const game = await openGame(server, {query: 'replay', initScript: `window.brakkmarchReplay = ${JSON.stringify(fs.readFileSync(record, 'utf8'))};`});
  try {
    await game.page.waitForFunction(() => window.brakkmarch.replayDone(), null, {timeout: 240000, polling: 250});
    const replayed = await game.state();
    assert.deepEqual(replayed, JSON.parse(fs.readFileSync(final, 'utf8')));
  } finally {
    await game.close();
  }
});

test('a record made in the page replays in the page to the same final state', async () => {
  const played = await openGame(server, {query: 'seed=7&record', phone: true});
  let made;
  try {
    await played.waitFor('the start button', (s) => s.buttons.some((b) => b.endsWith('start')));
    await played.tap('start');
    await played.waitFor('the intro', (s) => s.buttons.some((b) => b.endsWith('skip')));
    await played.tap('skip');
    await played.waitFor('the first lesson', (s) => s.guide && s.guide.objects.length === 1 && s.guide.objects[0].y < 1200);
    await played.strokeSymbol(3, [210, 420, 300, 300], 4);  // a wrong symbol first
    await played.strokeSymbol(0, [210, 420, 300, 300], 5);
    await played.tapAt(600, 300);
    await sleep(800);
    made = await played.page.evaluate(() => window.brakkmarch.finishRecord());
  } finally {
    await played.close();
  }
  assert.ok(!made.error, made.error);
  assert.match(made.record, /^brakkmarch-record 1\n/);
  assert.ok(made.state.frame > 300);
  const replay = await openGame(server, {query: 'replay', initScript: `window.brakkmarchReplay = ${JSON.stringify(made.record)};`});
  try {
    await replay.page.waitForFunction(() => window.brakkmarch.replayDone(), null, {timeout: 60000, polling: 100});
    assert.deepEqual(await replay.state(), made.state);
  } finally {
    await replay.close();
  }
});

for (const [name, query, args] of [['the title', 'seed=42', []], ['the prop panel', 'seed=42&start=play', ['--start', 'play']]]) {
  test(`the page draws ${name} as the desktop does`, {skip}, async () => {
    const frames = 150;
    const desktopPicture = path.join(scratch, name.replace(/ /g, '-') + '.png');
    desktop(['--seed', '42', ...args, '--frames', String(frames), '--screenshot', desktopPicture]);
    const game = await openGame(server, {query: query + '&remote'});
    try {
      await game.remote('step ' + frames);
      const result = await probe(game.page, await game.picture(), fs.readFileSync(desktopPicture));
      assert.ok(!result.size, 'the pictures differ in size: ' + result.size);
      assert.ok(result.colours >= 12, 'the desktop\'s picture is nearly one colour (' + result.colours + '): nothing to compare');
      assert.deepEqual(result.mismatches, [], result.mismatches.length + ' of ' + result.probes + ' probes differ');
    } finally {
      await game.close();
    }
  });
}

// Every label of the title, the prop panel, both panels of the magic house and the settings panel
// (and the hidden panels the play layout holds), in both languages: the page breaks each text into the
// desktop's lines, since it measures with the desktop's text code and font.
const SCREENS = [
  {start: 'title', steps: [['step 120', true]]},
  {start: 'play', steps: [['step 60', true], ['tap Panel_1/Button_2', false], ['step 60', true], ['tap Image_13', false],
                          ['step 30', true], ['tap mofawu/Button_1', false], ['step 60', false], ['tap maingame/Button_1', false],
                          ['step 30', true]]},
];
for (const lang of ['en', 'zh']) {
  for (const screen of SCREENS) {
    test(`the page breaks every text of ${screen.start === 'play' ? 'the play screens' : 'the title'} (${lang}) into the desktop's lines`, {skip}, async () => {
      assert.ok(fs.existsSync(LABELS), 'no desktop label dumper beside the program: ' + LABELS);
      const script = [];
      for (const [command, look] of screen.steps) {
        script.push(command);
        if (look) script.push('labels');
      }
      const desktopLines = execFileSync(LABELS, screen.start === 'play' ? [lang, 'play'] : [lang],
                                        {input: script.join('\n') + '\n', encoding: 'utf8', stdio: ['pipe', 'pipe', 'ignore']})
        .trim().split('\n');
      const game = await openGame(server, {query: 'seed=42&remote&lang=' + lang + (screen.start === 'play' ? '&start=play' : '')});
      try {
        let compared = 0;
        for (let i = 0; i < script.length; ++i) {
          if (script[i] !== 'labels') {
            // A tap that found no button would leave the screen the labels are compared on unseen.
            const answer = await game.remote(script[i]);
            assert.ok(!answer.error, '"' + script[i] + '": ' + answer.error);
            continue;
          }
          const page = await game.page.evaluate(() => window.brakkmarch.labels());
          const desktop = JSON.parse(desktopLines[i]);
          assert.ok(desktop.length >= 3, 'the desktop showed no labels after ' + script[i - 1]);
          assert.deepEqual(page, desktop, 'after "' + script[i - 1] + '"');
          compared += desktop.length;
        }
        assert.ok(compared >= 3);
      } finally {
        await game.close();
      }
    });
  }
}
