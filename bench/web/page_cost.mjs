#!/usr/bin/env node
// What the page costs the machine, beside what it must cost: the CPU of all of headless Chromium's
// processes (from /proc) on the title screen and over a match, each beside its floor measured in the
// same run (the match: a page that only puts a court-sized picture onto a canvas of the court's
// size, at the match's pace and scale; the title: the same panel with only the banner's ball
// moving), and beside the desktop game under Xvfb (bench/frontend/match_cost.sh); then the
// renderer's memory with what of it is the page's own. Each scene runs in a browser of its own.
// The floors make no sound, so the page is measured twice: with its sound started by a key, as a
// player hears it, and with no sound (the page sounds nothing before a key, a click or a touch);
// and the match's floor once more with a quiet tone playing, for the browser's own cost of sound.
// The passes' times are taken apart from the CPU's: the gaps between them, against their period.
//
// Usage: node bench/web/page_cost.mjs [options]
//   --web-build DIR      the page's build folder (build-web)
//   --desktop-build DIR  also measure the desktop game of this build (needs the end-to-end tools)
//   --seconds N          seconds measured per scene (20)
//   --rounds N           rounds; each runs every scene once, the scenes one after the other (3)
//   --profile DIR        also write a DevTools CPU profile and a trace of each scene (the page's
//                        and the floors') to DIR and print where the renderer spent its time
import { execFileSync } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveSite } from '../../scripts/serve_site.mjs';

const sourceDir = resolve(fileURLToPath(new URL('../..', import.meta.url)));
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const webBuild = resolve(option('--web-build', join(sourceDir, 'build-web')));
const desktopBuild = option('--desktop-build', null);
const seconds = Number(option('--seconds', '20'));
const rounds = Number(option('--rounds', '3'));
const profileDir = option('--profile', null);
const site = join(webBuild, 'site');
const settleMs = 3000;
// As the browser tests run it.
const chromiumFlags = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run',
];
const viewport = { width: 800, height: 640 };
const hz = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));

const wait = (ms) => new Promise((done) => { setTimeout(done, ms); });
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const mib = (bytes) => (bytes / 1048576).toFixed(1);

// Every process of the tree under `root`, `root` included: its CPU ticks, resident and
// proportional memory (KiB) and its kind (Chromium's --type, "browser" for the root).
function processTree(root) {
  const parents = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // gone meanwhile
    }
  }
  const inTree = (pid) => {
    for (let at = pid; at > 1; at = parents.get(at) ?? 0) if (at === root) return true;
    return false;
  };
  const rows = [];
  for (const pid of parents.keys()) {
    if (!inTree(pid)) continue;
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const command = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      const kind = command.match(/--type=([a-z-]+)/)?.[1] ?? (pid === root ? 'browser' : 'other');
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      const kib = (field) => Number(rollup.match(new RegExp(`^${field}:\\s+(\\d+)`, 'm'))?.[1] ?? 0);
      rows.push({
        pid, kind, ticks: Number(fields[11]) + Number(fields[12]), rss: kib('Rss'), pss: kib('Pss'),
        utility: /--utility-sub-type=([\w.]+)/.exec(command)?.[1] ?? '',
      });
    } catch {
      // gone meanwhile
    }
  }
  return rows;
}

// A fresh browser as the browser tests start it, with one page of the viewport the tests use.
async function openBrowser() {
  const children = () => processTree(process.pid).filter((row) => row.pid !== process.pid)
    .map((row) => row.pid);
  const before = new Set(children());
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium', headless: true, args: chromiumFlags,
  });
  const page = await browser.newPage({ viewport });
  // The browser is this tool's child that was not there before.
  const parentOf = (pid) => Number(readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[1]);
  const root = children().find((pid) => !before.has(pid) && parentOf(pid) === process.pid);
  return { browser, page, root };
}

// The CPU share (% of one core) of the browser's processes over `seconds`, all and by kind.
async function cpuOver(root, ms) {
  const ticksOf = () => new Map(processTree(root).map((row) => [row.pid, row]));
  const before = ticksOf();
  const start = process.hrtime.bigint();
  await wait(ms);
  const took = Number(process.hrtime.bigint() - start) / 1e9;
  const after = ticksOf();
  const byKind = {};
  let all = 0;
  for (const [pid, row] of after) {
    const ticks = row.ticks - (before.get(pid)?.ticks ?? 0);
    const kind = row.utility ? `utility:${row.utility.split('.').pop()}` : row.kind;
    byKind[kind] = (byKind[kind] ?? 0) + (100 * ticks) / hz / took;
    all += (100 * ticks) / hz / took;
  }
  return { all, byKind, took };
}

// Where the page's main thread and compositor spent their time, from a trace of `ms`, and the
// busiest functions of a CPU profile over the same time.
async function profileScene(browser, page, name, ms) {
  mkdirSync(profileDir, { recursive: true });
  const devtools = await page.context().newCDPSession(page);
  await devtools.send('Profiler.enable');
  await devtools.send('Profiler.setSamplingInterval', { interval: 200 });
  await browser.startTracing(page, {
    path: join(profileDir, `${name}.trace.json`),
    categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink', 'cc',
                 'gpu', 'viz', 'toplevel'],
  });
  await devtools.send('Profiler.start');
  await wait(ms);
  const { profile } = await devtools.send('Profiler.stop');
  await browser.stopTracing();
  writeFileSync(join(profileDir, `${name}.cpuprofile`), JSON.stringify(profile));
  printProfile(name, profile, ms);
  printTrace(name, JSON.parse(readFileSync(join(profileDir, `${name}.trace.json`), 'utf8')), ms);
}

function printProfile(name, profile, ms) {
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  const self = new Map();
  const interval = (profile.endTime - profile.startTime) / profile.samples.length / 1000;
  for (const id of profile.samples) {
    const { functionName, url } = byId.get(id).callFrame;
    const key = `${functionName || '(anonymous)'} ${url.split('/').pop()}`;
    self.set(key, (self.get(key) ?? 0) + interval);
  }
  const rows = [...self].filter(([key]) => !key.startsWith('(idle)'))
    .sort((a, b) => b[1] - a[1]).slice(0, 14);
  console.log(`  ${name}: JavaScript and WebAssembly on the main thread, self time, ms a second:`);
  for (const [key, total] of rows) {
    console.log(`    ${(total / (ms / 1000)).toFixed(2).padStart(7)}  ${key}`);
  }
}

function printTrace(name, trace, ms) {
  const events = trace.traceEvents ?? trace;
  const threads = new Map();
  for (const event of events) {
    if (event.ph === 'M' && event.name === 'thread_name') {
      threads.set(`${event.pid}:${event.tid}`, event.args.name);
    }
  }
  // Time in each top-level kind of work, by thread (events nested in others are left out).
  const totals = new Map();
  const open = new Map();
  for (const event of events.filter((e) => e.ph === 'X' && e.dur !== undefined)
    .sort((a, b) => a.ts - b.ts)) {
    const thread = `${event.pid}:${event.tid}`;
    if ((open.get(thread) ?? 0) > event.ts) continue;
    open.set(thread, event.ts + event.dur);
    const key = `${threads.get(thread) ?? thread} ${event.name}`;
    totals.set(key, (totals.get(key) ?? 0) + event.dur / 1000);
  }
  const rows = [...totals].sort((a, b) => b[1] - a[1]).slice(0, 14);
  console.log(`  ${name}: top-level tasks by thread, ms a second:`);
  for (const [key, total] of rows) {
    console.log(`    ${(total / (ms / 1000)).toFixed(2).padStart(7)}  ${key}`);
  }
}

// Keeps the page silent: its sound never starts, as before a player's first key, click or touch.
const silence = (page) => page.evaluate(() => {
  const { sound } = window.korvane;
  sound.gesture = () => {};
  return sound.context.suspend();
});

// The page's title screen, its sound started by a key as a player's first key does, or silent.
async function pageTitle(url, { sound }) {
  const { browser, page, root } = await openBrowser();
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]');
  if (!sound) await silence(page);
  await page.keyboard.press('Shift');
  await page.evaluate(() => {
    window.bannerDraws = 0;
    const { title } = window.korvane;
    const draw = title.drawBanner.bind(title);
    title.drawBanner = (...drawn) => { window.bannerDraws += 1; draw(...drawn); };
  });
  await wait(settleMs);
  const drawsBefore = await page.evaluate(() => window.bannerDraws);
  const cpu = await cpuOver(root, seconds * 1000);
  const draws = await page.evaluate(() => window.bannerDraws) - drawsBefore;
  const gaps = await drawGaps(page, () => {
    const { title } = window.korvane;
    const draw = title.drawBanner.bind(title);
    title.drawBanner = (...drawn) => { window.passTimes.push(performance.now()); draw(...drawn); };
  });
  if (profileDir) await profileScene(browser, page, `title${sound ? '' : '-silent'}`, 5000);
  await browser.close();
  return { ...cpu, drawsPerSecond: draws / cpu.took, gaps };
}

// The times between the drawings `watch` notes in window.passTimes over a few seconds, taken after
// the CPU was measured (the noting costs a little): their median and longest, in ms.
async function drawGaps(page, watch) {
  await page.evaluate(() => { window.passTimes = []; });
  await page.evaluate(watch);
  await wait(3000);
  const times = await page.evaluate(() => window.passTimes);
  const gaps = times.slice(1).map((time, at) => time - times[at]);
  return gaps.length === 0 ? { median: NaN, longest: NaN }
    : { median: median(gaps), longest: Math.max(...gaps) };
}

// A match from the panel's defaults (Enter on the panel), its sound on or silent; then the memory.
async function pageMatch(url, { sound }) {
  const { browser, page, root } = await openBrowser();
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]');
  if (!sound) await silence(page);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.korvane.module._korvane_frames_played() > 0);
  await wait(settleMs);
  const frames = () => page.evaluate(() => window.korvane.module._korvane_frames_played());
  const framesBefore = await frames();
  const cpu = await cpuOver(root, seconds * 1000);
  const framesPerSecond = (await frames() - framesBefore) / cpu.took;
  const court = await page.evaluate(() => {
    const { style } = document.getElementById('court');
    return { width: style.width, height: style.height };
  });
  const memory = await pageMemory(page, root);
  // A pass draws the court: the times at which its changes were put on the canvas.
  const gaps = await drawGaps(page, () => {
    const { canvas, module } = window.korvane;
    const present = canvas.present.bind(canvas);
    let played = module._korvane_frames_played();
    canvas.present = () => {
      const now = module._korvane_frames_played();
      if (now !== played) window.passTimes.push(performance.now());
      played = now;
      present();
    };
  });
  if (profileDir) await profileScene(browser, page, `match${sound ? '' : '-silent'}`, 5000);
  await browser.close();
  return { ...cpu, framesPerSecond, court, memory, gaps };
}

// The renderer's memory and what of it is the page's: the game's WebAssembly memory, the
// canvases' pixels, the decoded sound effects, the JavaScript heap.
async function pageMemory(page, root) {
  const devtools = await page.context().newCDPSession(page);
  const heap = await devtools.send('Runtime.getHeapUsage');
  const ours = await page.evaluate(() => {
    const { module, sound } = window.korvane;
    const canvases = [...document.querySelectorAll('canvas')]
      .reduce((sum, canvas) => sum + canvas.width * canvas.height * 4, 0);
    let effects = 0;
    for (const buffer of sound.effects.values()) effects += buffer.length * buffer.numberOfChannels * 4;
    return { wasm: module.HEAPU8.buffer.byteLength, canvases, effects };
  });
  const renderers = processTree(root).filter((row) => row.kind === 'renderer')
    .sort((a, b) => b.rss - a.rss);
  return {
    ...ours, jsHeapUsed: heap.usedSize, jsHeapTotal: heap.totalSize,
    rss: renderers[0].rss * 1024, pss: renderers[0].pss * 1024,
  };
}

// The match's floor: the court picture put whole onto a canvas of the court's size and scale, at
// the pace the page played its frames; with `tone`, it also plays a quiet tone through an audio
// context of the default latency from the first key on, so that it has an audio output as the
// page with its sound has.
const matchFloorPage = ({ width, height }, framesPerSecond, { tone = false } = {}) => `<!doctype html>
<html lang="en"><meta charset="utf-8"><title>Floor</title>
<body style="margin:0;background:#000;display:flex;justify-content:center">
<canvas id="court" width="640" height="480"
  style="width:${width};height:${height};image-rendering:pixelated"></canvas>
<script type="module">
const picture = new Image();
picture.src = 'game/Court.gif';
await picture.decode();
const scratch = new OffscreenCanvas(640, 480).getContext('2d');
scratch.drawImage(picture, 0, 0);
const court = scratch.getImageData(0, 0, 640, 480);
const context = document.getElementById('court').getContext('2d', { alpha: false });
const period = 1000 / ${framesPerSecond};
let due = performance.now();
const tick = (now) => {
  if (now - due > 100) due = now;
  if (now >= due) {
    context.putImageData(court, 0, 0);
    due += period;
  }
  requestAnimationFrame(tick);
};
requestAnimationFrame(tick);
${tone ? `addEventListener('keydown', () => {
  const audio = new AudioContext();
  const tone = new OscillatorNode(audio, { frequency: 440 });
  tone.connect(new GainNode(audio, { gain: 0.05 })).connect(audio.destination);
  tone.start();
  audio.resume();
}, { once: true });` : ''}
document.body.dataset.ready = 'true';
</script></body></html>`;

// The title's floor: the page's own title screen as it stood (its markup, with no script), the
// court under it drawn once, and the banner's ball moving over the banner picture at the pace the
// page drew it, only the ball's old and new places put again.
const titleFloorScript = (drawsPerSecond) => `
const load = async (path) => {
  const picture = new Image();
  picture.src = path;
  await picture.decode();
  const scratch = new OffscreenCanvas(picture.naturalWidth, picture.naturalHeight).getContext('2d');
  scratch.drawImage(picture, 0, 0);
  return scratch.getImageData(0, 0, picture.naturalWidth, picture.naturalHeight);
};
document.getElementById('court').getContext('2d').putImageData(await load('game/Court.gif'), 0, 0);
const banner = await load('game/Title.jpg');
const context = document.getElementById('banner').getContext('2d', { alpha: false });
context.putImageData(banner, 0, 0);
context.fillStyle = '#fff';
const ball = { x: 10, y: 10, dx: 3, dy: 2 };
const period = 1000 / ${drawsPerSecond};
let due = performance.now();
const tick = (now) => {
  if (now - due > 100) due = now;
  if (now >= due) {
    context.putImageData(banner, 0, 0, ball.x, ball.y, 32, 32);
    ball.x += ball.dx;
    ball.y += ball.dy;
    if (ball.x < 0 || ball.x > 588) ball.dx = -ball.dx;
    if (ball.y < 0 || ball.y > 116) ball.dy = -ball.dy;
    context.beginPath();
    context.arc(ball.x + 16, ball.y + 16, 16, 0, 2 * Math.PI);
    context.fill();
    due += period;
  }
  requestAnimationFrame(tick);
};
requestAnimationFrame(tick);
document.body.dataset.ready = 'true';
`;

// The title screen's markup as the page built it, scripts left out.
async function titleMarkup(url) {
  const { browser, page } = await openBrowser();
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]');
  const markup = await page.evaluate(() => {
    const copy = document.documentElement.cloneNode(true);
    for (const script of copy.querySelectorAll('script')) script.remove();
    copy.querySelector('body').removeAttribute('data-ready');
    return `<!doctype html>\n${copy.outerHTML}`;
  });
  await browser.close();
  return markup;
}

async function floor(url, name, html, { key = false } = {}) {
  const { browser, page, root } = await openBrowser();
  const address = new URL(`floor-${name}.html`, url).href;
  await page.route(address, (route) => route.fulfill({ contentType: 'text/html', body: html }));
  await page.goto(address);
  await page.waitForSelector('body[data-ready="true"]');
  if (key) await page.keyboard.press('Shift');
  await wait(settleMs);
  const cpu = await cpuOver(root, seconds * 1000);
  if (profileDir) await profileScene(browser, page, `floor-${name}`, 5000);
  await browser.close();
  return cpu;
}

// The desktop game's title screen and match under Xvfb: "title match" in % of a core.
function desktop() {
  const output = execFileSync(join(sourceDir, 'bench', 'frontend', 'match_cost.sh'),
                              [resolve(desktopBuild), String(seconds), '1', 'x11'],
                              { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  const [, title, match] = output.split('\n').find((line) => line.startsWith('x11')).trim().split(/\s+/);
  return { title: Number(title), match: Number(match) };
}

const kinds = (byKind) => Object.entries(byKind).filter(([, share]) => share >= 0.05)
  .sort((a, b) => b[1] - a[1]).map(([kind, share]) => `${kind} ${share.toFixed(1)}`).join(', ');

const server = await serveSite(site, { base: '/korvane/' });
const results = [];
const gapsOf = ({ gaps }, period) => `passes ${gaps.median.toFixed(1)} ms apart (median), the ` +
  `longest gap ${gaps.longest.toFixed(1)} ms (${(gaps.longest / period).toFixed(2)} periods)`;
try {
  const markup = await titleMarkup(server.url);
  for (let round = 1; round <= rounds; ++round) {
    const title = await pageTitle(server.url, { sound: true });
    const titleSilent = await pageTitle(server.url, { sound: false });
    const titleFloor = await floor(server.url, 'title', markup.replace(
      '</body>', `<script type="module">${titleFloorScript(title.drawsPerSecond)}</script></body>`));
    const match = await pageMatch(server.url, { sound: true });
    const matchSilent = await pageMatch(server.url, { sound: false });
    const matchFloor = await floor(server.url, 'match', matchFloorPage(match.court, match.framesPerSecond));
    const matchFloorTone = await floor(server.url, 'match-tone',
      matchFloorPage(match.court, match.framesPerSecond, { tone: true }), { key: true });
    const game = desktopBuild ? desktop() : null;
    results.push({ title, titleSilent, titleFloor, match, matchSilent, matchFloor, matchFloorTone, game });
    console.log(`round ${round}, % of a core by process kind:`);
    console.log(`  title:         ${kinds(title.byKind)}; banner drawn ${title.drawsPerSecond.toFixed(1)}/s, ` +
                gapsOf(title, 1000 / title.drawsPerSecond));
    console.log(`  title, silent: ${kinds(titleSilent.byKind)}`);
    console.log(`  title floor:   ${kinds(titleFloor.byKind)}`);
    console.log(`  match:         ${kinds(match.byKind)}; ${match.framesPerSecond.toFixed(1)} frames/s, ` +
                `court ${match.court.width} x ${match.court.height}, ` +
                gapsOf(match, 1000 / match.framesPerSecond));
    console.log(`  match, silent: ${kinds(matchSilent.byKind)}`);
    console.log(`  match floor:   ${kinds(matchFloor.byKind)}`);
    console.log(`  floor + tone:  ${kinds(matchFloorTone.byKind)}`);
  }
} finally {
  await server.close();
}

// One scene's comparison: the page with its sound and silent, its floor, the ratios and the
// desktop's figure; the median over the rounds and, in brackets, the lowest and highest.
const spread = (values) => {
  const shown = `${median(values).toFixed(1)}`.padStart(6);
  return `${shown} (${Math.min(...values).toFixed(1)}-${Math.max(...values).toFixed(1)})`;
};
const compare = (scene, page, silent, floorOf, desktopOf) => {
  const pick = (f) => results.map(f);
  console.log(`${scene}:`);
  console.log(`  the page, sound on      ${spread(pick(page))}`);
  console.log(`  the page, silent        ${spread(pick(silent))}`);
  console.log(`  its floor (no sound)    ${spread(pick(floorOf))}`);
  console.log(`  page / floor, sound on  ${spread(pick((r) => page(r) / floorOf(r)))}   goal 1.5 at most`);
  console.log(`  page / floor, silent    ${spread(pick((r) => silent(r) / floorOf(r)))}   goal 1.5 at most`);
  if (desktopBuild) console.log(`  the desktop (Xvfb)      ${spread(pick(desktopOf))}`);
};
console.log(`\nCPU in % of one core, all of Chromium's processes (headless, ${viewport.width} x ` +
            `${viewport.height}), ${seconds} s a scene, ${rounds} rounds: median (lowest-highest); ` +
            'ratios are taken within each round');
compare('title screen', (r) => r.title.all, (r) => r.titleSilent.all, (r) => r.titleFloor.all,
        (r) => r.game.title);
compare('match', (r) => r.match.all, (r) => r.matchSilent.all, (r) => r.matchFloor.all,
        (r) => r.game.match);
// The page with its sound beside a floor that has an audio output too: the browser's own cost of
// any sound at all is then on both sides.
console.log(`  its floor, with a tone  ${spread(results.map((r) => r.matchFloorTone.all))}`);
console.log(`  page / that, sound on   ${spread(results.map((r) => r.match.all / r.matchFloorTone.all))}`);
const memory = results.at(-1).match.memory;
console.log(`\nThe page's renderer after the match, MiB: resident ${mib(memory.rss)}, proportional ` +
            `${mib(memory.pss)}; of it the page's own: WebAssembly memory ${mib(memory.wasm)}, ` +
            `JavaScript heap ${mib(memory.jsHeapUsed)} used of ${mib(memory.jsHeapTotal)}, canvases ` +
            `${mib(memory.canvases)}, decoded sound effects ${mib(memory.effects)}`);
