// Storage refused (a private window, a quota) or full: a notice, and the game plays on; what an
// earlier visit kept is not lost.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  game, holdClock, keptFiles, loadSettings, newPage, openGame, openWithSettings, runClockUntil,
  startBrowser,
} from './harness.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

const replays = async (page) => (await keptFiles(page)).replays.map(({ name }) => name);

// Plays a match of one point to its statistics.
async function playMatch(page) {
  await holdClock(page);
  await loadSettings(page);
  await page.keyboard.press('Enter');
  await page.keyboard.down('ArrowLeft');  // away from the serve: the point comes soon
  await runClockUntil(page, async () => !(await game.running(page)));
  await page.keyboard.up('ArrowLeft');
  assert.equal(await page.locator('#statistics').isVisible(), true);
  await page.clock.resume();
}

// The browser refuses every write to localStorage, and IndexedDB the first time the page opens it
// (later it would let the page write: what the page could not read must not be replaced).
function refuseStorage() {
  const open = IDBFactory.prototype.open;
  let refusals = 1;
  IDBFactory.prototype.open = function (...args) {
    if (refusals-- > 0) {
      throw new DOMException('The user denied permission to access the database.', 'SecurityError');
    }
    return open.apply(this, args);
  };
  Storage.prototype.setItem = () => {
    throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
  };
}

test('refused storage gives a notice, the match plays on, and nothing kept is lost', async () => {
  const first = await newPage(browser, { clock: true });
  await openWithSettings(first.page, browser, '?seed=11', '#TRUE#,10,4000,0\r\n');
  await playMatch(first.page);
  await first.page.waitForFunction(() => !window.korvane.storage.syncing);
  const kept = await replays(first.page);
  assert.equal(kept.length, 1);
  assert.equal(await first.page.locator('#notice').isVisible(), false);
  await first.page.close();

  const refused = await newPage(browser, { beforeLoad: refuseStorage });  // the context's clock
  await openGame(refused.page, browser, '?seed=12');
  const notice = await game.text(refused.page, 'notice');
  assert.match(notice, /does not keep this page's files/);
  await playMatch(refused.page);  // the stored settings are still read: a match of one point
  assert.equal((await replays(refused.page)).length, 1, 'the match is kept for this visit');
  assert.match(await game.text(refused.page, 'notice'), /does not keep this page's options/);
  await refused.page.close();

  const again = await newPage(browser);
  await openGame(again.page, browser);
  assert.deepEqual(await replays(again.page), kept);
  assert.deepEqual([...first.errors, ...refused.errors, ...again.errors], []);
});

// The browser's storage fills up: every write of a file is refused as over the quota.
function fillStorage() {
  IDBObjectStore.prototype.put = () => {
    throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
  };
}

test('full storage gives its notice once, and the next match plays all the same', async () => {
  const full = await newPage(browser, { clock: true, beforeLoad: fillStorage });
  await openWithSettings(full.page, browser, '?seed=13', '#TRUE#,1,4000,0\r\n');
  const before = (await replays(full.page)).length;
  await full.page.waitForFunction(() => !window.korvane.storage.syncing);
  assert.match(await game.text(full.page, 'notice'), /storage is full/);  // the options' write
  assert.equal(await full.page.locator('#notice').isVisible(), true);
  for (let match = 0; match < 2; ++match) {
    await playMatch(full.page);
    await full.page.waitForFunction(() => !window.korvane.storage.syncing);
    assert.equal(await full.page.locator('#notice').isVisible(), false, 'said once');
  }
  assert.equal((await replays(full.page)).length, before + 2, 'both matches kept for this visit');
  assert.deepEqual(full.errors, []);
});
