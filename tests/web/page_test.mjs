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
//   rise_transit_set the day's rise, transit and set screen for a typed date: N, B, T, an ignored key, M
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

  // The drawing buffer is 640 x 480, shown at whole multiples, centred.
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
    if (s.rendering !== 'pixelated') h.fail(`image-rendering is ${s.rendering}`);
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
}

const scenarios = {
  first_frame: firstFrame, session, error_prompt: errorPrompt, settings_reload: settingsReload, files,
  failed_save: failedSave, atlas, rise_transit_set: riseTransitSet,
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
