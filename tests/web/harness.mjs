// What the browser tests share: the web edition served from its folder on
// the loopback address, the system's chromium driven headless through
// puppeteer-core with a fresh profile, the canvas read back as RGB, and the
// PNG and raw pictures of the native programs to compare it with.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import puppeteer from 'puppeteer-core';

export const kWidth = 640, kHeight = 480;

export function fail(message) {
  console.error('FAIL: ' + message);
  process.exit(1);
}

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
};

const kMoreTypes = {'.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json'};

// A static server of the folder on 127.0.0.1 and a free port. Its `down`
// set, every connection is dropped, as with no network; `replace` maps a
// file name to other contents (a new build).
export async function serve(folder) {
  const control = {down: false, replace: {}};
  const server = http.createServer((request, response) => {
    if (control.down) {
      request.socket.destroy();
      return;
    }
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const base = name === '/' ? 'index.html' : name.replace(/^\//, '');
    if (control.replace[base] !== undefined) {
      response.writeHead(200, {'Content-Type': kTypes[path.extname(base)] || 'application/octet-stream',
                               'Cache-Control': 'no-store'});
      response.end(control.replace[base]);
      return;
    }
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const ext = path.extname(file);
    response.writeHead(200, {'Content-Type': kTypes[ext] || kMoreTypes[ext] || 'application/octet-stream',
                             'Cache-Control': 'no-store'});
    fs.createReadStream(file).pipe(response);
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  server.keepAliveTimeout = 100;
  return {url: `http://127.0.0.1:${server.address().port}/`, control,
          close: () => {
            server.close();
            if (server.closeAllConnections) server.closeAllConnections();
          }};
}

// Chromium headless with a profile of its own, removed by close().
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'orbelia-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run',
                '--mute-audio', `--user-data-dir=${profile}`, '--window-size=1400,1100'];
  // Chromium refuses to start its sandbox as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.ORBELIA_CHROMIUM || '/usr/bin/chromium',
    headless: true, args, userDataDir: profile,
  });
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

// A fixed clock for the page: a new Date is this local instant, whatever
// the real time, and it does not move (Date.now, by which the browser's file
// storage tells a changed file, keeps running). Given as a function so that
// it runs in the page before any of its scripts.
export function frozenClock(year, month, day, hour, minute, second) {
  return [(y, mo, d, h, mi, s) => {
    const Real = Date;
    const fixed = new Real(y, mo - 1, d, h, mi, s, 0).getTime();
    class Frozen extends Real {
      constructor(...a) {
        if (a.length === 0) super(fixed); else super(...a);
      }
    }
    globalThis.Date = Frozen;
  }, year, month, day, hour, minute, second];
}

// Opens the page and waits for its first picture; `viewport` is a
// puppeteer viewport (a phone: {width: 390, height: 844, deviceScaleFactor:
// 3, isMobile: true, hasTouch: true}). The browser's time zone is UTC unless
// another is given (an IANA name), as the native pictures' clock is,
// whatever the zone of the machine running the tests.
export async function open(browser, url, {clock, viewport, timezone = 'UTC'} = {}) {
  const page = await browser.newPage();
  page.on('pageerror', error => console.error('page error: ' + error.message));
  await page.emulateTimezone(timezone);
  if (viewport) await page.setViewport(viewport);
  if (clock) await page.evaluateOnNewDocument(...clock);
  await page.goto(url);
  await waitFor(page, () => Module.orbelia && Module.orbelia.frames > 0, 'the first picture');
  return page;
}

export async function waitFor(page, predicate, what, timeout = 10000) {
  try {
    await page.waitForFunction(predicate, {timeout, polling: 20});
  } catch (e) {
    fail(`waited ${timeout} ms for ${what}`);
  }
}

// The canvas's drawing buffer as RGB bytes.
export async function canvasRgb(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const rgb = new Uint8Array(rgba.length / 4 * 3);
    for (let i = 0, j = 0; i < rgba.length; i += 4) {
      rgb[j++] = rgba[i];
      rgb[j++] = rgba[i + 1];
      rgb[j++] = rgba[i + 2];
    }
    let text = '';
    for (let i = 0; i < rgb.length; i += 0x8000) text += String.fromCharCode(...rgb.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// Types the text key by key ("\r" is Enter, "\b" Backspace).
export async function type(page, text) {
  for (const c of text) {
    if (c === '\r') await page.keyboard.press('Enter');
    else if (c === '\b') await page.keyboard.press('Backspace');
    else await page.keyboard.type(c);
  }
}

// Waits until the canvas equals the picture, everywhere but the boxes
// [x1, y1, x2, y2] given; fails with where they differ.
export async function waitForPicture(page, want, what, {except = [], timeout = 10000} = {}) {
  const end = Date.now() + timeout;
  let diff;
  for (;;) {
    const got = await canvasRgb(page);
    diff = differences(got, want, except);
    if (diff.count === 0) return got;
    if (Date.now() > end) break;
    await new Promise(resolve => setTimeout(resolve, 50));
  }
  if (process.env.ORBELIA_TEST_DUMP) {
    fs.writeFileSync(process.env.ORBELIA_TEST_DUMP + '.got.rgb', await canvasRgb(page));
    fs.writeFileSync(process.env.ORBELIA_TEST_DUMP + '.want.rgb', want);
  }
  fail(`${what}: ${diff.count} pixels differ from the native picture, the first at (${diff.x}, ${diff.y})`);
}

export function differences(got, want, except = []) {
  let count = 0, x0 = -1, y0 = -1;
  for (let y = 0; y < kHeight; ++y) {
    for (let x = 0; x < kWidth; ++x) {
      if (except.some(([x1, y1, x2, y2]) => x >= x1 && x <= x2 && y >= y1 && y <= y2)) continue;
      const i = 3 * (y * kWidth + x);
      if (got[i] !== want[i] || got[i + 1] !== want[i + 1] || got[i + 2] !== want[i + 2]) {
        if (count++ === 0) {
          x0 = x;
          y0 = y;
        }
      }
    }
  }
  return {count, x: x0, y: y0};
}

// An 8-bit RGB or RGBA PNG, not interlaced: its size and its pixels as RGB.
export function readAnyPng(file) {
  const data = fs.readFileSync(file);
  let pos = 8, width = 0, height = 0, channels = 3;
  const idat = [];
  while (pos < data.length) {
    const length = data.readUInt32BE(pos);
    const type = data.toString('latin1', pos + 4, pos + 8);
    const body = data.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) {
        fail(`${file}: not an 8-bit RGB or RGBA PNG`);
      }
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = channels * width;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? out[y * stride + x - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + x] = v & 255;
    }
  }
  let rgb = out;
  if (channels === 4) {
    rgb = Buffer.alloc(3 * width * height);
    for (let i = 0, j = 0; i < out.length; i += 4) {
      rgb[j++] = out[i];
      rgb[j++] = out[i + 1];
      rgb[j++] = out[i + 2];
    }
  }
  return {width, height, rgb};
}

// An 8-bit RGB PNG of the screen's size, as the native program writes it.
export function readPng(file) {
  const {width, height, rgb} = readAnyPng(file);
  if (width !== kWidth || height !== kHeight) fail(`${file} is ${width} x ${height}`);
  return rgb;
}

// The native screen renderer's picture for a key script (see screen_render.cpp).
export function nativeScreen(renderer, keys, settingsFile) {
  const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'orbelia-screen-')), 'screen.rgb');
  execFileSync(renderer, [keys, out, settingsFile || '']);
  const rgb = fs.readFileSync(out);
  fs.rmSync(path.dirname(out), {recursive: true, force: true});
  return rgb;
}

// The picture's place on the page, in CSS pixels.
export async function pictureRect(page) {
  return page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
}

// A tap (a touch, or with `mouse` a click) on framebuffer pixel (x, y).
export async function tapPicture(page, x, y, {mouse = false} = {}) {
  const r = await pictureRect(page);
  const cx = r.left + (x + 0.5) * r.width / kWidth, cy = r.top + (y + 0.5) * r.height / kHeight;
  if (mouse) await page.mouse.click(cx, cy);
  else await page.touchscreen.tap(cx, cy);
}

// Taps the on-screen keys with these labels, one after another ("\r" is
// Enter, "\b" Backspace); each must be on the keypad, at least 44 CSS
// pixels each way.
export async function tapKeys(page, labels) {
  for (const c of labels) {
    const label = c === '\r' ? 'Enter' : c === '\b' ? '⌫' : c;
    // As a user does, waits for the key to be offered (the digits come with
    // a number field, a screen's letters with the screen).
    let box = null;
    for (let i = 0; i < 250 && !box; ++i) {
      box = await page.evaluate(label => {
        const b = [...document.querySelectorAll('#keypad button')].find(b => b.textContent === label);
        if (!b || b.offsetParent === null) return null;
        const r = b.getBoundingClientRect();
        return {x: r.left + r.width / 2, y: r.top + r.height / 2, width: r.width, height: r.height};
      }, label);
      if (!box) await new Promise(resolve => setTimeout(resolve, 20));
    }
    if (!box) {
      const there = await page.evaluate(() => [...document.querySelectorAll('#keypad button')].map(b => b.textContent).join(' '));
      fail(`no on-screen key ${label} among ${there}`);
    }
    if (box.width < 44 || box.height < 44) fail(`the on-screen key ${label} is ${box.width} x ${box.height}`);
    await page.touchscreen.tap(box.x, box.y);
  }
}
