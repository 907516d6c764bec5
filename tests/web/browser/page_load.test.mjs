// The page loads from a sub-path with no console error, draws the court, says that sound waits
// for a gesture and starts the sound and the song at the first key.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { game, newPage, openGame, startBrowser } from './harness.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

test('the page loads under a sub-path with no console error and starts its sound at a key', async () => {
  const { page, errors } = await newPage(browser);
  const wasm = await page.request.get(`${browser.url}korvane.wasm`);
  assert.equal(wasm.headers()['content-type'], 'application/wasm');
  await openGame(page, browser);
  assert.equal(await game.text(page, 'status-line'), 'Sound starts with your first key, click or touch.');
  // The court picture is on the canvas before any match.
  await page.waitForFunction(() => {
    const canvas = document.getElementById('court');
    const data = canvas.getContext('2d').getImageData(0, 0, 640, 480).data;
    return data.some((value, i) => i % 4 !== 3 && value !== 0);
  });

  await page.keyboard.press('Shift');
  await page.waitForFunction(() => window.korvane.sound.started);
  // The status line scrolls through its text, as the window's does.
  await page.waitForFunction(() => /Speed 5 :: Music volume 4 :: Now playing: .+\.xm/.test(
    document.getElementById('status-line').textContent));
  // The song plays: the worker's rendered seconds sound one after the other.
  await page.waitForFunction(() => window.korvane.sound.songs?.secondsPlayed > 0.1, null, { timeout: 20000 });
  // Music volume 4 of 8: the song's volume 64 of 256.
  assert.equal(await page.evaluate(() => window.korvane.sound.songs.gain.gain.value), 0.25);
  assert.deepEqual(errors, []);
});
