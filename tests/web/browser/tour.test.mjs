// The tour in the page: started from the Tour menu, its card before the level (the art
// generator's picture, its buttons by pointer or Enter), the tour's line while the level plays,
// the end with a box; the level's replay plays to the same end in korvane-sim and the records list
// it; and the opponents reached outlive a reload, kept in the page's storage.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { game, holdClock, newPage, openGame, runClockUntil, startBrowser } from './harness.mjs';

const sim = process.env.KORVANE_SIM;
const shots = process.env.KORVANE_TOUR_SHOTS;  // a folder for screenshots to look at, if given
let browser;
let folder;
before(async () => {
  if (!sim) throw new Error('KORVANE_SIM names korvane-sim of the native build');
  browser = await startBrowser();
  folder = await mkdtemp(join(tmpdir(), 'korvane-tour-'));
});
after(async () => {
  await browser?.close();
  if (folder) await rm(folder, { recursive: true, force: true });
});

const progressFile = '/home/web_user/.local/share/korvane/tour-progress.txt';

const menuItem = async (page, menu, name) => {
  await page.getByRole('menuitem', { name: menu, exact: true }).click();
  await page.getByRole('menuitem', { name, exact: true }).click();
};

test('a tour level plays from its card to the tour\'s end, and its replay to the same end', async () => {
  const { page, errors } = await newPage(browser, { clock: true });
  await openGame(page, browser, '?seed=23');
  await holdClock(page);
  await menuItem(page, 'Tour', '1 Pebble');
  const card = page.locator('#tour-card');
  assert.equal(await card.isVisible(), true);
  assert.equal(await game.text(page, 'tour-card-title'), 'Level 1 of 10: Pebble');
  assert.equal(await page.locator('#tour-card-standing').innerText(), 'Lives 3   Tour score 0');
  await page.waitForFunction(() => document.getElementById('tour-card-picture').naturalWidth > 0);
  assert.equal(await page.locator('#tour-card-picture').evaluate((img) => img.naturalWidth), 400);
  if (shots) await page.screenshot({ path: join(shots, 'page-tour-card.png') });
  // Items beyond the opponents reached cannot be chosen.
  await page.getByRole('menuitem', { name: 'Tour', exact: true }).click();
  assert.equal(await page.getByRole('menuitem', { name: '2 Tallow', exact: true }).isDisabled(), true);
  await page.keyboard.press('Escape');

  // Enter presses the card's Play!; the player holds left, away from the serve.
  await page.locator('#tour-play').focus();
  await page.keyboard.press('Enter');
  await runClockUntil(page, () => game.running(page), { stepMs: 100 });
  assert.equal(await card.isVisible(), false);
  await page.locator('#court').focus();
  await page.keyboard.down('ArrowLeft');
  await page.clock.runFor(2000);
  // As shown, spaces and all.
  assert.match(await page.locator('#tour-line').innerText(), /^Level 1: Pebble {3}Lives [0-3] {3}Tour score 0$/);
  assert.equal(await page.locator('#status-line').isVisible(), false);
  if (shots) await page.screenshot({ path: join(shots, 'page-tour-level.png') });
  await runClockUntil(page, async () => !(await game.running(page)));
  await page.keyboard.up('ArrowLeft');
  const box = page.getByRole('dialog', { name: 'Tour' });
  assert.match(await box.textContent(), /The last life is lost: the tour ends at level 1, against Pebble\./);
  await box.getByRole('button', { name: 'OK' }).click();
  assert.equal(await page.locator('#status-line').isVisible(), true);
  assert.equal(await game.text(page, 'winner'), 'Pebble');

  const download = page.waitForEvent('download');
  await menuItem(page, 'Records', 'Download the replay');
  const file = join(folder, 'level.kvreplay');
  await (await download).saveAs(file);
  const played = spawnSync(sim, ['--replay', file], { encoding: 'utf8' });
  assert.equal(played.status, 0, played.stdout + played.stderr);
  assert.match(played.stdout, /^scores P0 C50, winner Pebble, /);

  await menuItem(page, 'Records', 'History and personal bests...');
  const records = page.getByRole('dialog', { name: 'Korvane records' });
  assert.match(await records.locator('#recent tbody tr').first().textContent(), /Tour level 1: Pebble/);
  assert.deepEqual(errors, []);
});

test('the card\'s buttons work by pointer, and the opponents reached outlive a reload', async () => {
  const { page, errors } = await newPage(browser);
  await openGame(page, browser, '?seed=24');
  await page.evaluate(({ file }) => {
    const { FS } = window.korvane.module;
    FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
    FS.writeFile(file, 'korvane-tour\nreached 3\n');
    window.korvane.storage.keep(0, file);  // the file replaced, as the game reports it
  }, { file: progressFile });
  await page.waitForFunction(() => !window.korvane.storage.syncing);
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');

  await menuItem(page, 'Tour', '3 Wren');
  assert.equal(await game.text(page, 'tour-card-title'), 'Level 3 of 10: Wren');
  await page.getByRole('button', { name: 'End the tour' }).click();
  const box = page.getByRole('dialog', { name: 'Tour' });
  assert.match(await box.textContent(), /The tour ends at level 3\./);
  await box.getByRole('button', { name: 'OK' }).click();
  assert.equal(await page.locator('#tour-card').isVisible(), false);

  await menuItem(page, 'Tour', '2 Tallow');
  await page.locator('#tour-play').click();
  await page.waitForFunction(() => window.korvane.module._korvane_running() === 1);
  assert.equal(await page.locator('#tour-card').isVisible(), false);
  assert.deepEqual(errors, []);
});
