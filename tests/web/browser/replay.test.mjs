// Replays between the page and the desktop: a replay downloaded from the page plays to its recorded
// end in korvane-sim and is listed in the records, and a replay recorded by korvane-sim, opened in the page, ends there with the
// same statistics.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  chooseMenuItem, game, holdClock, loadSettings, newPage, openGame, openWithSettings, runClockUntil,
  startBrowser,
} from './harness.mjs';

const sim = process.env.KORVANE_SIM;
let browser;
let folder;
before(async () => {
  if (!sim) throw new Error('KORVANE_SIM names korvane-sim of the native build');
  browser = await startBrowser();
  folder = await mkdtemp(join(tmpdir(), 'korvane-replays-'));
});
after(async () => {
  await browser?.close();
  if (folder) await rm(folder, { recursive: true, force: true });
});

const recordsItem = (page, name) => chooseMenuItem(page, 'Records', name);

test('a replay downloaded from the page plays to its end in korvane-sim', async () => {
  const { page, errors } = await newPage(browser, { clock: true });
  await openWithSettings(page, browser, '?seed=41', '#TRUE#,20,4000,1\r\n');
  await holdClock(page);
  await loadSettings(page);
  await page.keyboard.press('Enter');
  // Away from the serve with a smash charged and a boost: the computer scores soon.
  await page.keyboard.down('ArrowLeft');
  await page.keyboard.down('Space');
  await page.clock.runFor(700);
  await page.keyboard.up('Space');
  await page.keyboard.down('KeyA');
  await page.clock.runFor(500);
  await page.keyboard.up('KeyA');
  await runClockUntil(page, async () => !(await game.running(page)));
  await page.keyboard.up('ArrowLeft');

  const download = page.waitForEvent('download');
  await recordsItem(page, 'Download the replay');
  const file = join(folder, 'page.kvreplay');
  await (await download).saveAs(file);
  assert.match((await download).suggestedFilename(), /^korvane-.*\.kvreplay$/);
  const played = spawnSync(sim, ['--replay', file], { encoding: 'utf8' });
  assert.equal(played.status, 0, played.stdout + played.stderr);

  // The records list the match; its replay is watched from there.
  await recordsItem(page, 'History and personal bests...');
  const records = page.getByRole('dialog', { name: 'Korvane records' });
  assert.equal(await records.locator('#recent tbody tr').count(), 1);
  assert.match(await records.locator('#recent tbody tr').textContent(), /Score game to 20/);
  await records.getByRole('button', { name: 'Watch replay' }).last().click();
  assert.equal(await records.isVisible(), false);
  await runClockUntil(page, () => game.running(page), { stepMs: 100 });
  assert.equal(await page.evaluate(() => window.korvane.module._korvane_watching()), 1);
  assert.deepEqual(errors, []);
});

test('a desktop replay opened in the page ends with the same statistics', async () => {
  // The player holds left and up through the first rallies: the computer scores.
  const keys = join(folder, 'keys.txt');
  await writeFile(keys, 'left up\n'.repeat(4000));
  const file = join(folder, 'desktop.kvreplay');
  const summary = execFileSync(sim, ['--seed', '7', '--score-limit', '30', '--keys', keys,
    '--record', file], { encoding: 'utf8' });
  const [, player, cpu, winner] = summary.match(/scores P(\d+) C(\d+), winner (\w+|-)/);

  const { page, errors } = await newPage(browser, { clock: true });
  await openGame(page, browser, '?seed=42');
  await holdClock(page);
  const chooser = page.waitForEvent('filechooser');
  await recordsItem(page, 'Open a replay...');
  await (await chooser).setFiles(file);
  await runClockUntil(page, () => game.running(page));
  assert.equal(await page.evaluate(() => window.korvane.module._korvane_watching()), 1);
  await runClockUntil(page, async () => !(await game.running(page)), { stepMs: 5000 });
  assert.equal(await game.text(page, 'player-score'), `Score: ${player}`);
  assert.equal(await game.text(page, 'cpu-score'), `Score: ${cpu}`);
  assert.equal(await game.text(page, 'winner'), { Computer: 'Computer', Player: 'Player' }[winner] ?? '-');
  assert.deepEqual(errors, []);
});
