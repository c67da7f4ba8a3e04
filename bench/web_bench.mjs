#!/usr/bin/env node
// The web edition's size and speed (a benchmark, not a test):
//   - index.html, orbelia.wasm and orbelia.js gzipped (target: under 150 KB
//     together), and the offline copy's service worker, manifest and icon;
//   - the first picture after navigation, in ms from the navigation's start
//     (target: within 300 ms), median and worst of RUNS fresh page loads;
//   - a resize: from the resize event to the next frame, with the picture
//     already at its new size in that frame (target: within one frame);
//   - one plot in the browser: PLOTS plots typed in one go ("p" after "p"),
//     each computed and drawn (the last one shown), against the native whole
//     plot of bench_plot (target: within twice the native time);
//   - the rise, transit and set screen: DAYS keys N typed in one go, each
//     day's almanac and next events computed and drawn (target: within
//     10 ms, twice the desktop's 5 ms), beside the native screen of
//     bench_rise_transit_set.
// Usage: node bench/web_bench.mjs [BUILD_WEB] [BENCH_PLOT] [BENCH_RISE_TRANSIT_SET]
//   (defaults build-web, build-test/bench_plot and
//   build-test/bench_rise_transit_set; ./test builds them)
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

import * as h from '../tests/web/harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const buildWeb = path.resolve(process.argv[2] || path.join(root, 'build-web'));
const benchPlot = path.resolve(process.argv[3] || path.join(root, 'build-test', 'bench_plot'));
const site = path.join(buildWeb, 'site');
const benchScreen = path.resolve(process.argv[4] || path.join(root, 'build-test', 'bench_rise_transit_set'));
const kRuns = 15, kPlots = Number(process.env.PLOTS || 200), kDays = Number(process.env.DAYS || 100);

// The median real time of one Google Benchmark, in ms (null without the program).
function nativeMs(program, filter) {
  if (!fs.existsSync(program)) return null;
  const out = execFileSync(program, [`--benchmark_filter=${filter}`, '--benchmark_format=json',
                                     '--benchmark_repetitions=3', '--benchmark_report_aggregates_only=true']);
  const result = JSON.parse(out).benchmarks.find(b => b.aggregate_name === 'median');
  return result.real_time * {ns: 1e-6, us: 1e-3, ms: 1}[result.time_unit];
}

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// --- size
let total = 0;
for (const name of ['index.html', 'orbelia.wasm', 'orbelia.js']) {
  const raw = fs.readFileSync(path.join(site, name));
  const gz = zlib.gzipSync(raw, {level: 9}).length;
  total += gz;
  console.log(`${name.padEnd(14)} ${(raw.length / 1024).toFixed(1).padStart(7)} KB, gzipped ${(gz / 1024).toFixed(1).padStart(6)} KB`);
}
console.log(`together gzipped ${(total / 1024).toFixed(1)} KB (target < 150 KB)`);
let extra = 0;
for (const name of ['sw.js', 'manifest.webmanifest', 'orbelia.svg']) {
  extra += zlib.gzipSync(fs.readFileSync(path.join(site, name)), {level: 9}).length;
}
console.log(`with the service worker, manifest and icon ${((total + extra) / 1024).toFixed(1)} KB gzipped`);

const server = await h.serve(site);
const chromium = await h.launch();
try {
  // --- first picture: a fresh page each run (the browser's cache warm
  // after the first, as for a returning visitor; the first run is cold).
  const times = [];
  for (let i = 0; i < kRuns; ++i) {
    const page = await h.open(chromium.browser, server.url);
    times.push(await page.evaluate(() => Module.orbelia.firstFrameTime));
    await page.close();
  }
  console.log(`first picture after navigation: cold ${times[0].toFixed(0)} ms, median ${median(times).toFixed(0)} ms, ` +
              `worst ${Math.max(...times).toFixed(0)} ms over ${kRuns} loads (target < 300 ms)`);

  // --- resizes: the frame after each resize event shows the new size.
  {
    const page = await h.open(chromium.browser, server.url);
    const delays = [];
    for (const [width, height] of [[1280, 800], [1366, 768], [800, 600], [1400, 1100], [390, 844], [1024, 768]]) {
      const seen = page.evaluate(() => new Promise(resolve => {
        window.addEventListener('resize', () => {
          const start = performance.now();
          requestAnimationFrame(() => {
            const r = document.getElementById('screen').getBoundingClientRect();
            const stage = document.getElementById('stage');
            resolve({delay: performance.now() - start, width: r.width, height: r.height,
                     room: [stage.clientWidth, stage.clientHeight]});
          });
        }, {once: true});
      }));
      await page.setViewport({width, height, deviceScaleFactor: 1});
      const m = await seen;
      // Shown at its new size: as wide or as high as the room, or a whole factor.
      const fits = Math.abs(m.width - m.room[0]) <= 1 || Math.abs(m.height - m.room[1]) <= 1 || m.width % 640 === 0;
      if (!fits) console.log(`after the resize to ${width} x ${height} the frame showed ${m.width} x ${m.height} in ${m.room}`);
      delays.push(m.delay);
    }
    await page.close();
    console.log(`resize to the next frame at the new size: median ${median(delays).toFixed(1)} ms, ` +
                `worst ${Math.max(...delays).toFixed(1)} ms over ${delays.length} resizes (target: the next frame)`);
  }

  // --- plots: from the menu, P; then the plot screen's P again and again.
  const page = await h.open(chromium.browser, server.url);
  page.on('error', e => console.error('the page crashed: ' + e.message));
  await h.type(page, 'p');
  await h.waitFor(page, () => Module.orbelia.frames >= 2, 'the first plot');
  // A first round lets the browser's optimising compiler take over from
  // its baseline one, as the native benchmark warms up before it times.
  // The keys are read one after another without a wait: done when the
  // program waits for a key again.
  const timeKeys = (key, count) => page.evaluate(async (key, count) => {
    const start = performance.now();
    for (let i = 0; i < count; ++i) {
      window.dispatchEvent(new KeyboardEvent('keydown', {key, bubbles: true}));
    }
    while (Module.orbelia.pending() > 0 || !Module.orbelia.waiting) {
      await new Promise(r => setTimeout(r, 1));
    }
    return (performance.now() - start) / count;
  }, key, count);
  await timeKeys('p', kPlots);
  const perPlot = Math.min(await timeKeys('p', kPlots), await timeKeys('p', kPlots));

  // The rise, transit and set screen: back to the menu, R, then N after N.
  await h.type(page, 'mr');
  await h.waitFor(page, () => Module.orbelia.pending() === 0 && Module.orbelia.waiting, 'the screen');
  await timeKeys('n', kDays);
  const perDay = Math.min(await timeKeys('n', kDays), await timeKeys('n', kDays));
  await page.close();

  const native = nativeMs(benchPlot, 'BM_WholePlot$');
  console.log(`one plot in the browser (computed and drawn): ${(perPlot * 1000).toFixed(0)} us` +
              (native === null ? ' (no native bench_plot to compare with)'
                               : `; native whole plot ${(native * 1000).toFixed(0)} us: ` +
                                 `${(perPlot / native).toFixed(2)} times (target < 2)`));
  const nativeDay = nativeMs(benchScreen, 'BM_RiseTransitSetNextDay$');
  console.log(`the rise, transit and set screen's next day in the browser: ${perDay.toFixed(2)} ms ` +
              '(target < 10 ms)' +
              (nativeDay === null ? ' (no native bench_rise_transit_set to compare with)'
                                  : `; native ${nativeDay.toFixed(2)} ms (target < 5 ms), ` +
                                    `${(perDay / nativeDay).toFixed(2)} times the native`));
} finally {
  await chromium.close();
  server.close();
}
