// The songs: the worker's rendered seconds sound one after the other, with neither gap nor overlap,
// and a new song stops what was queued of the old one. In a file, and so a browser, of its own: the
// effects' test holds the page's clock, which stays held in every page of its browser.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { newPage, openGame, startBrowser } from './harness.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

// Notes each of the song's audio sources: the song it belongs to, the context's frame it is set to
// start at, its length in frames, and whether it was stopped.
function noteSongSources() {
  window.songSources = [];
  const { start, stop } = AudioBufferSourceNode.prototype;
  AudioBufferSourceNode.prototype.start = function (when, ...rest) {
    const { sound } = window.korvane;
    if (![...sound.effects.values()].includes(this.buffer)) {
      this.note = { song: sound.songs.song, at: Math.round(when * this.buffer.sampleRate),
                    frames: this.buffer.length, stopped: false };
      window.songSources.push(this.note);
    }
    return start.call(this, when, ...rest);
  };
  AudioBufferSourceNode.prototype.stop = function (...args) {
    if (this.note) this.note.stopped = true;
    return stop.apply(this, args);
  };
}

// Each song's sources follow one another without a gap or an overlap.
function assertBackToBack(sources) {
  for (let at = 1; at < sources.length; ++at) {
    assert.equal(sources[at].at, sources[at - 1].at + sources[at - 1].frames, JSON.stringify(sources));
  }
}

test('the song sounds its rendered seconds back to back, and a random song replaces it', async () => {
  const { page, errors } = await newPage(browser, { beforeLoad: noteSongSources });
  await openGame(page, browser, '?seed=4');
  await page.keyboard.press('Shift');
  // Past its first second, the first song has had a fourth second rendered and queued.
  await page.waitForFunction(() => window.korvane.sound.songs?.secondsPlayed > 1.2
    && window.songSources.length >= 4, null, { timeout: 20000 });
  await page.keyboard.press('Alt+r');
  await page.waitForFunction(() => new Set(window.songSources.map((s) => s.song)).size === 2
    && window.songSources.filter((s) => s.song === window.korvane.sound.songs.song).length >= 3,
  null, { timeout: 20000 });

  const sources = await page.evaluate(() => window.songSources);
  const [first, second] = [...new Set(sources.map((source) => source.song))]
    .map((song) => sources.filter((source) => source.song === song));
  assertBackToBack(first);
  assertBackToBack(second);
  // The first song's seconds that were still queued were stopped; the new one's were not.
  assert.ok(first.slice(-2).every((source) => source.stopped), JSON.stringify(first));
  assert.ok(second.every((source) => !source.stopped), JSON.stringify(second));
  assert.deepEqual(errors, []);
});
