// The keyboard in the page: the browser's own action for the game's keys is prevented, no key stays
// held once the page loses focus or is hidden, and a hidden page pauses the match (keeping the
// options) instead of racing to catch up when it shows again. A game pad plays as on the desktop,
// and with one connected the status line says that its buttons do not start the sound.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  game, holdClock, loadSettings, newPage, openGame, openWithSettings, startBrowser,
} from './harness.mjs';
import { openOn, startPhones } from './phone.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

const keysHeld = (page) => page.evaluate(() => window.korvane.module._korvane_keys_held());
const paused = (page) => page.evaluate(() => window.korvane.module._korvane_paused() === 1);

// The page goes to the background (another tab, a minimised window) or comes back.
const setHidden = (page, hidden) => page.evaluate((now) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => now });
  Object.defineProperty(document, 'visibilityState', {
    configurable: true, get: () => (now ? 'hidden' : 'visible'),
  });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

test('keys are the game\'s, and none stays held after a blur or a hidden page', async () => {
  const { page, errors } = await newPage(browser, { clock: true });
  await openWithSettings(page, browser, '?seed=7', '#FALSE#,150,12000,0\r\n');
  await holdClock(page);
  await page.evaluate(() => {
    window.prevented = [];
    window.addEventListener('keydown', (event) => window.prevented.push([event.code, event.defaultPrevented]));
  });
  await loadSettings(page);
  await page.keyboard.press('Enter');
  for (const key of ['ArrowLeft', 'ArrowUp', 'Space', 'KeyA']) await page.keyboard.down(key);
  await page.clock.runFor(100);
  assert.equal(await keysHeld(page), 1 | 4 | 16 | 128);
  assert.deepEqual(await page.evaluate(() => window.prevented),
                   [['Enter', true], ['ArrowLeft', true], ['ArrowUp', true], ['Space', true], ['KeyA', true]]);

  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await page.clock.runFor(100);
  assert.equal(await keysHeld(page), 0, 'no key held after the page lost focus');
  for (const key of ['ArrowLeft', 'ArrowUp', 'Space', 'KeyA']) await page.keyboard.up(key);

  await page.keyboard.down('ArrowRight');
  await page.clock.runFor(100);
  assert.equal(await keysHeld(page), 2);
  await setHidden(page, true);
  assert.equal(await paused(page), true, 'a hidden page pauses the match');
  assert.equal(await page.evaluate(() => localStorage.getItem('korvane/Korvane.cfg')), '5,4,1,1,0\r\n');
  const frames = await game.framesPlayed(page);
  await page.clock.runFor(30000);
  assert.equal(await game.framesPlayed(page), frames);
  assert.equal(await keysHeld(page), 0, 'no key held after the page was hidden');
  await page.keyboard.up('ArrowRight');

  // Back: still paused until F1, then on at the pace, without the 30 s it was away.
  await setHidden(page, false);
  await page.clock.runFor(1000);
  assert.equal(await game.framesPlayed(page), frames);
  await page.keyboard.press('F1');
  await page.clock.runFor(200);
  const resumed = await game.framesPlayed(page) - frames;
  assert.ok(resumed >= 9 && resumed <= 11, `${resumed} frames in 200 ms after the pause`);
  assert.deepEqual(errors, []);
});

// A standard game pad that the test holds: its buttons and axes are set through window.pad.
function fakePad() {
  window.pad = {
    index: 0, id: 'test pad', connected: true, mapping: 'standard',
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })),
    axes: [0, 0, 0, 0],
  };
  navigator.getGamepads = () => [window.pad];
}

const press = (page, buttons, pressed) => page.evaluate(({ list, now }) => {
  for (const index of list) window.pad.buttons[index].pressed = now;
}, { list: buttons, now: pressed });

// A browser does not count a pad's buttons as the gesture that lets a page sound. (A browser of its
// own: once a page of the site had a key, the browser lets the site's later pages sound at once.)
test('with a pad connected, the status line says what starts the sound', async () => {
  const fresh = await startPhones();
  const context = await fresh.desktop({ width: 800, height: 640 });
  await context.addInitScript(fakePad);
  const { page, errors } = await openOn(context, fresh.url);
  await page.waitForFunction(() => document.getElementById('status-line').textContent ===
    'A pad is connected: sound starts with your first key, click or touch.');
  await press(page, [0], true);
  await page.waitForTimeout(0);
  assert.equal(await page.evaluate(() => window.korvane.sound.started), false);
  await page.keyboard.press('Shift');
  await page.waitForFunction(() => window.korvane.sound.started);
  assert.doesNotMatch(await game.text(page, 'status-line'), /sound starts/);
  assert.deepEqual(errors, []);
  await fresh.close();
});

test('a game pad plays as on the desktop: Start, d-pad or stick, A, B, shoulders, Back', async () => {
  const { page, errors } = await newPage(browser, { beforeLoad: fakePad });
  await openGame(page, browser, '?seed=8');
  await holdClock(page);
  await press(page, [9], true);  // Start on the panel plays
  await page.clock.runFor(100);
  await press(page, [9], false);
  assert.equal(await game.running(page), true);

  const cases = [
    { buttons: [14, 0], axes: [0, 0], keys: 1 | 128 },          // d-pad left, A: left, smash
    { buttons: [1, 4, 5], axes: [0, 0], keys: 16 | 32 | 64 },    // B, shoulders: boost, narrow, widen
    { buttons: [], axes: [-1, 0.3], keys: 1 },                   // the stick to the left
    { buttons: [], axes: [0.7, 0.7], keys: 2 | 8 },              // the stick down and right
    { buttons: [], axes: [0.2, -0.1], keys: 0 },                 // the stick at rest
  ];
  for (const { buttons, axes, keys } of cases) {
    await press(page, buttons, true);
    await page.evaluate((now) => { window.pad.axes = [...now, 0, 0]; }, axes);
    await page.clock.runFor(50);
    assert.equal(await keysHeld(page), keys, JSON.stringify({ buttons, axes }));
    await press(page, buttons, false);
  }
  await press(page, [9], true);  // Start pauses
  await page.clock.runFor(50);
  assert.equal(await paused(page), true);
  await press(page, [9], false);
  await press(page, [8], true);  // Back stops
  await page.clock.runFor(100);
  assert.equal(await game.running(page), false);
  assert.deepEqual(errors, []);
});
