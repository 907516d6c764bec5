// The page as an installed app: Chromium finds nothing in the way of installing it; a second visit
// starts from the service worker's files and, with the network gone, plays a whole match with its
// music; a new version of the site replaces the kept files whole, once no page of the old one is
// open, and a half-published one is never kept.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFile, cp, mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { serveSite } from '../../../scripts/serve_site.mjs';
import {
  game, holdClock, loadSettings, newPage, openGame, runClockUntil, startBrowser, storeSettings,
} from './harness.mjs';

const source = process.env.KORVANE_SOURCE;
const cmake = process.env.KORVANE_CMAKE ?? 'cmake';
let browser;
before(async () => {
  if (!source) throw new Error('KORVANE_SOURCE names the source folder');
  browser = await startBrowser();
});
after(async () => { await browser?.close(); });

// Waits until the service worker of the page's site has kept its files and serves.
const workerActive = (page) => page.evaluate(async () => {
  const { active } = await navigator.serviceWorker.ready;
  if (active.state === 'activating') {
    await new Promise((resolve) => { active.addEventListener('statechange', resolve); });
  }
  return active.state;
});

const cacheNames = (page) => page.evaluate(() => caches.keys());

test('the manifest and the service worker pass Chromium\'s installability check', async () => {
  const { page, errors } = await newPage(browser);
  await openGame(page, browser);
  assert.equal(await workerActive(page), 'activated');
  const devtools = await page.context().newCDPSession(page);
  const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await devtools.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const parsed = JSON.parse(manifest.data);
  assert.equal(parsed.name, 'Korvane');
  assert.equal(parsed.display, 'standalone');
  assert.equal(parsed.orientation, 'any');
  assert.deepEqual(parsed.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
  await page.close();
  assert.deepEqual(errors, []);
});

test('a second visit starts from the kept files and plays a whole match with no network', async () => {
  const { page: first } = await newPage(browser);
  await openGame(first, browser);
  assert.equal(await workerActive(first), 'activated');
  await storeSettings(first, '#TRUE#,10,4000,0\r\n');
  await first.close();

  await browser.context.setOffline(true);
  try {
    const { page, errors } = await newPage(browser, { clock: true });
    const responses = [];
    page.on('response', (response) => responses.push(response));
    await openGame(page, browser, '?seed=5');
    // Every file came from the kept ones: nothing reached the network.
    assert.ok(responses.length > 40, String(responses.length));
    const fromNetwork = responses.filter((response) => !response.fromServiceWorker());
    assert.deepEqual(fromNetwork.map((response) => response.url()), []);

    await page.keyboard.press('Shift');  // the gesture that lets the page sound
    await page.waitForFunction(() => window.korvane.sound.started);
    await page.waitForFunction(() => window.korvane.sound.songs?.secondsPlayed > 0.1, null,
                               { timeout: 20000 });
    assert.equal(await page.evaluate(() => window.korvane.sound.effects.size), 6);

    await holdClock(page);
    await loadSettings(page);
    await page.keyboard.press('Enter');
    await page.keyboard.down('ArrowLeft');
    await page.clock.runFor(1000);
    await page.keyboard.up('ArrowLeft');
    await runClockUntil(page, async () => !(await game.running(page)));
    assert.match(await game.text(page, 'score-line'), /^Scores: P(10, C0|0, C10)$/);
    assert.equal(await page.locator('#statistics').isVisible(), true);
    assert.deepEqual(errors, []);
    await page.close();
  } finally {
    await browser.context.setOffline(false);
  }
});

// Lists the site's files in its worker again, as the build does.
function listSite(folder) {
  execFileSync(cmake, [`-DSITE=${folder}`, `-DWORKER=${join(source, 'web/service_worker.js')}`,
    '-P', join(source, 'web/site_worker.cmake')]);
}

const manualOf = (page) => page.evaluate(() => fetch('game/Korvane.txt').then((r) => r.text()));

// Waits until the newest version of the site at `url` has taken over, as seen from a page of the
// same host outside the site; throws if that version was dropped instead. A closed page of the
// site leaves the browser only once its unload has run, some time after close() returns: a visit
// of the site before then is still served by the old version, and the new one waits for that
// visit to end too. A page outside the site holds no version back.
async function newestVersionTakesOver(url) {
  const { page } = await newPage(browser);
  const outside = new URL('/outside-the-site.html', url).href;
  await page.route(outside, (route) => route.fulfill({ contentType: 'text/html', body: '' }));
  await page.goto(outside);
  await page.evaluate(async (scope) => {
    const registration = await navigator.serviceWorker.getRegistration(scope);
    const worker = registration.installing ?? registration.waiting ?? registration.active;
    await new Promise((resolve, reject) => {
      const settled = () => {
        if (worker.state === 'activated') resolve();
        if (worker.state === 'redundant') reject(new Error('the newest version was dropped'));
      };
      worker.addEventListener('statechange', settled);
      settled();
    });
  }, url);
  await page.close();
}

test('a new version replaces the kept files whole, and a half-published one is never kept', async () => {
  const folder = await mkdtemp(join(tmpdir(), 'korvane-site-'));
  const server = await serveSite(await (async () => {
    await cp(process.env.KORVANE_SITE, folder, { recursive: true });
    return folder;
  })(), { base: '/versions/' });
  try {
    const manual = join(folder, 'game/Korvane.txt');
    const original = await readFile(manual, 'utf8');
    const { page: old, errors } = await newPage(browser);
    await old.goto(server.url);
    await old.waitForSelector('body[data-ready="true"]');
    assert.equal(await workerActive(old), 'activated');
    await old.reload();
    await old.waitForSelector('body[data-ready="true"]');
    const [oldCache] = await cacheNames(old);

    // Half published: a file changed after the list was made. That version is not kept.
    await appendFile(manual, 'A line of the next version.\n');
    listSite(folder);
    await appendFile(join(folder, 'korvane.css'), '/* published after the list */\n');
    await assert.rejects(old.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      await new Promise((resolve, reject) => {
        const worker = registration.installing;
        worker.addEventListener('statechange', () => {
          if (worker.state === 'redundant') reject(new Error('not kept'));
          if (worker.state === 'installed') resolve();
        });
      });
    }), /not kept/);
    assert.deepEqual(await cacheNames(old), [oldCache]);
    assert.equal(await manualOf(old), original);

    // Published whole: kept beside the old version, which serves the open page to its end.
    listSite(folder);
    await old.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const worker = registration.installing;
      await new Promise((resolve) => {
        worker.addEventListener('statechange', () => { if (worker.state === 'installed') resolve(); });
      });
    });
    assert.equal((await cacheNames(old)).length, 2);
    assert.equal(await manualOf(old), original);
    await old.waitForSelector('#notice:not([hidden])');
    assert.match(await game.text(old, 'notice'), /A new version of Korvane is ready/);
    await old.close();

    // Once the old page has gone, the new version takes over: the next visit starts with it,
    // and the old one's files are gone.
    await newestVersionTakesOver(server.url);
    const { page: fresh } = await newPage(browser);
    await fresh.goto(server.url);
    await fresh.waitForSelector('body[data-ready="true"]');
    const kept = await cacheNames(fresh);
    assert.equal(kept.length, 1, String(kept));
    assert.notEqual(kept[0], oldCache);
    assert.equal(await manualOf(fresh), `${original}A line of the next version.\n`);
    await fresh.close();
    assert.deepEqual(errors, []);
  } finally {
    await server.close();
    await rm(folder, { recursive: true, force: true });
  }
});
