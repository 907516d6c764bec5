// The pace: at speed 5 a pass every 20 ms of the page's clock, so a loop game of 3000 frames takes
// 60 s, and 300 ms more for each point's flash, within 1%.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  game, holdClock, loadSettings, newPage, openWithSettings, runClockUntil, startBrowser,
} from './harness.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

test('a loop game of 3000 frames at speed 5 takes 60 s of the page\'s clock', async () => {
  const { page, errors } = await newPage(browser, { clock: true });
  await openWithSettings(page, browser, '?seed=5', '#FALSE#,150,3000,0\r\n');
  await holdClock(page);

  await loadSettings(page);
  await page.keyboard.press('Enter');
  await page.clock.runFor(60000);
  // Each point's flash holds the match for 300 ms, in which no frame is played.
  const points = async () => {
    const [, player, cpu] = (await game.text(page, 'score-line')).match(/^Scores: P(\d+), C(\d+)$/);
    return (Number(player) + Number(cpu)) / 10;
  };
  const expectedFrames = (60000 - 300 * await points()) / 20;
  const frames = await game.framesPlayed(page);
  assert.ok(Math.abs(frames - expectedFrames) <= expectedFrames * 0.01,
            `${frames} frames in 60 s, ${expectedFrames} expected`);

  await runClockUntil(page, async () => !(await game.running(page)));
  assert.equal(await game.framesPlayed(page), 3000);
  assert.equal(await game.text(page, 'loop-line'), 'Loops left: 0');
  const expectedMs = 3000 * 20 + 300 * await points();
  const [, minutes, seconds] = (await game.text(page, 'time-spent')).match(/^(\d+)min (\d+)s$/);
  const spentMs = (Number(minutes) * 60 + Number(seconds)) * 1000;  // whole seconds shown
  assert.ok(spentMs <= expectedMs * 1.01 && spentMs + 1000 >= expectedMs * 0.99,
            `time spent ${spentMs} ms, ${expectedMs} ms expected`);
  assert.deepEqual(errors, []);
});
