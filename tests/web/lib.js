// What the browser test and the measurement share: a static server over the
// web build, Debian's chromium driven by puppeteer-core, the desktop program
// in a scratch folder, and a reader of the PNG screenshots and the BMP shots.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.txt': 'text/plain' };

// Serves `root` on a free port of 127.0.0.1; resolves to the server.
function serve(root) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://host').pathname);
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root)) {
      res.writeHead(403);
      res.end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404);
        res.end();
        return;
      }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function launch() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // Root in CI has no sandbox; no GPU here, the canvas is drawn in software.
    args: ['--no-sandbox', '--disable-gpu', '--mute-audio'],
  });
}

// A page of the game at `query`; its console lines are kept in page.lines.
async function openGame(browser, server, query, viewport) {
  const page = await browser.newPage();
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push('page error: ' + e));
  page.on('dialog', (d) => d.dismiss());
  await page.setViewport(viewport || { width: 800, height: 600 });
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html${query}`);
  return page;
}

// Resolves to the program's exit status once it has ended.
async function exitStatus(page, seconds) {
  await page.waitForFunction(() => window.grumokExit !== undefined, { timeout: seconds * 1000, polling: 200 });
  return page.evaluate(() => window.grumokExit);
}

// Runs the desktop program in a scratch folder holding the native build's
// data and replays, with `files` written there first; returns its output.
function desktop(nativeDir, args, files) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'grumok-web-'));
  fs.symlinkSync(path.join(nativeDir, 'data'), path.join(work, 'data'));
  fs.symlinkSync(path.join(nativeDir, 'replays'), path.join(work, 'replays'));
  for (const [name, text] of Object.entries(files || {}))
    fs.writeFileSync(path.join(work, name), text);
  const env = Object.assign({}, process.env, { SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' });
  const out = execFileSync(path.join(nativeDir, 'grumok'), args, { cwd: work, env, encoding: 'utf8' });
  return { work, out };
}

// Pixels as { w, h, rgb } from an 8-bit RGB or RGBA PNG without interlace.
function readPng(bytes) {
  let pos = 8, w = 0, h = 0, channels = 0;
  const idat = [];
  while (pos < bytes.length) {
    const length = bytes.readUInt32BE(pos);
    const type = bytes.toString('ascii', pos + 4, pos + 8);
    const body = bytes.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      w = body.readUInt32BE(0);
      h = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0)
        throw new Error('a PNG this reader does not take');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = w * channels;
  const rows = Buffer.alloc(stride * h);
  for (let y = 0; y < h; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = v & 255;
    }
  }
  const rgb = Buffer.alloc(w * h * 3);
  for (let i = 0; i < w * h; i++)
    rows.copy(rgb, i * 3, i * channels, i * channels + 3);
  return { w, h, rgb };
}

// Pixels as { w, h, rgb } from the 24-bit BMP the game's shots are.
function readBmp(bytes) {
  const offset = bytes.readUInt32LE(10);
  const w = bytes.readInt32LE(18);
  const h = Math.abs(bytes.readInt32LE(22));
  const bottomUp = bytes.readInt32LE(22) > 0;
  if (bytes.readUInt16LE(28) !== 24)
    throw new Error('a BMP this reader does not take');
  const stride = (w * 3 + 3) & ~3;
  const rgb = Buffer.alloc(w * h * 3);
  for (let y = 0; y < h; y++) {
    const row = offset + stride * (bottomUp ? h - 1 - y : y);
    for (let x = 0; x < w; x++) {
      rgb[(y * w + x) * 3] = bytes[row + x * 3 + 2];
      rgb[(y * w + x) * 3 + 1] = bytes[row + x * 3 + 1];
      rgb[(y * w + x) * 3 + 2] = bytes[row + x * 3];
    }
  }
  return { w, h, rgb };
}

module.exports = { serve, launch, openGame, exitStatus, desktop, readPng, readBmp };
