// The web edition in a real browser (headless chromium), compared with the
// native program picture by picture.
// Usage: node page_test.mjs SCENARIO SITE_DIR NATIVE_REPORT SCREEN_RENDER
//   first_frame      the menu as the first picture; the picture's size and place in the window
//   session          the menu, manual input of an instant, its plot, back to the menu, Quit
//   error_prompt     a bad number: the bell and the blinking prompt, then the field again
//   settings_reload  the settings screen saves "opening screen: plot"; a reload opens on the plot
//   files            the downloaded ORBELIA.DAT is the desktop's; a desktop file loaded from disk
//   failed_save      storage that refuses the record: the failure text, and the old record kept
//   atlas            the atlas conversion with typed input, another object, back to the menu
//   phone, tablet    a whole session by taps on an emulated touch screen and its on-screen keys
//   sizes            five windows: the picture's size and its sharpness against the framebuffer
//   whole_factors    F9 and its button, kept over a reload; a resize shown in the next frame
//   bad_files        wrong files refused with the old settings kept; messages until the next action
//   quick_reload     a reload 100 ms after the last answer keeps the new settings
//   browser_keys     the browser's keys left to it; Tab and Enter on the links; clicks on lines
//   offline          title, icon, manifest; a reload offline through the service worker; a new build
//   file_url         the page opened from the disc says to serve it
//   links            a link opens its plot; Link to this plot; a bad link's message
//   first_zone       no ORBELIA.DAT: the settings screen offers the browser's zone, to the
//                    quarter hour, saves it, and the plot is for it
//   rise_transit_set the day's rise, transit and set screen for a typed date: N, B, T, an ignored key, M;
//                    then by clicks on the menu's line and the key line's words
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import * as h from './harness.mjs';

const [scenario, site, nativeReport, screenRender] = process.argv.slice(2);
if (!screenRender) h.fail('usage: page_test.mjs SCENARIO SITE_DIR NATIVE_REPORT SCREEN_RENDER');
if (!fs.existsSync(path.join(site, 'orbelia.wasm'))) {
  h.fail(`no web build in ${site}: build it with emcmake first (./test does)`);
}

// Every test's clock: 2026 March 20, 21:30:00 local time, standing still.
const kClock = [2026, 3, 20, 21, 30, 0];
const kClockArg = kClock.join('-');
const clock = h.frozenClock(...kClock);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'orbelia-page-test-'));

// The native program's picture after these keys (see screen_render.cpp);
// with `saved`, its ORBELIA.DAT afterwards is copied there.
function native(keys, settings = '', saved = '') {
  const out = path.join(work, 'native.rgb');
  const args = [keys, out, settings, kClockArg];
  if (saved) args.push(saved);
  execFileSync(screenRender, args);
  return fs.readFileSync(out);
}

// The computing time under the chart, "0.00 Sec" here and whatever the
// native report took: the only place the two plots may differ.
const kComputingTime = [575, 252, 639, 264];

async function firstFrame(browser, url) {
  const page = await h.open(browser, url, {clock});
  // The first picture is the menu (no ORBELIA.DAT yet), pixel for pixel.
  await h.waitForPicture(page, native(''), 'the first picture');
  const frames = await page.evaluate(() => Module.orbelia.frames);
  if (frames !== 1) h.fail(`the menu was drawn ${frames} times before any key`);

  // The drawing buffer is 640 x 480, shown centred at a whole multiple where
  // one nearly fills the window (the filling size elsewhere: see sizes).
  const shown = async (width, height) => {
    await page.setViewport({width, height, deviceScaleFactor: 1});
    await new Promise(resolve => setTimeout(resolve, 100));
    return page.evaluate(() => {
      const c = document.getElementById('screen');
      const r = c.getBoundingClientRect();
      const stage = document.getElementById('stage').getBoundingClientRect();
      return {buffer: [c.width, c.height], size: [r.width, r.height],
              margins: [r.left - stage.left, stage.right - r.right, r.top - stage.top, stage.bottom - r.bottom],
              rendering: getComputedStyle(c).imageRendering};
    });
  };
  const cases = [[1400, 1100, [1280, 960]], [1930, 1474, [1920, 1440]], [700, 560, [640, 480]],
                 [400, 330, null]];
  for (const [width, height, want] of cases) {
    const s = await shown(width, height);
    if (s.buffer[0] !== 640 || s.buffer[1] !== 480) h.fail(`the drawing buffer is ${s.buffer}`);
    if (want && (s.size[0] !== want[0] || s.size[1] !== want[1])) {
      h.fail(`in ${width} x ${height} the picture is ${s.size}, not ${want}`);
    }
    if (!want && (Math.abs(s.size[0] / s.size[1] - 4 / 3) > 0.01 || s.size[0] > width)) {
      h.fail(`in ${width} x ${height} the picture is ${s.size}: not shrunk to fit`);
    }
    const [left, right, top, bottom] = s.margins;
    if (Math.abs(left - right) > 1 || Math.abs(top - bottom) > 1) {
      h.fail(`in ${width} x ${height} the picture is not centred: margins ${s.margins}`);
    }
    // Nearest-neighbour keeps every pixel at or above the picture's size;
    // below it would drop rows and columns, and the picture is smoothed.
    const rendering = want ? 'pixelated' : 'auto';
    if (s.rendering !== rendering) h.fail(`in ${width} x ${height} image-rendering is ${s.rendering}, not ${rendering}`);
  }
  // Keys the page would scroll with do not scroll it.
  await page.keyboard.press('PageDown');
  await page.keyboard.press('Space');
  const scrolled = await page.evaluate(() => [window.scrollY, document.scrollingElement.scrollTop]);
  if (scrolled.some(v => v !== 0)) h.fail(`the page scrolled: ${scrolled}`);
}

async function session(browser, url) {
  const page = await h.open(browser, url, {clock});
  await h.waitForPicture(page, native(''), 'the menu');
  // Typed in one go, before the screens ask: no key may be lost.
  const keys = 'i1994.0315\r21.3\r5\r41.15\r74\r2000\r';
  await h.type(page, keys);
  const png = path.join(work, 'plot.png');
  execFileSync(nativeReport, ['--date', '1994-03-15', '--time', '21:30', '--tz', '5', '--lat', '41.25',
                              '--lon', '74', '--epoch', '2000', '--png', png]);
  await h.waitForPicture(page, h.readPng(png), 'the typed plot', {except: [kComputingTime]});
  // With its clock standing still the page took no time: the whole picture,
  // the computing time included, is the native program's.
  await h.waitForPicture(page, native(keys), 'the typed plot with its computing time');
  await h.type(page, 'm');
  await h.waitForPicture(page, native(keys + 'm'), 'the menu again');
  await h.type(page, 'q');
  await h.waitFor(page, () => document.getElementById('note').textContent.includes('ended'), 'the end');
}

async function errorPrompt(browser, url) {
  const page = await h.open(browser, url, {clock});
  await h.waitForPicture(page, native(''), 'the menu');
  await h.type(page, 'i1994.13x\r');
  // "Error" blinks: the picture is the native one while the word shows.
  await h.waitForPicture(page, native('i1994.13x\r'), 'the error prompt');
  const bells = await page.evaluate(() => Module.orbelia.bells);
  if (bells !== 1) h.fail(`the bell rang ${bells} times`);
  // Any key ends the prompt and the field is asked again; a good date goes on.
  await h.type(page, 'x1994.0315\r');
  await h.waitForPicture(page, native('i1994.13x\rx1994.0315\r'), 'the time field after the prompt');
}

// The settings screen's keys: time zone 5, latitude 41.15, longitude 74,
// epoch 2000, opening screen Plot.
const kSettingsKeys = 'c5\r41.15\r74\r2000\rp';

async function save(page, keys, what) {
  await h.type(page, keys);
  // After the save the screen returns to the menu, as the native one does.
  await h.waitForPicture(page, native(''), what, {timeout: 15000});
}

async function settingsReload(browser, url) {
  const page = await h.open(browser, url, {clock});
  await h.waitForPicture(page, native(''), 'the menu');
  const desktop = path.join(work, 'desktop.dat');
  native(kSettingsKeys, '', desktop);
  await save(page, kSettingsKeys, 'the menu after saving');
  await page.reload();
  await h.waitFor(page, () => Module.orbelia && Module.orbelia.frames > 0, 'the first picture after the reload');
  // Straight to the plot of the (standing) clock, for the saved place.
  await h.waitForPicture(page, native('', desktop), 'the plot the reload opens on');
}

async function download(page) {
  const folder = fs.mkdtempSync(path.join(work, 'download-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
  await page.click('#download');
  const file = path.join(folder, 'ORBELIA.DAT');
  for (let i = 0; i < 200 && !fs.existsSync(file); ++i) await new Promise(r => setTimeout(r, 25));
  if (!fs.existsSync(file)) h.fail('nothing was downloaded');
  return fs.readFileSync(file);
}

async function files(browser, url) {
  const page = await h.open(browser, url, {clock});
  await h.waitForPicture(page, native(''), 'the menu');
  // The same values typed on the desktop's settings screen give the same
  // 40 bytes.
  const desktop = path.join(work, 'desktop.dat');
  native(kSettingsKeys, '', desktop);
  await save(page, kSettingsKeys, 'the menu after saving');
  const got = await download(page);
  if (!got.equals(fs.readFileSync(desktop))) {
    h.fail(`the downloaded ORBELIA.DAT (${got.toString('hex')}) is not the desktop's`);
  }
  // A desktop file loaded from disk: the page starts again with it. This
  // one says time zone -3, latitude -33.9, longitude -18.4, epoch 1950 and
  // the menu as the opening screen.
  const other = path.join(work, 'other.dat');
  native('c-3\r-33.54\r-18.24\r1950\rm', '', other);
  const chooser = await page.$('#chooser');
  const navigation = page.waitForNavigation();
  await chooser.uploadFile(other);
  await navigation;
  await h.waitFor(page, () => Module.orbelia && Module.orbelia.frames > 0, 'the first picture after loading');
  await h.waitForPicture(page, native('', other), 'the menu the loaded file opens on');
  // Its values are the program's: the plot uses them.
  await h.type(page, 'p');
  await h.waitForPicture(page, native('p', other), 'the plot for the loaded place');
  const back = await download(page);
  if (!back.equals(fs.readFileSync(other))) h.fail('the loaded file did not come back byte for byte');
}

async function failedSave(browser, url) {
  const page = await h.open(browser, url, {clock});
  await h.waitForPicture(page, native(''), 'the menu');
  const desktop = path.join(work, 'desktop.dat');
  native('c5\r41.15\r74\r2000\rm', '', desktop);
  await save(page, 'c5\r41.15\r74\r2000\rm', 'the menu after the first save');
  // From now on IndexedDB refuses every write, as a full disc would.
  await page.evaluate(() => {
    IDBObjectStore.prototype.put = function () {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  });
  const keys = 'c-2\r10\r20\r1900\rp';
  await h.type(page, keys);
  // The native screen for a save that fails, from the same record.
  const failed = native(keys, 'unwritable:' + desktop);
  await h.waitForPicture(page, failed, 'the failure text', {timeout: 15000});
  await h.type(page, 'x');
  await page.reload();
  await h.waitFor(page, () => Module.orbelia && Module.orbelia.frames > 0, 'the first picture after the reload');
  // The old record is still the one: it opens on the menu, and it is the
  // first save's bytes.
  await h.waitForPicture(page, native('', desktop), 'the menu of the old record');
  const kept = await download(page);
  if (!kept.equals(fs.readFileSync(desktop))) h.fail('the old record was not kept byte for byte');
}

async function atlas(browser, url) {
  const page = await h.open(browser, url, {clock});
  await h.waitForPicture(page, native(''), 'the menu');
  // With input of time and place (Y), then a position; A for another one.
  const first = 'ay1994.0315\r21.3\r5\r41.15\r74\r2000\r5.3432\r-5.2333\r';
  await h.type(page, first);
  await h.waitForPicture(page, native(first), 'the first conversion', {timeout: 15000});
  const second = first + 'a\r\r\r\r\r\r18.3656\r38.4701\r';
  await h.type(page, second.slice(first.length));
  await h.waitForPicture(page, native(second), 'the second conversion', {timeout: 15000});
  await h.type(page, 'm');
  await h.waitForPicture(page, native(second + 'm'), 'the menu after the conversions');
}

// --- touch: a phone and a tablet, driven by taps alone.

const kPhone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const kTablet = {width: 1024, height: 768, deviceScaleFactor: 1, isMobile: true, hasTouch: true};

// Framebuffer points on the command lines: the menu's lines (x = 220 on),
// the plot's key bar, the opening-screen question's words.
const kMenuLine = {P: [300, 143], I: [300, 178], C: [300, 213], A: [300, 248], Q: [300, 283]};
const kKeyBar = {M: [25, 269], I: [25, 284], P: [84, 269], Q: [84, 284]};
const kOpeningPlot = [220 + 8 * 25 + 12, 343];

async function keypadShown(page) {
  return page.evaluate(() => !document.getElementById('keypad').hidden);
}

async function phone(browser, url) {
  const page = await h.open(browser, url, {clock, viewport: kPhone});
  await h.waitForPicture(page, native(''), 'the menu on the phone');
  if (!await keypadShown(page)) h.fail('no on-screen keys on a touch screen');
  // Upright, the picture takes the phone's width.
  const r = await h.pictureRect(page);
  if (Math.abs(r.width - 390) > 1 || Math.abs(r.height / r.width - 0.75) > 0.01) {
    h.fail(`on the phone the picture is ${r.width} x ${r.height}`);
  }
  // Manual input: the menu's Input line, then the numbers on the keypad.
  await h.tapPicture(page, ...kMenuLine.I);
  const typed = '1994.0315\r21.3\r5\r41.15\r74\r2000\r';
  await h.waitFor(page, () => document.querySelector('#keypad button')?.textContent === '0', 'the number keys');
  const focus = await page.evaluate(() => [document.activeElement.id, document.activeElement.inputMode]);
  if (focus[0] !== 'numeric' || focus[1] !== 'decimal') h.fail(`the number field's focus is ${focus}`);
  // The date on the on-screen keys, the time on the device's own keyboard
  // (text into the decimal entry, no key events), the rest on the keys again.
  const [date, time, ...rest] = typed.split('\r');
  await h.tapKeys(page, date + '\r');
  await h.waitFor(page, () => document.activeElement.id === 'numeric', 'the decimal entry focused again');
  for (const c of time) await page.keyboard.sendCharacter(c);
  if (await page.$eval('#numeric', e => e.value) !== '') h.fail('the decimal entry kept what was typed');
  await h.tapKeys(page, '\r' + rest.join('\r'));
  await h.waitForPicture(page, native('i' + typed), 'the plot typed on the phone', {timeout: 15000});
  // The plot's letters are on the keypad too; the key bar's Menu is a tap.
  const letters = await page.evaluate(() => [...document.querySelectorAll('#keypad button.letter')].map(b => b.textContent).join(''));
  if (letters !== 'MIPQ') h.fail(`the plot's on-screen letters are ${letters}`);
  await h.tapPicture(page, ...kKeyBar.M);
  await h.waitForPicture(page, native('i' + typed + 'm'), 'the menu after the key bar');
  // The settings screen: its numbers on the keypad, the opening screen's Plot a tap.
  await h.tapPicture(page, ...kMenuLine.C);
  const settings = '5\r41.15\r74\r2000\r';
  await h.waitFor(page, () => document.querySelector('#keypad button')?.textContent === '0', 'the number keys');
  await h.tapKeys(page, settings);
  await h.waitFor(page, () => Module.orbelia.frames > 0 && !document.querySelector('#keypad button.digit + button.digit'),
                  'the opening-screen question');
  await h.tapPicture(page, ...kOpeningPlot);
  await h.waitForPicture(page, native(''), 'the menu after saving', {timeout: 15000});
  const desktop = path.join(work, 'desktop.dat');
  native(kSettingsKeys, '', desktop);
  await page.reload();
  await h.waitFor(page, () => Module.orbelia && Module.orbelia.frames > 0, 'the first picture after the reload');
  await h.waitForPicture(page, native('', desktop), 'the saved settings read back after a reload');
  // Quit on the key bar.
  await h.tapPicture(page, ...kKeyBar.Q);
  await h.waitFor(page, () => document.getElementById('note').textContent.includes('ended'), 'the end');
}

async function tablet(browser, url) {
  const page = await h.open(browser, url, {clock, viewport: kTablet});
  await h.waitForPicture(page, native(''), 'the menu on the tablet');
  if (!await keypadShown(page)) h.fail('no on-screen keys on a touch screen');
  // The atlas conversion: A, Y, then every number on the keypad.
  await h.tapPicture(page, ...kMenuLine.A);
  await h.tapPicture(page, 415, 93);   // Y
  const keys = '1994.0315\r21.3\r5\r41.15\r74\r2000\r5.3432\r-5.2333\r';
  await h.waitFor(page, () => document.querySelector('#keypad button')?.textContent === '0', 'the number keys');
  await h.tapKeys(page, keys);
  await h.waitForPicture(page, native('ay' + keys), 'the conversion typed on the tablet', {timeout: 15000});
  // Main Menu on the result's last line, then Plot on the menu.
  await h.tapPicture(page, 220 + 8 * 18 + 20, 458);
  await h.waitForPicture(page, native('ay' + keys + 'm'), 'the menu after the conversion');
  await h.tapPicture(page, ...kMenuLine.P);
  await h.waitForPicture(page, native('ay' + keys + 'mp'), 'the plot', {except: [kComputingTime]});
  // The picture takes at least 90% of the height it has.
  const room = await page.evaluate(() => document.getElementById('stage').clientHeight);
  const r = await h.pictureRect(page);
  if (r.height < 0.9 * room) h.fail(`on the tablet the picture is ${r.height} of ${room} pixels high`);
}

// --- sizes: five windows, the picture's size and its sharpness.

// The framebuffer (RGB) seen in a screenshot of the picture. Sharp: every
// device pixel of the picture is one of the framebuffer's colours (nothing
// blended), and every picture pixel shows its colour on the device pixels
// it covers (none dropped).
async function checkSharp(page, want, what) {
  const r = await h.pictureRect(page);
  const ratio = await page.evaluate(() => devicePixelRatio);
  const shot = await page.screenshot({encoding: 'binary', type: 'png'});
  const file = path.join(work, 'shot.png');
  fs.writeFileSync(file, shot);
  const {width, rgb} = h.readAnyPng(file);
  const colours = new Set();
  for (let j = 0; j < want.length; j += 3) colours.add((want[j] << 16) | (want[j + 1] << 8) | want[j + 2]);
  const at = (sx, sy) => {
    const i = 3 * (sy * width + sx);
    return (rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2];
  };
  const left = r.left * ratio, top = r.top * ratio, w = r.width * ratio, ht = r.height * ratio;
  let blended = 0;
  for (let sy = Math.ceil(top); sy < Math.floor(top + ht); ++sy) {
    for (let sx = Math.ceil(left); sx < Math.floor(left + w); ++sx) if (!colours.has(at(sx, sy))) ++blended;
  }
  if (blended > 0) h.fail(`${what}: ${blended} device pixels of the picture are blended colours`);
  let dropped = 0, first = null;
  for (let y = 0; y < h.kHeight; ++y) {
    const y0 = Math.floor(top + y * ht / h.kHeight), y1 = Math.ceil(top + (y + 1) * ht / h.kHeight);
    for (let x = 0; x < h.kWidth; ++x) {
      const j = 3 * (y * h.kWidth + x);
      const colour = (want[j] << 16) | (want[j + 1] << 8) | want[j + 2];
      const x0 = Math.floor(left + x * w / h.kWidth), x1 = Math.ceil(left + (x + 1) * w / h.kWidth);
      let seen = false;
      for (let sy = y0; sy < y1 && !seen; ++sy) for (let sx = x0; sx < x1 && !seen; ++sx) seen = at(sx, sy) === colour;
      if (!seen && dropped++ === 0) first = [x, y];
    }
  }
  if (dropped > 0) h.fail(`${what}: ${dropped} picture pixels are not shown, the first at ${first}`);
}

async function sizes(browser, url) {
  const menu = native('');
  const cases = [
    // viewport, the share of the room's height (or width) the picture must take
    [{width: 1280, height: 800, deviceScaleFactor: 1}, 'height', 0.9],
    [{width: 1366, height: 768, deviceScaleFactor: 1}, 'height', 0.9],
    [{width: 1400, height: 1100, deviceScaleFactor: 1}, 'whole', 2],
    [{...kPhone}, 'width', 0.99],
    [{...kPhone, width: 844, height: 390}, 'height', 0.99],
  ];
  for (const [viewport, measure, share] of cases) {
    const page = await h.open(browser, url, {clock, viewport});
    await h.waitForPicture(page, menu, 'the menu');
    await page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
    const r = await h.pictureRect(page);
    const room = await page.evaluate(() => [document.getElementById('stage').clientWidth,
                                            document.getElementById('stage').clientHeight]);
    const what = `${viewport.width} x ${viewport.height}`;
    console.log(`${what}: picture ${r.width.toFixed(1)} x ${r.height.toFixed(1)} CSS pixels in ${room}`);
    if (measure === 'whole' && (r.width !== 640 * share || r.height !== 480 * share)) h.fail(`${what}: ${r.width} x ${r.height}`);
    if (measure === 'height' && r.height < share * room[1] - 0.5) h.fail(`${what}: ${r.height} of ${room[1]} high`);
    if (measure === 'width' && r.width < share * room[0] - 0.5) h.fail(`${what}: ${r.width} of ${room[0]} wide`);
    if (r.width > room[0] + 0.5 || r.height > room[1] + 0.5) h.fail(`${what}: larger than its room`);
    // On its side the phone's keys stand beside the picture, not under it.
    if (viewport.hasTouch && viewport.width > viewport.height && r.height < 0.85 * viewport.height) {
      h.fail(`${what}: the picture is only ${r.height} of the phone's ${viewport.height} high`);
    }
    await checkSharp(page, menu, what);
    await page.close();
  }
}

// F9 and the button: whole factors only, kept over a reload; a resize
// redraws within the frame.
async function wholeFactors(browser, url) {
  const page = await h.open(browser, url, {clock, viewport: {width: 1280, height: 800, deviceScaleFactor: 1}});
  await h.waitForPicture(page, native(''), 'the menu');
  const size = async () => { const r = await h.pictureRect(page); return [r.width, r.height]; };
  let s = await size();
  if (s[0] === 640) h.fail('1280 x 800 starts at 640 x 480');
  await page.keyboard.press('F9');
  s = await size();
  if (s[0] !== 640 || s[1] !== 480) h.fail(`F9 gave ${s}`);
  if (await page.evaluate(() => Module.orbelia.pending()) !== 0) h.fail('F9 went to the program');
  await page.reload();
  await h.waitFor(page, () => Module.orbelia && Module.orbelia.frames > 0, 'the picture after the reload');
  s = await size();
  if (s[0] !== 640) h.fail(`whole factors were not kept over a reload: ${s}`);
  if (await page.$eval('#whole-factors', b => b.getAttribute('aria-pressed')) !== 'true') h.fail('the button is not pressed');
  await page.click('#whole-factors');
  s = await size();
  if (s[0] === 640) h.fail('the button did not switch back');
  // A resize: the new size is there in the next frame.
  await page.setViewport({width: 1366, height: 768, deviceScaleFactor: 1});
  const after = await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    resolve([r.width, r.height, document.getElementById('stage').clientHeight]);
  })));
  if (Math.abs(after[1] - after[2]) > 1) h.fail(`the frame after a resize shows ${after}`);
}

// --- a safe settings file.

async function badFiles(browser, url) {
  const page = await h.open(browser, url, {clock});
  await h.waitForPicture(page, native(''), 'the menu');
  await save(page, kSettingsKeys, 'the menu after saving');
  const good = await download(page);
  const nan = Buffer.alloc(40);
  [5, NaN, 74, 2000, 0].forEach((v, i) => nan.writeDoubleLE(v, 8 * i));
  const random = Buffer.alloc(40);
  let x = 2463534242;
  for (let i = 0; i < 40; ++i) {
    x ^= x << 13; x >>>= 0; x ^= x >>> 17; x ^= x << 5; x >>>= 0;
    random[i] = x & 255;
  }
  const cases = [['empty.dat', Buffer.alloc(0), 'is 0 bytes'], ['random.dat', random, 'ORBELIA'],
                 ['nan.dat', nan, 'not a number'], ['notes.txt', Buffer.from('time zone 5, latitude 41.15, longitude 74\n'), 'bytes']];
  for (const [name, bytes, says] of cases) {
    const file = path.join(work, name);
    fs.writeFileSync(file, bytes);
    const chooser = await page.$('#chooser');
    await chooser.uploadFile(file);
    await h.waitFor(page, () => document.getElementById('note').textContent.includes('not loaded'), `the refusal of ${name}`);
    const text = await page.$eval('#note', n => n.textContent);
    if (!text.startsWith(name) || (says !== 'ORBELIA' && !text.includes(says))) h.fail(`${name}: "${text}"`);
    if (await page.$eval('#note', n => n.getAttribute('aria-live')) !== 'polite') h.fail('the message is not announced');
    // It stays until the next action.
    await new Promise(r => setTimeout(r, 300));
    if (!(await page.$eval('#note', n => n.textContent)).includes('not loaded')) h.fail('the message went away by itself');
    const kept = await download(page);
    if (!kept.equals(good)) h.fail(`${name} changed the stored settings`);
  }
  await page.keyboard.press('Shift');   // not a key of the program, not an action that clears
  await page.keyboard.press('x');       // the menu ignores it, but it is an action
  if (await page.$eval('#note', n => n.textContent) !== '') h.fail('the next key did not clear the message');
  await page.reload();
  await h.waitFor(page, () => Module.orbelia && Module.orbelia.frames > 0, 'the picture after the reload');
  const desktop = path.join(work, 'desktop.dat');
  native(kSettingsKeys, '', desktop);
  await h.waitForPicture(page, native('', desktop), 'the plot of the good settings');
}

// A reload 100 ms after the last answer keeps the new settings.
async function quickReload(browser, url) {
  const page = await h.open(browser, url, {clock});
  await h.waitForPicture(page, native(''), 'the menu');
  await h.type(page, kSettingsKeys.slice(0, -1));
  await h.waitFor(page, () => Module.orbelia.waiting, 'the opening-screen question');
  await h.type(page, 'p');
  await new Promise(r => setTimeout(r, 100));
  await page.reload();
  await h.waitFor(page, () => Module.orbelia && Module.orbelia.frames > 0, 'the picture after the reload');
  const desktop = path.join(work, 'desktop.dat');
  native(kSettingsKeys, '', desktop);
  await h.waitForPicture(page, native('', desktop), 'the plot the quick reload opens on');
}

// --- the browser's own keys stay the browser's; the links take Tab and Enter.

async function browserKeys(browser, url) {
  const page = await h.open(browser, url, {clock});
  await h.waitForPicture(page, native(''), 'the menu');
  // What became of each key, seen after the page's own handler.
  await page.evaluate(() => {
    window.seen = [];
    document.addEventListener('keydown', e => window.seen.push([e.key, e.defaultPrevented]));
  });
  const combos = [['Control', 'r'], ['Control', 'Equal'], ['Control', 'Minus'], ['Control', 'f'], ['Control', 'p'],
                  ['Meta', 'l'], ['Alt', 'd'], [null, 'F5'], [null, 'F12'], [null, 'F6']];
  for (const [modifier, key] of combos) {
    if (modifier) await page.keyboard.down(modifier);
    await page.keyboard.press(key);
    if (modifier) await page.keyboard.up(modifier);
  }
  const seen = await page.evaluate(() => window.seen);
  const cancelled = seen.filter(([key, prevented]) => prevented && !['Control', 'Meta', 'Alt'].includes(key));
  if (cancelled.length) h.fail(`the page cancelled the browser's keys ${JSON.stringify(cancelled)}`);
  if (await page.evaluate(() => Module.orbelia.pending()) !== 0) h.fail('a browser key went to the program');
  // Tab moves on through the links and buttons, and Enter uses one.
  const order = [];
  for (let i = 0; i < 3; ++i) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement.id));
  }
  if (order.join(' ') !== 'download load full-screen') h.fail(`Tab went through ${order}`);
  const tabs = (await page.evaluate(() => window.seen)).filter(([key, prevented]) => key === 'Tab' && prevented);
  if (tabs.length) h.fail('Tab was cancelled');
  await page.keyboard.press('Shift');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  if (await page.evaluate(() => document.activeElement.id) !== 'download') h.fail('Shift+Tab did not go back');
  await page.keyboard.press('Enter');
  await h.waitFor(page, () => document.getElementById('note').textContent.includes('no ORBELIA.DAT yet'),
                  'the download link used with Enter');
  if (await page.evaluate(() => Module.orbelia.pending()) !== 0) h.fail('Enter on the link went to the program');
  // With a mouse the on-screen keys are hidden; the Keypad button shows them.
  if (await keypadShown(page)) h.fail('on-screen keys shown with a mouse');
  await page.click('#keys');
  if (!await keypadShown(page)) h.fail('the Keypad button shows no keys');
  const menuLetters = await page.evaluate(() => [...document.querySelectorAll('#keypad button.letter')].map(b => b.textContent).join(''));
  // The menu's six lines: the original five, then R.
  if (menuLetters !== 'PICAQR') h.fail(`the menu's on-screen letters are ${menuLetters}`);
  await page.click('#keys');
  if (await keypadShown(page)) h.fail('the Keypad button does not hide the keys');
  // The program's keys still reach it, and a click on a line too.
  await page.keyboard.press('Escape');   // focus back to the page
  await page.evaluate(() => document.activeElement.blur());
  await h.type(page, 'p');
  await h.waitForPicture(page, native('p'), 'the plot from a key', {except: [kComputingTime]});
  await h.tapPicture(page, ...kKeyBar.M, {mouse: true});
  await h.waitForPicture(page, native('pm'), 'the menu from a click');
}

// --- a web app: offline through the service worker, and a new build taken.

async function offline(browser, url) {
  const page = await h.open(browser, url, {clock});
  await h.waitForPicture(page, native(''), 'the menu');
  const head = await page.evaluate(() => [document.title, document.querySelector('link[rel=icon]').href,
                                         document.querySelector('link[rel=manifest]').href,
                                         document.getElementById('screen').getAttribute('aria-label')]);
  if (head[0] !== 'Orbelia' || !head[1].endsWith('orbelia.svg') || !head[2].endsWith('manifest.webmanifest') || !head[3]) {
    h.fail(`the page's title, icon, manifest and canvas name: ${head}`);
  }
  if (await page.$('#loading')) h.fail('the loading text stays after the first picture');
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  if (manifest.name !== 'Orbelia' || !manifest.icons.length || manifest.start_url !== './') h.fail('the manifest');
  await page.evaluate(() => navigator.serviceWorker.ready);
  // Controlled from the next load on.
  await page.reload();
  await h.waitFor(page, () => Module.orbelia && Module.orbelia.frames > 0 && navigator.serviceWorker.controller,
                  'the page under its service worker');
  server.control.down = true;
  await page.reload();
  await h.waitFor(page, () => Module.orbelia && Module.orbelia.frames > 0, 'the page offline');
  await h.waitForPicture(page, native(''), 'the menu offline');
  await h.type(page, 'p');
  await h.waitForPicture(page, native('p'), 'a plot offline', {except: [kComputingTime]});
  // A link to a sky is the same page: it opens offline too.
  const linked = await h.open(browser, url + '?date=1994-03-15&time=21:30&tz=5&lat=41.15&lon=74&epoch=2000', {clock});
  await h.waitForPicture(linked, native('i1994.0315\r21.3\r5\r41.15\r74\r2000\r'), 'a link offline');
  await linked.close();
  // Online again with a new build: the next load is the new one.
  server.control.down = false;
  const index = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  server.control.replace['index.html'] = index.replace('<title>Orbelia</title>', '<title>Orbelia (new)</title>');
  await page.reload();
  await h.waitFor(page, () => document.title === 'Orbelia (new)', 'the new build');
  server.control.down = true;
  await page.reload();
  await h.waitFor(page, () => document.title === 'Orbelia (new)' && Module.orbelia && Module.orbelia.frames > 0,
                  'the new build kept offline');
  server.control.down = false;
}

// file:// says to serve the folder.
async function fileUrl(browser) {
  const page = await browser.newPage();
  await page.goto('file://' + path.resolve(site, 'index.html'));
  await h.waitFor(page, () => document.getElementById('loading') &&
                  document.getElementById('loading').textContent.includes('Serve this folder'), 'the file:// message');
}

// --- links to a sky.

async function links(browser, url) {
  const query = '?date=1994-03-15&time=21:30&tz=5&lat=41.15&lon=74&epoch=2000';
  const typed = 'i1994.0315\r21.3\r5\r41.15\r74\r2000\r';
  const context = browser.defaultBrowserContext();
  await context.overridePermissions(new URL(url).origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await h.open(browser, url + query, {clock});
  await h.waitForPicture(page, native(typed), 'the plot of the link');
  const frames = await page.evaluate(() => Module.orbelia.frames);
  if (frames !== 1) h.fail(`the link drew ${frames} pictures before its plot`);
  await page.click('#link');
  await h.waitFor(page, () => document.getElementById('note').textContent.includes('?date='), 'the copied link');
  const copied = (await page.$eval('#note', n => n.textContent)).replace(/^[^:]*: /, '');
  const want = url + '?date=1994-03-15&time=21:30:00&tz=5&lat=41.1500&lon=74.0000&epoch=2000';
  if (copied !== want) h.fail(`the link to this plot is ${copied}, not ${want}`);
  const clip = await page.evaluate(() => navigator.clipboard.readText().catch(() => null));
  if (clip !== null && clip !== want) h.fail(`the clipboard holds ${clip}`);
  // The copied link opens the same plot.
  const again = await h.open(browser, copied, {clock});
  await h.waitForPicture(again, native(typed), 'the plot of the copied link');
  await again.close();
  // Off the plot there is no link to copy.
  await h.type(page, 'm');
  await h.waitForPicture(page, native(typed + 'm'), 'the menu');
  if (!await page.$eval('#link', b => b.disabled)) h.fail('Link to this plot is offered on the menu');
  // A bad value: the menu, and a message naming it; the file is not changed.
  const bad = await h.open(browser, url + '?date=1994-03-15&lat=95', {clock});
  await h.waitForPicture(bad, native(''), 'the menu of a bad link');
  const text = await bad.$eval('#note', n => n.textContent);
  if (!text.includes('lat=95') || !text.includes('latitude')) h.fail(`the bad link says "${text}"`);
}

async function riseTransitSet(browser, url) {
  const page = await h.open(browser, url, {clock});
  await h.waitForPicture(page, native(''), 'the menu');
  // A typed instant and place, its plot, the menu, then R: the typed day.
  let keys = 'i1994.0315\r21.3\r5\r41.15\r74\r2000\rmr';
  await h.type(page, keys);
  await h.waitForPicture(page, native(keys), 'the screen for the typed day', {timeout: 15000});
  // N, B (either case), T the clock's day, a key that is not the screen's, M.
  for (const [key, what] of [['n', 'the next day'], ['B', 'the day before'], ['t', "the clock's day"],
                             ['x', 'the same after an ignored key'], ['m', 'the menu again']]) {
    keys += key;
    await h.type(page, key);
    await h.waitForPicture(page, native(keys), what);
  }
  // And by clicks: the menu's sixth line, then the key line's words
  // ("Next Day, Day Before, Today or Main Menu" at y = 455 from x = 220).
  for (const [x, y, key, what] of [[300, 318, 'r', 'the screen by its menu line'],
                                   [250, 458, 'n', 'the next day by a click'],
                                   [340, 458, 'b', 'the day before by a click'],
                                   [410, 458, 't', "the clock's day by a click"],
                                   [500, 458, 'm', 'the menu by a click']]) {
    keys += key;
    await h.tapPicture(page, x, y, {mouse: true});
    await h.waitForPicture(page, native(keys), what);
  }
}

// A first start in browsers in other zones (emulated): the zone of the
// settings screen is the browser's offset at the clock's instant (2026 March
// 20, after North America's change to summer time, before Australia's back),
// in the program's sign, and the plot's times follow it.
async function firstZone(browser, url) {
  const zones = [
    ['Asia/Kolkata', 19800, -5.5],
    ['Asia/Kathmandu', 20700, -5.75],
    ['America/New_York', -14400, 4],
    ['America/St_Johns', -9000, 2.5],
    ['Australia/Adelaide', 37800, -10.5],
    ['Pacific/Kiritimati', 50400, -14],
  ];
  for (const [zone, offset, hours] of zones) {
    const page = await h.open(browser, url, {clock, timezone: zone});
    const seen = await page.evaluate(() => -new Date().getTimezoneOffset() * 60);
    if (seen !== offset) h.fail(`${zone}: the page's clock is ${seen} s ahead of UT, not ${offset}`);
    const at = `${kClockArg}@${offset}`;
    const shown = (keys, saved = '') => {
      const out = path.join(work, 'native.rgb');
      execFileSync(screenRender, [keys, out, '', at].concat(saved ? [saved] : []));
      return fs.readFileSync(out);
    };
    await h.waitForPicture(page, shown(''), `${zone}: the menu`);
    await h.type(page, 'c');
    await h.waitForPicture(page, shown('c'), `${zone}: the settings screen offering the zone`);
    const keys = 'c\r\r\r\r\r';
    const desktop = path.join(work, 'zone.dat');
    shown(keys, desktop);
    await h.type(page, '\r\r\r\r\r');
    await h.waitForPicture(page, shown(keys), `${zone}: the menu after saving`, {timeout: 15000});
    const got = await download(page);
    if (!got.equals(fs.readFileSync(desktop)) || got.readDoubleLE(0) !== hours) {
      h.fail(`${zone}: the saved ORBELIA.DAT holds the zone ${got.readDoubleLE(0)}, not ${hours}`);
    }
    await h.type(page, 'p');
    await h.waitForPicture(page, shown(keys + 'p'), `${zone}: the plot for the zone`);
    // The next zone's page must start without the file again.
    await page.goto('about:blank');
    const cdp = await page.createCDPSession();
    await cdp.send('Storage.clearDataForOrigin', {origin: new URL(url).origin, storageTypes: 'all'});
    await page.close();
  }
}

const scenarios = {
  first_frame: firstFrame, session, error_prompt: errorPrompt, settings_reload: settingsReload, files,
  failed_save: failedSave, atlas, phone, tablet, sizes, whole_factors: wholeFactors, bad_files: badFiles,
  quick_reload: quickReload, browser_keys: browserKeys, offline, file_url: fileUrl, links,
  first_zone: firstZone,
  rise_transit_set: riseTransitSet,
};
if (!scenarios[scenario]) h.fail(`no scenario ${scenario}`);

const server = await h.serve(path.resolve(site));

const chromium = await h.launch();
try {
  await scenarios[scenario](chromium.browser, server.url);
  console.log(`${scenario}: passed`);
} finally {
  await chromium.close();
  server.close();
  fs.rmSync(work, {recursive: true, force: true});
}
