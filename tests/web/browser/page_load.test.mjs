// The page loads from a sub-path with no console error, draws the court, says that sound waits
// for a gesture and starts the sound and the song at the first key; its status line scrolls.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { game, holdClock, newPage, openGame, startBrowser } from './harness.mjs';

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

// The characters shown at the status line's left edge, found by the browser's own hit test, and
// the game's last status text: the line must start with it at every step, round its end too.
const statusShown = () => {
  const line = document.getElementById('status-line');
  const box = line.getBoundingClientRect();
  const style = getComputedStyle(line);
  const left = box.left + parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft);
  const caret = document.caretRangeFromPoint(left + 0.5, box.top + box.height / 2);
  const copies = [...line.querySelector('.status-strip').childNodes].map((node) => node.textContent);
  const before = caret.startContainer === line.querySelector('[aria-hidden]').firstChild ? copies[0] : '';
  return { shown: (copies.join('') + copies[0]).slice(before.length + caret.startOffset),
           game: window.statusTexts.at(-1) };
};

test('the status line shows the game\'s text from its start at each step of its scrolling', async () => {
  const { page, errors } = await newPage(browser, { clock: true });
  await openGame(page, browser);
  await page.evaluate(() => {
    window.statusTexts = [];
    const { page: bridge } = window.korvane.module;
    const showText = bridge.showText.bind(bridge);
    bridge.showText = (what, text) => {
      if (what === 'statusLine') window.statusTexts.push(text);
      showText(what, text);
    };
  });
  await page.keyboard.press('Shift');
  await page.waitForFunction(() => window.korvane.sound.started);
  await holdClock(page);
  await page.clock.runFor(300);
  const length = await page.evaluate(() => [...window.statusTexts.at(-1)].length);
  // Steps one by one, then a whole round and a few more.
  for (const ms of [0, 110, 110, 110, length * 100, 110, 110]) {
    await page.clock.runFor(ms);
    const { shown, game } = await page.evaluate(statusShown);
    assert.equal(shown.slice(0, 20), game.slice(0, 20));
  }
  assert.deepEqual(errors, []);
});
