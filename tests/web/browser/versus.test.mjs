// Two people at one keyboard: the second person's keys (J, L, I, K, O, 9, 0, U) steer the far
// paddle, the player's the near one; a match they play scores for player 2, and the statistics and
// the history say "Player 2".
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  game, holdClock, loadSettings, newPage, openWithSettings, runClockUntil, startBrowser,
} from './harness.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

const held = (page) => page.evaluate(() => ({
  player: window.korvane.module._korvane_keys_held(),
  second: window.korvane.module._korvane_second_keys_held(),
}));

test('a match against a person beside you, two sets of keys, scores for player 2', async () => {
  const { page, errors } = await newPage(browser, { clock: true });
  await openWithSettings(page, browser, '?seed=12', '#TRUE#,20,4000,0\r\n');
  await holdClock(page);
  await loadSettings(page);
  await page.getByRole('menuitem', { name: 'Versus', exact: true }).click();
  // Network matches are the desktop's: the page's Versus menu has the one item.
  const items = page.getByRole('menu').getByRole('menuitem');
  assert.deepEqual(await items.allTextContents(), ['Play against a person beside you']);
  await items.first().click();
  await page.clock.runFor(100);
  assert.equal(await game.running(page), true);

  // Each person's keys reach their own paddle: the second person's by what they type.
  const secondKeys = { KeyJ: 1, KeyL: 2, KeyI: 4, KeyK: 8, KeyO: 16, Digit9: 32, Digit0: 64, KeyU: 128 };
  for (const [key, bit] of Object.entries(secondKeys)) {
    await page.keyboard.down(key);
    await page.clock.runFor(50);
    assert.deepEqual(await held(page), { player: 0, second: bit }, key);
    await page.keyboard.up(key);
  }
  await page.keyboard.down('ArrowLeft');  // the player goes left, away from the serve
  await page.keyboard.down('KeyL');       // the person beside them goes right
  await page.clock.runFor(100);
  assert.deepEqual(await held(page), { player: 1, second: 2 });
  await runClockUntil(page, async () => !(await game.running(page)));
  await page.keyboard.up('KeyL');
  await page.keyboard.up('ArrowLeft');

  assert.equal(await game.text(page, 'score-line'), 'Scores: P0, C20');
  assert.equal(await game.text(page, 'winner'), 'Player 2');
  assert.equal(await page.locator('#cpu-box dt').textContent(), 'Player 2:');
  const { recent } = await page.evaluate(() => JSON.parse(
    window.korvane.module.UTF8ToString(window.korvane.module._korvane_records())));
  assert.equal(recent[0].match, 'Score game to 20, against Player 2');
  assert.equal(recent[0].ending, 'Lost');
  assert.deepEqual(errors, []);
});
