// Sound effects: each starts an audio source within the pass that plays it, one at a time; the
// smash charge held for 21 frames plays "Miss" in the 21st.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { holdClock, newPage, openGame, startBrowser } from './harness.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

// Notes every effect's audio source started: which of the game's effects, whether a pass was
// running, how many frames had been played and how many effects were still sounding (started,
// neither stopped nor ended) at that moment. The song's sources are left out.
function noteSources() {
  window.sourcesStarted = [];
  const sounding = new Set();
  const { start, stop } = AudioBufferSourceNode.prototype;
  AudioBufferSourceNode.prototype.start = function (...args) {
    const page = window.korvane;
    const name = [...(page?.sound.effects ?? [])].find(([, buffer]) => buffer === this.buffer)?.[0];
    if (name === undefined) return start.apply(this, args);
    window.sourcesStarted.push({
      name,
      inPass: page?.module._korvane_in_pass() === 1,
      frames: page?.module._korvane_frames_played(),
      sounding: sounding.size,
    });
    sounding.add(this);
    this.addEventListener('ended', () => sounding.delete(this));
    return start.apply(this, args);
  };
  AudioBufferSourceNode.prototype.stop = function (...args) {
    sounding.delete(this);
    return stop.apply(this, args);
  };
}

test('an effect starts its audio source inside the pass that plays it', async () => {
  const { page, errors } = await newPage(browser, { clock: true, beforeLoad: noteSources });
  await openGame(page, browser, '?seed=3');
  await page.keyboard.press('Shift');  // the gesture that lets the page sound
  await page.waitForFunction(() => window.korvane.sound.started);
  await page.evaluate(() => window.korvane.sound.effectsLoaded);
  await holdClock(page);
  // The title's ball may have bounced, with its sound, before the clock was held: only the match's
  // sources count.
  const beforeMatch = await page.evaluate(() => window.sourcesStarted.length);
  await page.keyboard.press('Enter');
  await page.keyboard.down('Space');
  await page.clock.runFor(3000);
  await page.keyboard.up('Space');

  // Five taps of Space, each held for two or three passes and let go for six: each lets a charge
  // go ("Miss") while the one before still sounds.
  for (let tap = 0; tap < 5; ++tap) {
    await page.keyboard.down('Space');
    await page.clock.runFor(50);
    await page.keyboard.up('Space');
    await page.clock.runFor(120);
  }

  const started = (await page.evaluate(() => window.sourcesStarted)).slice(beforeMatch);
  assert.ok(started.length >= 7, JSON.stringify(started));
  for (const source of started) {
    assert.equal(source.inPass, true, JSON.stringify(source));
    // One effect sounds at a time: the one playing was cut off before the next started.
    assert.equal(source.sounding, 0, JSON.stringify(source));
  }
  // Space went down before the first pass: the charge reached 21 in frame 21, while 20 frames
  // had been counted.
  assert.deepEqual(started[0], { name: 'Miss', inPass: true, frames: 20, sounding: 0 });
  assert.deepEqual(errors, []);
});
