#!/usr/bin/env node
// Figures of the page: the site's files and their size (plain and gzip), the time from navigation
// to the first court in headless Chromium from the local server, one pass with the page's court
// drawing in WebAssembly beside the same code built natively, and the CPU of Chromium's processes
// during a 30-s match, beside the desktop game's in the same run.
//
// Usage: node bench/web/page_figures.mjs [options]
//   --web-build DIR      the page's build folder (build-web)
//   --native-build DIR   a desktop build with bench/web/page_pass_bench (build)
//   --desktop-build DIR  also play a 30-s match of the desktop game under Xvfb with
//                        bench/frontend/match_cost.sh (needs the end-to-end tools)
//   --rounds N           rounds of each timing, medians printed (5)
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serveSite } from '../../scripts/serve_site.mjs';

const sourceDir = resolve(fileURLToPath(new URL('../..', import.meta.url)));
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const webBuild = resolve(option('--web-build', join(sourceDir, 'build-web')));
const nativeBuild = resolve(option('--native-build', join(sourceDir, 'build')));
const desktopBuild = option('--desktop-build', null);
const rounds = Number(option('--rounds', '5'));
const site = join(webBuild, 'site');
const chromiumFlags = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run',
];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

function filesOf(folder) {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    return entry.isDirectory() ? filesOf(path) : [path];
  });
}

function siteSizes() {
  const rows = filesOf(site).map((file) => {
    const bytes = readFileSync(file);
    return { name: relative(site, file), plain: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  }).sort((a, b) => b.plain - a.plain);
  console.log(`The site (${site}): ${rows.length} files`);
  for (const row of rows) console.log(`  ${row.name.padEnd(28)} ${kib(row.plain).padStart(12)} ${kib(row.gzip).padStart(12)} gzip`);
  const plain = rows.reduce((sum, row) => sum + row.plain, 0);
  const gzip = rows.reduce((sum, row) => sum + row.gzip, 0);
  console.log(`  ${'all (the first load)'.padEnd(28)} ${kib(plain).padStart(12)} ${kib(gzip).padStart(12)} gzip` +
              ` (goal: 3 MB gzip at most)`);
}

async function launch() {
  return chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: chromiumFlags });
}

async function firstFrame(browser, url) {
  const times = [];
  for (let round = 0; round < rounds; ++round) {
    const context = await browser.newContext();  // a fresh profile: nothing cached
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('korvane-first-frame').length > 0,
                               null, { timeout: 60000 });
    times.push(await page.evaluate(() => performance.getEntriesByName('korvane-first-frame')[0].startTime));
    await context.close();
  }
  console.log(`Navigation to the first court, headless Chromium, local server: median ` +
              `${median(times).toFixed(0)} ms of ${times.map((t) => t.toFixed(0)).join(', ')} (goal: 2000 ms)`);
}

async function passCost(browser) {
  const bench = await serveSite(join(webBuild, 'bench', 'web', 'page'));
  const page = await browser.newPage();
  await page.goto(bench.url);
  const wasm = await page.evaluate(async (count) => {
    const { default: create } = await import('./page_pass_bench.js');
    const module = await create();
    module._korvane_pass_ns(2000);  // warm up
    const times = [];
    for (let round = 0; round < count; ++round) times.push(module._korvane_pass_ns(20000));
    return times;
  }, rounds);
  await page.close();
  await bench.close();
  const native = execFileSync(join(nativeBuild, 'bench', 'web', 'page_pass_bench'), ['20000', String(rounds)],
                              { encoding: 'utf8' });
  const [, nativeFastest, nativeMedian] = native.match(/fastest (\d+) ns, median (\d+) ns/).map(Number);
  const wasmFastest = Math.min(...wasm);
  const wasmMedian = median(wasm);
  console.log(`One pass with the page's court (frame steps, court drawing, RGBA boxes), ` +
              `${rounds} rounds of 20000 passes:`);
  console.log(`  WebAssembly in Chromium: fastest ${wasmFastest.toFixed(0)} ns, median ${wasmMedian.toFixed(0)} ns`);
  console.log(`  native:                  fastest ${nativeFastest} ns, median ${nativeMedian} ns`);
  console.log(`  WebAssembly / native: ${(wasmFastest / nativeFastest).toFixed(2)}x fastest, ` +
              `${(wasmMedian / nativeMedian).toFixed(2)}x median (goal: 2x at most)`);
}

// The CPU ticks of all processes whose ancestry leads to `root`, `root` itself left out.
function treeTicks(root) {
  const parents = new Map();
  const ticks = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(name), Number(fields[1]));
      ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
    } catch {
      // gone meanwhile
    }
  }
  let total = 0;
  for (const [pid, value] of ticks) {
    for (let at = parents.get(pid) ?? 0; at > 1; at = parents.get(at) ?? 0) {
      if (at === root) {
        total += value;
        break;
      }
    }
  }
  return total;
}

async function matchCpu(browser, url) {
  const seconds = 30;
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);  // a fresh profile: the panel's default settings, a score game to 150
  await page.waitForSelector('body[data-ready="true"]');
  await page.keyboard.press('Enter');  // the gesture starts the sound, and the match
  await page.waitForFunction(() => window.korvane.module._korvane_frames_played() > 0);
  const hz = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));
  // Chromium's processes are this tool's children's: the server runs inside the tool itself.
  const pid = process.pid;
  const startTicks = treeTicks(pid);
  const startFrames = await page.evaluate(() => window.korvane.module._korvane_frames_played());
  const start = process.hrtime.bigint();
  await new Promise((done) => setTimeout(done, seconds * 1000));
  const took = Number(process.hrtime.bigint() - start) / 1e9;
  const ticks = treeTicks(pid) - startTicks;
  const frames = await page.evaluate(() => window.korvane.module._korvane_frames_played()) - startFrames;
  await context.close();
  console.log(`A ${seconds}-s match in headless Chromium (all its processes, sound on): ` +
              `${(100 * ticks / hz / took).toFixed(1)}% of one core; ${frames} frames played`);
}

function desktopCpu() {
  const output = execFileSync(join(sourceDir, 'bench', 'frontend', 'match_cost.sh'),
                              [resolve(desktopBuild), '30', '1', 'x11'], { encoding: 'utf8' });
  const row = output.split('\n').find((line) => line.startsWith('x11'));
  const [, , match] = row.trim().split(/\s+/);
  console.log(`A 30-s match of the desktop game under Xvfb (match_cost.sh): ${match}% of one core`);
}

siteSizes();
statSync(join(site, 'korvane.wasm'));
const server = await serveSite(site, { base: '/korvane/' });
const browser = await launch();
try {
  await firstFrame(browser, server.url);
  await passCost(browser);
  await matchCpu(browser, server.url);
} finally {
  await browser.close();
  await server.close();
}
if (desktopBuild) desktopCpu();
