// A whole match on a phone, held upright and sideways, by its touch controls alone: Play! tapped,
// the paddle steered by the pad beside the court by the finger's movement (not where it lands),
// boost, narrower, wider and smash held while a finger stays on them, pause and resume, stop; the
// screen kept awake meanwhile. The match's replay holds only keys and plays to its end in
// korvane-sim.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { holdClock, runClockUntil } from './harness.mjs';
import { fingers, openOn, startPhones } from './phone.mjs';

const sim = process.env.KORVANE_SIM;
let phones;
let folder;
before(async () => {
  if (!sim) throw new Error('KORVANE_SIM names korvane-sim of the native build');
  phones = await startPhones();
  folder = await mkdtemp(join(tmpdir(), 'korvane-touch-'));
});
after(async () => {
  await phones?.close();
  if (folder) await rm(folder, { recursive: true, force: true });
});

const Field = { x: 0, y: 1, width: 2, smashCharge: 3, boostEnergy: 4 };
const player = (page, field) => page.evaluate((at) => window.korvane.module._korvane_player(at), field);
const keysHeld = (page) => page.evaluate(() => window.korvane.module._korvane_keys_held());
const running = (page) => page.evaluate(() => window.korvane.module._korvane_running() === 1);
const KeyBit = { boost: 16, narrow: 32, widen: 64, smash: 128 };

// The pad's movement that crosses the court: a thumb's sweep, or most of a narrow pad.
const sweepOf = (pad) => Math.min(240, 0.8 * pad.width);
const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
  b.y < a.y + a.height;

for (const size of [{ width: 390, height: 844 }, { width: 844, height: 390 }]) {
  const name = `${size.width} x ${size.height}`;
  test(`a match is played from Play! to Stop by the touch controls alone, ${name}`, async () => {
    const context = await phones.phone(size);
    const { page, errors } = await openOn(context, phones.url, { clock: true, query: '?seed=71' });
    await holdClock(page);
    const touch = await fingers(page);
    const button = (name) => page.getByRole('button', { name, exact: true });

    await touch.tap(button('Play!'));
    await page.clock.runFor(100);
    assert.equal(await running(page), true, 'Play! tapped');
    assert.equal(await page.evaluate(() => window.korvane.wakeLock.held), true, 'the screen stays awake');

    // The pad: landing far to its left moves nothing; sliding right moves the paddle right.
    const pad = await page.getByRole('application', { name: 'Steering pad' }).boundingBox();
    const court = await page.locator('#court').boundingBox();
    assert.equal(overlap(pad, court), false, 'the finger on the pad never hides the court');
    const at = [pad.x + 20, pad.y + pad.height / 2];
    const slide = 30;
    const crossed = slide / sweepOf(pad) * 640;
    const start = await player(page, Field.x);
    await touch.down([at[0], at[1], 1]);
    await page.clock.runFor(300);
    assert.equal(await player(page, Field.x), start, 'where the finger lands does not matter');
    await touch.move([at[0] + slide, at[1], 1]);
    await page.clock.runFor(800);
    const right = await player(page, Field.x);
    assert.ok(Math.abs(right - (start + crossed)) <= 4, `slid right: ${start} -> ${right}`);

    // Smash held by a second finger while the first stays on the pad.
    const smash = await touch.centre(button('Smash'));
    await touch.down([at[0] + slide, at[1], 1], [smash[0], smash[1], 2]);
    await page.clock.runFor(200);
    assert.equal(await keysHeld(page) & KeyBit.smash, KeyBit.smash);
    assert.ok(await player(page, Field.smashCharge) > 0, 'the smash charges');
    await touch.up();
    await page.clock.runFor(100);
    assert.equal(await keysHeld(page), 0, 'lifting the fingers lets every key go');

    // Each button holds its key while a finger stays on it, and lets it go when it is lifted.
    const held = [
      { name: 'Boost', bit: KeyBit.boost, field: Field.boostEnergy, change: -1 },
      { name: 'Narrower', bit: KeyBit.narrow, field: Field.width, change: -1 },
      { name: 'Wider', bit: KeyBit.widen, field: Field.width, change: +1 },
    ];
    for (const { name, bit, field, change } of held) {
      const before = await player(page, field);
      const [x, y] = await touch.centre(button(name));
      await touch.down([x, y, 3]);
      await page.clock.runFor(200);
      assert.equal(await keysHeld(page), bit, `${name} holds its key`);
      assert.equal(Math.sign(await player(page, field) - before), change, `${name} acts`);
      await touch.up();
      await page.clock.runFor(60);
      assert.equal(await keysHeld(page), 0, `${name} lets go`);
    }

    // Pause and resume, then stop.
    await touch.tap(button('Pause'));
    await page.clock.runFor(100);
    const frames = await page.evaluate(() => window.korvane.module._korvane_frames_played());
    await page.clock.runFor(1000);
    assert.equal(await page.evaluate(() => window.korvane.module._korvane_frames_played()), frames, 'paused');
    assert.equal(await button('Pause').getAttribute('aria-pressed'), 'true');
    await touch.tap(button('Pause'));
    await page.clock.runFor(200);
    assert.ok(await page.evaluate(() => window.korvane.module._korvane_frames_played()) > frames, 'resumed');
    await touch.tap(button('Stop'));
    await runClockUntil(page, async () => !(await running(page)), { stepMs: 100, limitMs: 2000 });
    assert.equal(await page.locator('#statistics').isVisible(), true);
    assert.equal(await page.evaluate(() => window.korvane.wakeLock.held), false, 'the screen may sleep');
    assert.equal(await button('Smash').isVisible(), false, 'the touch controls leave with the match');

    // The replay holds the keys the touches became, and plays to its end.
    const download = page.waitForEvent('download');
    await touch.tap(page.getByRole('menuitem', { name: 'Records', exact: true }));
    await touch.tap(page.getByRole('menuitem', { name: 'Download the replay', exact: true }));
    const file = join(folder, `touch-${size.width}.kvreplay`);
    await (await download).saveAs(file);
    const keys = (await readFile(file, 'utf8')).split('\n').filter((line) => line.startsWith('keys '))
      .join(' ');
    for (const letter of ['R', 'B', 'N', 'W', 'S']) assert.match(keys, new RegExp(`\\d+[A-Z]*${letter}`), letter);
    const played = spawnSync(sim, ['--replay', file], { encoding: 'utf8' });
    assert.equal(played.status, 0, played.stdout + played.stderr);
    assert.deepEqual(errors, []);
    await context.close();
  });
}
