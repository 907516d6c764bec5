// The page's words: a notice replaces the last one and leaves after a few seconds or when a match
// starts; a replay given during a match says that it waits, and plays once the match is over; a
// file that cannot be watched is named as the player named it, and anything that is not a replay
// is said to be not one, whatever its length.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  chooseMenuItem, game, holdClock, newPage, openGame, runClockUntil, startBrowser,
} from './harness.mjs';

const sim = process.env.KORVANE_SIM;
let browser;
let folder;
before(async () => {
  if (!sim) throw new Error('KORVANE_SIM names korvane-sim of the native build');
  browser = await startBrowser();
  folder = await mkdtemp(join(tmpdir(), 'korvane-notices-'));
});
after(async () => {
  await browser?.close();
  if (folder) await rm(folder, { recursive: true, force: true });
});

const recordsItem = (page, name) => chooseMenuItem(page, 'Records', name);
const notice = (page) => page.locator('#notice');
const watching = (page) => page.evaluate(() => window.korvane.module._korvane_watching() === 1);

// Drops a file on the page, as a player drags one from the desktop.
async function dropFile(page, name, text) {
  const dataTransfer = await page.evaluateHandle(([fileName, content]) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([content], fileName));
    return transfer;
  }, [name, text]);
  await page.dispatchEvent('#stage', 'drop', { dataTransfer });
}

test('notices replace each other and leave; a replay dropped during a match waits for its end', async () => {
  const file = join(folder, 'desktop.kvreplay');
  execFileSync(sim, ['--seed', '5', '--loops', '300', '--record', file], { encoding: 'utf8' });
  const replay = await readFile(file, 'utf8');
  const { page, errors } = await newPage(browser, { clock: true });
  await openGame(page, browser, '?seed=91');
  await holdClock(page);

  await recordsItem(page, 'Download the replay');
  assert.equal(await notice(page).textContent(), 'No match has been played yet.');
  assert.equal(await notice(page).isVisible(), true);
  await page.clock.runFor(7000);
  assert.equal(await notice(page).isVisible(), false, 'gone after a few seconds');

  await recordsItem(page, 'Download the replay');
  assert.equal(await notice(page).isVisible(), true);
  await page.getByRole('button', { name: 'Play!' }).click();
  await page.clock.runFor(100);
  assert.equal(await notice(page).isVisible(), false, 'gone when a match starts');

  await dropFile(page, 'my match.kvreplay', replay);
  await page.waitForFunction(() => !document.getElementById('notice').hidden);
  assert.equal(await notice(page).textContent(),
               'The replay my match.kvreplay plays once this match is over.');
  await page.clock.runFor(1000);
  assert.equal(await watching(page), false, 'the match plays on');
  await page.keyboard.press('F4');
  await runClockUntil(page, () => watching(page), { stepMs: 100, limitMs: 3000 });
  await runClockUntil(page, async () => !(await game.running(page)), { stepMs: 2000 });
  assert.equal(await page.locator('#statistics').isVisible(), true, 'the replay played to its end');
  assert.deepEqual(errors, []);
});

test('a file that cannot be watched is named as the player named it', async () => {
  const { page, errors } = await newPage(browser);
  await openGame(page, browser);
  const cases = [
    { name: 'notes.txt', text: 'hello', says: 'notes.txt: line 1: not a Korvane replay' },
    { name: 'picture.gif', text: 'GIF89a\x01\x00', says: 'picture.gif: line 1: not a Korvane replay' },
    { name: 'cut.kvreplay', text: 'korvane-replay\nformat 1\n', says: 'cut.kvreplay: the file is truncated' },
  ];
  for (const { name, text, says } of cases) {
    const file = join(folder, name);
    await writeFile(file, text, 'latin1');
    const chooser = page.waitForEvent('filechooser');
    await recordsItem(page, 'Open a replay...');
    await (await chooser).setFiles(file);
    const box = page.getByRole('dialog', { name: 'Replay' });
    await box.waitFor();
    const lines = await box.locator('#message-lines p').allTextContents();
    assert.equal(lines[0], 'This replay cannot be watched:', name);
    assert.ok(lines[1].startsWith(says), `${name}: ${lines[1]}`);
    await box.getByRole('button', { name: 'OK' }).click();
  }
  assert.deepEqual(errors, []);
});
