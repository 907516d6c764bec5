// Matches as links: a link made from a page's replay and one made by korvane-sim --link both watch
// the match to its recorded end with the same statistics, the page's also in korvane-sim; a link
// pasted into an open page plays, after the match being played; a cut or changed link gives the
// replay reader's message and the title screen.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inflateRawSync } from 'node:zlib';
import { after, before, test } from 'node:test';
import {
  game, holdClock, loadSettings, newPage, openGame, openWithSettings, runClockUntil, startBrowser,
} from './harness.mjs';

const sim = process.env.KORVANE_SIM;
let browser;
let folder;
let keys;  // a player who holds left and up from the serve: the computer scores every rally
before(async () => {
  if (!sim) throw new Error('KORVANE_SIM names korvane-sim of the native build');
  browser = await startBrowser();
  await browser.context.grantPermissions(['clipboard-read', 'clipboard-write']);
  folder = await mkdtemp(join(tmpdir(), 'korvane-links-'));
  keys = join(folder, 'keys.txt');
  await writeFile(keys, 'left up\n'.repeat(5000));
});
after(async () => {
  await browser?.close();
  if (folder) await rm(folder, { recursive: true, force: true });
});

const statistics = async (page) => ({
  player: await game.text(page, 'player-score'),
  cpu: await game.text(page, 'cpu-score'),
  winner: await game.text(page, 'winner'),
  time: await game.text(page, 'time-spent'),
});
const watching = (page) => page.evaluate(() => window.korvane.module._korvane_watching() === 1);
const replayText = (link) => inflateRawSync(Buffer.from(link.split('#watch=')[1], 'base64url'))
  .toString('utf8');

// Opens the link in a fresh page and watches its match to the end; the statistics it showed.
async function watchLink(link, { pace = 1 } = {}) {
  const { page, errors } = await newPage(browser, { clock: true });
  await page.goto(link);
  await page.waitForSelector('body[data-ready="true"]');
  await holdClock(page);
  await runClockUntil(page, () => game.running(page), { stepMs: 100 });
  assert.equal(await watching(page), true);
  // The fragment is taken out of the address: a reload does not watch the match again.
  assert.equal(new URL(page.url()).hash, '');
  if (pace !== 1) {
    await page.keyboard.press(String(pace));
    const checked = await page.evaluate((name) => window.korvane.menus.bar.itemOf(name)
      .getAttribute('aria-checked'), `pace.${pace}`);
    assert.equal(checked, 'true');
  }
  await runClockUntil(page, async () => !(await game.running(page)), { stepMs: 5000 });
  const shown = await statistics(page);
  await page.close();
  assert.deepEqual(errors, []);
  return shown;
}

test('a link made from the page\'s last match watches it to the same end, here and in korvane-sim', async () => {
  const { page, errors } = await newPage(browser, { clock: true });
  await openWithSettings(page, browser, '?seed=23', '#TRUE#,20,4000,2\r\n');
  await holdClock(page);
  await loadSettings(page);
  await page.keyboard.press('Enter');
  // Away from the serve with a smash charged: the computer scores.
  await page.keyboard.down('ArrowRight');
  await page.keyboard.down('Space');
  await page.clock.runFor(900);
  await page.keyboard.up('Space');
  await runClockUntil(page, async () => !(await game.running(page)));
  await page.keyboard.up('ArrowRight');
  const played = await statistics(page);

  await page.getByRole('menuitem', { name: 'Records', exact: true }).click();
  await page.getByRole('menuitem', { name: 'Copy a link to the last match', exact: true }).click();
  await page.waitForSelector('#notice:not([hidden])');
  assert.match(await game.text(page, 'notice'), /A link to the last match is copied/);
  const link = await page.evaluate(() => navigator.clipboard.readText());
  assert.ok(link.startsWith(`${browser.url}#watch=`), link);
  assert.ok(link.length <= 4096, String(link.length));
  await page.close();
  assert.deepEqual(errors, []);

  assert.deepEqual(await watchLink(link), played);
  // The page's generator, kept as its seed and the draws it made before the match, gives the
  // desktop's build the same match.
  const text = replayText(link);
  assert.match(text, /^generator mt19937_64 seed \d+ drawn [1-9]\d*$/m);
  const file = join(folder, 'page.kvreplay');
  await writeFile(file, text);
  const replayed = spawnSync(sim, ['--replay', file], { encoding: 'utf8' });
  assert.equal(replayed.status, 0, replayed.stdout + replayed.stderr);
});

test('a link made by korvane-sim watches the desktop\'s match to the same end, at its pace', async () => {
  const file = join(folder, 'desktop.kvreplay');
  const summary = execFileSync(sim, ['--seed', '7', '--score-limit', '30', '--keys', keys,
    '--record', file], { encoding: 'utf8' });
  const [, player, cpu, winner] = summary.match(/scores P(\d+) C(\d+), winner (\w+|-)/);
  const link = execFileSync(sim, ['--link', file, browser.url], { encoding: 'utf8' }).trim();
  assert.equal(replayText(link), execFileSync('cat', [file], { encoding: 'utf8' }));

  const shown = await watchLink(link, { pace: 4 });
  assert.equal(shown.player, `Score: ${player}`);
  assert.equal(shown.cpu, `Score: ${cpu}`);
  assert.equal(shown.winner, { Computer: 'Computer', Player: 'Player' }[winner] ?? '-');
});

test('a link pasted into the address of an open page plays once the match being played ends', async () => {
  const file = join(folder, 'short.kvreplay');
  execFileSync(sim, ['--seed', '3', '--score-limit', '10', '--keys', keys, '--record', file]);
  const link = execFileSync(sim, ['--link', file, browser.url], { encoding: 'utf8' }).trim();
  const { page, errors } = await newPage(browser, { clock: true });
  await openGame(page, browser, '?seed=4');
  await holdClock(page);
  await page.keyboard.press('Enter');
  await page.clock.runFor(500);
  await page.evaluate((hash) => { window.location.hash = hash; }, link.slice(link.indexOf('#')));
  await page.waitForSelector('#notice:not([hidden])');
  assert.match(await game.text(page, 'notice'), /The match link plays when this match ends/);
  assert.equal(await watching(page), false);
  await page.keyboard.press('F4');  // Stop
  await runClockUntil(page, () => watching(page), { stepMs: 100 });
  await runClockUntil(page, async () => !(await game.running(page)), { stepMs: 5000 });
  assert.equal(await watching(page), false);
  assert.deepEqual(errors, []);
});

test('a cut or changed link gives the replay reader\'s message and the title screen', async () => {
  const file = join(folder, 'damaged.kvreplay');
  execFileSync(sim, ['--seed', '5', '--score-limit', '20', '--keys', keys, '--record', file]);
  const link = execFileSync(sim, ['--link', file, browser.url], { encoding: 'utf8' }).trim();
  const changedAt = link.length - 25;
  const cases = [
    { name: 'cut short', link: link.slice(0, -12),
      lines: ['This match link cannot be watched:',
        /^the link is damaged or cut short: its replay does not unpack whole: the file is truncated/] },
    { name: 'a character changed', link: link.slice(0, changedAt) +
        (link[changedAt] === 'Q' ? 'R' : 'Q') + link.slice(changedAt + 1),
    lines: ['This match link cannot be watched:', /damaged|line \d+|differ/] },
    { name: 'a character no link has', link: `${link.slice(0, -4)}%21AB`,
      lines: ['This match link cannot be watched:',
        'the link is damaged: it has characters a match link never has'] },
    { name: 'nothing after the fragment', link: `${browser.url}#watch=`, lines: [
      'This match link cannot be watched:', 'the link holds no match after \'#watch=\''] },
  ];
  for (const c of cases) {
    const { page, errors } = await newPage(browser);
    await page.goto(c.link);
    await page.waitForSelector('body[data-ready="true"]');
    const box = page.getByRole('dialog', { name: 'Replay' });
    await box.waitFor();
    const lines = await box.locator('#message-lines p').allTextContents();
    assert.equal(lines.length, c.lines.length, `${c.name}: ${lines}`);
    c.lines.forEach((line, at) => {
      if (line instanceof RegExp) assert.match(lines[at], line, c.name);
      else assert.equal(lines[at], line, c.name);
    });
    await box.getByRole('button', { name: 'OK' }).click();
    assert.equal(await page.locator('#title-screen').isVisible(), true, c.name);
    assert.equal(await game.running(page), false, c.name);
    await page.close();
    assert.deepEqual(errors, [], c.name);
  }
});
