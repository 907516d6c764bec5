// Two tabs of the page in one browser share its storage and lose nothing of each other's: a match
// played in either is in the history with its replay after both are reloaded, each tab takes in
// what the other kept as it happens, and an option changed in one tab is the one kept, even when
// the other, older one is hidden (which keeps its options) afterwards.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  game, holdClock, keptFiles as kept, loadSettings, newPage, openGame, openWithSettings, runClockUntil,
  startBrowser,
} from './harness.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

const settled = (page) => page.waitForFunction(() => !window.korvane.storage.syncing);

// Plays a match of the panel's score limit, losing every point, to its statistics.
async function playMatch(page) {
  await page.keyboard.press('Enter');
  await page.keyboard.down('ArrowLeft');  // away from the serve: the points come soon
  await runClockUntil(page, async () => !(await game.running(page)));
  await page.keyboard.up('ArrowLeft');
  assert.equal(await page.locator('#statistics').isVisible(), true);
}

const setHidden = (page) => page.evaluate(() => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
  document.dispatchEvent(new Event('visibilitychange'));
});

const speedChecked = (page, speed) => page.evaluate((name) => {
  const item = [...document.querySelectorAll('#menu-bar [role="menuitemradio"]')]
    .find((candidate) => candidate.getAttribute('aria-label') === name &&
                         candidate.closest('[aria-label="Speed"]') !== null);
  return item?.getAttribute('aria-checked') === 'true';
}, String(speed));

test('two tabs keep both their matches and the option changed last', async () => {
  const first = await newPage(browser, { clock: true });
  await openWithSettings(first.page, browser, '?seed=81', '#TRUE#,1,4000,0\r\n');
  const second = await newPage(browser, { clock: true });
  await openGame(second.page, browser, '?seed=82');
  for (const { page } of [first, second]) await holdClock(page);

  // The first tab plays a match of one point; the second, open all along, takes it in.
  await loadSettings(first.page);
  await playMatch(first.page);
  await settled(first.page);
  const afterFirst = await kept(first.page);
  assert.equal(afterFirst.replays.length, 1);
  assert.equal(afterFirst.lines.length, 1);
  await second.page.waitForFunction(() => window.korvane.module.FS.analyzePath(
    '/home/web_user/.local/state/korvane/history.jsonl').exists);
  assert.deepEqual(await kept(second.page), afterFirst);

  // The second tab plays a match of two points and changes the speed.
  await second.page.locator('#score-limit').fill('2');
  await second.page.getByRole('button', { name: 'Play!' }).focus();
  await playMatch(second.page);
  await second.page.getByRole('menuitem', { name: 'Options', exact: true }).click();
  await second.page.getByRole('menuitem', { name: 'Speed', exact: true }).click();
  await second.page.getByRole('menuitemradio', { name: '8', exact: true }).click();
  await settled(second.page);
  const both = await kept(second.page);
  assert.equal(both.replays.length, 2);
  assert.equal(both.lines.length, 2);
  await first.page.waitForFunction(() => window.korvane.module.FS.readFile(
    '/home/web_user/.local/state/korvane/history.jsonl', { encoding: 'utf8' }).trim().split('\n').length === 2);
  assert.deepEqual(await kept(first.page), both);
  // The first tab took the speed in; hidden now, it keeps that, not its own of before.
  await first.page.waitForFunction(() => window.korvane.module._korvane_running() === 0);
  assert.equal(await speedChecked(first.page, 8), true, 'the first tab shows the speed chosen in the second');
  await setHidden(first.page);
  await settled(first.page);

  for (const { page } of [first, second]) {
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    assert.deepEqual(await kept(page), both);
    assert.equal(await speedChecked(page, 8), true);
    await page.getByRole('menuitem', { name: 'Records', exact: true }).click();
    await page.getByRole('menuitem', { name: 'History and personal bests...', exact: true }).click();
    assert.equal(await page.locator('#recent tbody tr').count(), 2);
    await page.keyboard.press('Escape');
  }
  assert.deepEqual([...first.errors, ...second.errors], []);
});

test('a tab that heard nothing of the other\'s match still adds its own beside it', async () => {
  const first = await newPage(browser, { clock: true });
  await openWithSettings(first.page, browser, '?seed=83', '#TRUE#,1,4000,0\r\n');
  const deaf = await newPage(browser, {
    clock: true, beforeLoad: () => { delete window.BroadcastChannel; },
  });
  await openGame(deaf.page, browser, '?seed=84');
  for (const { page } of [first, deaf]) await holdClock(page);
  const before = await kept(first.page);

  await loadSettings(first.page);
  await playMatch(first.page);
  await settled(first.page);
  await deaf.page.locator('#score-limit').fill('2');
  await deaf.page.getByRole('button', { name: 'Play!' }).focus();
  await playMatch(deaf.page);
  await settled(deaf.page);

  for (const { page } of [first, deaf]) {
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    const now = await kept(page);
    assert.equal(now.replays.length, before.replays.length + 2);
    assert.equal(now.lines.length, before.lines.length + 2);
  }
  assert.deepEqual([...first.errors, ...deaf.errors], []);
});
