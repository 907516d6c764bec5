// The page's own windows: Help's manual opens inside the page, in a window that scrolls, with no
// pop-up to be blocked and no hint to look at a taskbar; the records window, opened during a
// match, holds the match and keeps the keys as the game's boxes do, says so where a list has no
// match yet, and the focus goes back where it was when it closes.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  chooseMenuItem, game, holdClock, newPage, openGame, startBrowser,
} from './harness.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

const keysHeld = (page) => page.evaluate(() => window.korvane.module._korvane_keys_held());

test('the manual opens in a window of the page that scrolls', async () => {
  const { page, errors } = await newPage(browser);
  const opened = [];
  browser.context.on('page', (other) => opened.push(other.url()));
  await openGame(page, browser);
  await chooseMenuItem(page, 'Help', 'View manual');
  const manual = page.getByRole('dialog', { name: 'Korvane.txt' });
  await manual.waitFor();
  const text = await readFile(join(process.env.KORVANE_ASSETS, 'Korvane.txt'), 'utf8');
  await page.waitForFunction((first) => document.getElementById('manual-text').textContent
    .startsWith(first), text.split('\n')[0]);
  assert.equal(await manual.locator('pre').textContent(), text);
  assert.equal(await manual.locator('pre').evaluate((pre) => pre.scrollHeight > pre.clientHeight),
               true, 'the manual scrolls');
  assert.equal(await page.locator('#message').evaluate((box) => box.open), false, 'no hint');
  assert.deepEqual(opened, [], 'no pop-up');
  await page.keyboard.press('Escape');
  assert.equal(await manual.isVisible(), false);
  assert.deepEqual(errors, []);
});

test('the records window holds the match and keeps the keys', async () => {
  const { page, errors } = await newPage(browser, { clock: true });
  await openGame(page, browser, '?seed=95');
  await holdClock(page);
  await page.keyboard.press('Enter');
  await page.keyboard.down('ArrowRight');
  await page.clock.runFor(300);
  assert.equal(await keysHeld(page), 2);
  await chooseMenuItem(page, 'Records', 'History and personal bests...');
  const records = page.getByRole('dialog', { name: 'Korvane records' });
  assert.equal(await records.isVisible(), true);
  for (const list of ['#bests', '#recent']) {
    assert.equal(await records.locator(`${list} tbody`).textContent(), 'No match has been played yet.',
                 `${list} before the first match ends`);
  }
  const frames = await game.framesPlayed(page);
  await page.clock.runFor(50);
  assert.equal(await keysHeld(page), 0, 'the key held before is let go');
  await page.keyboard.up('ArrowRight');
  await page.keyboard.down('ArrowLeft');
  await page.clock.runFor(2000);
  assert.equal(await game.framesPlayed(page), frames, 'the match is held');
  assert.equal(await keysHeld(page), 0, 'the window keeps its keys');
  await page.keyboard.up('ArrowLeft');
  await page.keyboard.press('Escape');
  assert.equal(await records.isVisible(), false);
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'court', 'the focus is back');
  await page.clock.runFor(500);
  assert.ok(await game.framesPlayed(page) > frames, 'the match goes on');
  assert.equal(await game.running(page), true);
  assert.deepEqual(errors, []);
});
