// The page's browser tests: the site served on 127.0.0.1 under a sub-path, Debian's Chromium
// started headless with a fresh profile and driven by playwright-core, console errors collected.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serveSite } from '../../../scripts/serve_site.mjs';

const site = process.env.KORVANE_SITE;
const executablePath = process.env.KORVANE_CHROMIUM ?? '/usr/bin/chromium';
if (!site) throw new Error('KORVANE_SITE names the built site folder');

// Served under a path of its own, as a project page would be: every address must be relative.
const base = '/korvane/';

const chromiumFlags = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run',
];

// Starts the server and the browser; `close()` ends both and removes the profile.
export async function startBrowser() {
  const server = await serveSite(site, { base });
  const profile = await mkdtemp(join(tmpdir(), 'korvane-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, args: chromiumFlags, viewport: { width: 800, height: 640 },
  });
  return {
    url: server.url,
    context,
    async close() {
      await context.close();
      await server.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// A new page of the context, its console errors and uncaught errors collected in `errors`.
export async function newPage(browser, { clock = false, beforeLoad = null } = {}) {
  const page = await browser.context.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  if (clock) await page.clock.install();
  if (beforeLoad) await page.addInitScript(beforeLoad);
  return { page, errors };
}

// Opens the site (with an address query, if any) and waits until the game runs.
export async function openGame(page, browser, query = '') {
  await page.goto(browser.url + query);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
}

// Opens the site with the setup panel's settings line stored, as a player who saved them earlier
// finds it (read by "Load settings").
export async function openWithSettings(page, browser, query, line) {
  await openGame(page, browser, query);
  await storeSettings(page, line);
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
}

// Stores the setup panel's settings line, as "Save settings" would (read by "Load settings" after
// the next load).
export async function storeSettings(page, line) {
  await page.evaluate((text) => localStorage.setItem('korvane/Game.cfg', text), line);
}

// "Load settings" on the panel, then the focus back on "Play!", where Enter plays.
export async function loadSettings(page) {
  await page.getByRole('button', { name: 'Load settings' }).click();
  await page.getByRole('button', { name: 'Play!' }).focus();
}

// Chooses an item of a menu of the bar with the mouse: the menu, then the item.
export async function chooseMenuItem(page, menu, item) {
  await page.getByRole('menuitem', { name: menu, exact: true }).click();
  await page.getByRole('menuitem', { name: item, exact: true }).click();
}

// The names of the bar's menus (not its commands), in order.
export const menuNames = (page) => page.evaluate(() => [...document.querySelectorAll(
  '#menu-bar .menu-title[aria-haspopup="menu"]')].map((title) => title.getAttribute('aria-label')));

export const game = {
  framesPlayed: (page) => page.evaluate(() => window.korvane.module._korvane_frames_played()),
  running: (page) => page.evaluate(() => window.korvane.module._korvane_running() === 1),
  text: (page, id) => page.locator(`#${id}`).textContent(),
};

// Stops the page's clock (installed by newPage) a moment from now: from then on time moves only
// by runFor.
export async function holdClock(page) {
  // The clock runs on while the test asks it the time: a busy machine may let it pass the moment
  // chosen, and then a later one is chosen.
  for (let margin = 100; ; margin *= 2) {
    const now = await page.evaluate(() => Date.now());
    try {
      await page.clock.pauseAt(now + margin);
      return;
    } catch (error) {
      if (!String(error).includes('past') || margin > 60000) throw error;
    }
  }
}

// Moves the page's clock on in steps (the browser draws a frame every 16 ms of it) until `done`
// holds or `limitMs` have passed; returns the time it took.
export async function runClockUntil(page, done, { stepMs = 1000, limitMs = 600000 } = {}) {
  for (let passed = 0; passed < limitMs; passed += stepMs) {
    if (await done()) return passed;
    await page.clock.runFor(stepMs);
  }
  if (await done()) return limitMs;
  throw new Error(`not done after ${limitMs} ms of the page's clock`);
}

// What the game keeps in a tab's copy of its files: each replay (by name, with its text) and the
// history's lines; none while a file is missing.
export const keptFiles = (page) => page.evaluate(() => {
  const { FS } = window.korvane.module;
  const folder = '/home/web_user/.local/share/korvane/replays';
  const history = '/home/web_user/.local/state/korvane/history.jsonl';
  const replays = FS.analyzePath(folder).exists ?
    FS.readdir(folder).filter((name) => name.endsWith('.kvreplay')).sort()
      .map((name) => ({ name, text: FS.readFile(`${folder}/${name}`, { encoding: 'utf8' }) })) : [];
  const lines = FS.analyzePath(history).exists ?
    FS.readFile(history, { encoding: 'utf8' }).split('\n').filter((line) => line !== '') : [];
  return { replays, lines };
});
