// A match started with Enter and steered with the keys scores, ends with its statistics, and its
// replay and history line are kept in the browser's storage across a reload.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  game, holdClock, keptFiles, loadSettings, newPage, openGame, openWithSettings, runClockUntil,
  startBrowser,
} from './harness.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

test('a match plays to its statistics, and its replay outlives a reload', async () => {
  const { page, errors } = await newPage(browser, { clock: true });
  await openWithSettings(page, browser, '?seed=9', '#TRUE#,10,4000,0\r\n');
  await holdClock(page);

  await loadSettings(page);
  await page.keyboard.press('Enter');
  await page.keyboard.down('ArrowLeft');
  await page.keyboard.down('ArrowUp');
  await page.clock.runFor(1000);
  await page.keyboard.up('ArrowLeft');
  await page.keyboard.up('ArrowUp');
  await runClockUntil(page, async () => !(await game.running(page)));

  const score = await game.text(page, 'score-line');
  assert.match(score, /^Scores: P(10, C0|0, C10)$/);
  assert.equal(await page.locator('#statistics').isVisible(), true);
  const playerWon = score === 'Scores: P10, C0';
  assert.equal(await game.text(page, 'player-score'), playerWon ? 'Score: 10' : 'Score: 0');
  assert.equal(await game.text(page, 'cpu-score'), playerWon ? 'Score: 0' : 'Score: 10');
  assert.equal(await game.text(page, 'winner'), playerWon ? 'Player' : 'Computer');
  assert.match(await game.text(page, 'time-spent'), /^0min \d+s$/);

  const kept = await keptFiles(page);
  assert.equal(kept.replays.length, 1);
  // The keys reached the match: it held left and up for about a second.
  assert.match(kept.replays[0].text, /^keys .*\b[45]\dLU\b/m);
  assert.match(kept.replays[0].text, /^score-limit 10$/m);
  assert.match(kept.replays[0].text, new RegExp(`^end ${playerWon ? 'won' : 'lost'} \\d+ ${playerWon ? '10 0' : '0 10'} \\d+$`, 'm'));
  assert.equal(kept.lines.length, 1);

  // Written to IndexedDB in the background: a new visit reads them back.
  await page.clock.resume();
  await page.waitForFunction(() => !window.korvane.storage.syncing);
  const { page: again } = await newPage(browser);
  await openGame(again, browser);
  assert.deepEqual(await keptFiles(again), kept);
  assert.deepEqual(errors, []);
});
