// The browser build in Debian's chromium, against the desktop program:
//   node webtest.js SITE NATIVE_BUILD
// the title at a given seed and frame looks as the desktop draws it, level 1's
// shipped replay ends with the desktop's final state hash, and a savegame
// written in the page is still there after a reload.
'use strict';
const fs = require('fs');
const path = require('path');
const { serve, launch, openGame, exitStatus, desktop, readPng, readBmp } = require('./lib');

const site = path.resolve(process.argv[2] || '');
const native = path.resolve(process.argv[3] || '');
const SEED = 5;
const TITLE_FRAME = 120;
// The page's script for ?title=N, written out for the desktop program.
const TITLE_SCRIPT = `tapwait start level=0 frameNo>5\nwait frameNo>=${TITLE_FRAME}\nshot title.bmp\n`;
// Each channel of the 16-bit picture: the desktop's shot fills the low bits
// the display leaves 0, so up to 7 apart.
const CHANNEL_TOLERANCE = 8;

let failures = 0;
function check(ok, text) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${text}`);
  if (!ok)
    failures++;
}

function lineWith(lines, text) {
  return lines.find((l) => l.includes(text)) || '';
}

async function titleMatchesDesktop(browser, server) {
  const { work } = desktop(native, ['-x1', '-headless', '-seed', String(SEED), '-script', 'title.txt'],
                           { 'title.txt': TITLE_SCRIPT });
  const want = readBmp(fs.readFileSync(path.join(work, 'title.bmp')));
  const page = await openGame(browser, server, `?seed=${SEED}&title=${TITLE_FRAME}&args=-x2`);
  const status = await exitStatus(page, 120);
  check(status === 0, `the title script ran in the page (status ${status})`);
  const got = readPng(Buffer.from(await (await page.$('canvas')).screenshot()));
  await page.close();
  check(got.w === 2 * want.w && got.h === 2 * want.h, `the canvas is the picture at zoom 2 (${got.w} x ${got.h})`);
  let within = 0, sum = 0;
  for (let y = 0; y < want.h; y++)
    for (let x = 0; x < want.w; x++) {
      let worst = 0;
      for (let c = 0; c < 3; c++) {
        const d = Math.abs(got.rgb[((2 * y) * got.w + 2 * x) * 3 + c] - want.rgb[(y * want.w + x) * 3 + c]);
        worst = Math.max(worst, d);
        sum += d;
      }
      if (worst <= CHANNEL_TOLERANCE)
        within++;
    }
  const share = within / (want.w * want.h);
  check(share >= 0.995, `title frame ${TITLE_FRAME} at seed ${SEED}: ${(100 * share).toFixed(2)}% of the pixels ` +
        `within ${CHANNEL_TOLERANCE} of the desktop's, mean difference ${(sum / (3 * want.w * want.h)).toFixed(2)}`);
}

async function replayMatchesDesktop(browser, server) {
  const { out } = desktop(native, ['-play', 'replays/level01.rpl', '-headless']);
  const want = (out.match(/final state matches the recording, hash ([0-9a-f]+)/) || [])[1];
  check(!!want, `the desktop program plays level 1's replay (hash ${want})`);
  const started = Date.now();
  const page = await openGame(browser, server, '?play=level01&args=-x2');
  const status = await exitStatus(page, 180);
  const seconds = (Date.now() - started) / 1000;
  const frames = await page.evaluate(() => Module.grumokFrames);
  const line = lineWith(page.lines, 'final state');
  await page.close();
  check(status === 0 && line.endsWith(`hash ${want}`),
        `level 1's replay in the page: "${line}", status ${status}, ${frames} frames shown in ${seconds.toFixed(1)} s`);
}

async function saveSurvivesReload(browser, server) {
  const save = 'tapwait start level=1 active=1\nexpect frameNo=0\nplay replays/level01.rpl\nexpect madeIt=1\n' +
               'tapwait start level=2 active=1\nexpect saved=1\n';
  const look = 'tapwait start level=0 frameNo>5\nexpect saved=1\n';
  const run = async (context, script) => {
    const page = await openGame(context, server, '?args=-headless&script=' + encodeURIComponent(script));
    const status = await exitStatus(page, 120);
    const lines = page.lines;
    await page.close();
    return { status, lines };
  };
  const first = await run(browser, save);
  const unsaved = first.lines.filter((l) => l.includes('could not be'));
  check(first.status === 0 && unsaved.length === 0,
        `level 1 played from the title saves the game (status ${first.status}${unsaved.length ? ', ' + unsaved[0] : ''})`);
  // The copy into IndexedDB finishes after the program has gone on.
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const again = await run(browser, look);
  if (again.status !== 0)
    console.log(again.lines.join('\n'));
  check(again.status === 0, `after a reload the title offers to continue at level 2 (status ${again.status})`);
  const fresh = await browser.createBrowserContext();
  const elsewhere = await run(fresh, look);
  await fresh.close();
  check(elsewhere.status !== 0, `a browser profile without the save does not (status ${elsewhere.status})`);
}

async function main() {
  if (!fs.existsSync(path.join(site, 'grumok.wasm')) || !fs.existsSync(path.join(native, 'grumok'))) {
    console.log('usage: node webtest.js SITE NATIVE_BUILD (after make web)');
    process.exit(2);
  }
  const server = await serve(site);
  const browser = await launch();
  try {
    for (const [name, step] of [['title', titleMatchesDesktop], ['replay', replayMatchesDesktop],
                                ['save', saveSurvivesReload]]) {
      const started = Date.now();
      try {
        await step(browser, server);
      } catch (e) {
        check(false, `${name}: ${e.message}`);
      }
      console.log(`     (${name}: ${((Date.now() - started) / 1000).toFixed(1)} s)`);
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log(failures ? `web test: ${failures} failed` : 'web test: ok');
  process.exit(failures ? 1 : 0);
}

main();
