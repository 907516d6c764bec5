// The title screen as the window's: the panel's controls and the menus found by their names, with
// their access keys and shortcuts; the banner's ball moves; the options and a saved setting
// survive a reload; a box of the Help menu holds the title ball until OK.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { holdClock, newPage, openGame, startBrowser } from './harness.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

const bannerPixels = (page) => page.evaluate(() => Array.from(
  document.getElementById('banner').getContext('2d').getImageData(0, 0, 620, 148).data).join());

// Opens a menu of the bar and chooses the item at `path` ("Speed", "8").
async function choose(page, menu, ...path) {
  await page.getByRole('menuitem', { name: menu, exact: true }).click();
  for (const name of path) {
    await page.getByRole('menuitem', { name, exact: true }).or(
      page.getByRole('menuitemradio', { name, exact: true })).or(
      page.getByRole('menuitemcheckbox', { name, exact: true })).first().click();
  }
}

test('the title screen shows every control by its name, and its banner ball moves', async () => {
  const { page, errors } = await newPage(browser, { clock: true });
  await openGame(page, browser, '?seed=21');
  await holdClock(page);
  const buttons = [['Play!', 'Alt+P'], ['Save settings', 'Alt+S'], ['Load settings', 'Alt+L'],
    ['Default settings', 'Alt+D']];
  for (const [name, keys] of buttons) {
    const button = page.getByRole('button', { name, exact: true });
    assert.equal(await button.isVisible(), true, name);
    assert.equal(await button.getAttribute('aria-keyshortcuts'), keys, name);
  }
  assert.equal(await page.evaluate(() => document.activeElement.id), 'play');
  const radios = [['Score game, score limit:', true], ['Loop game, loop limit (game loops):', false],
    ['0 (no progressive scoring)', true], ['1', false], ['2', false], ['3', false]];
  for (const [name, checked] of radios) {
    assert.equal(await page.getByRole('radio', { name, exact: true }).isChecked(), checked, name);
  }
  assert.equal(await page.getByRole('slider', { name: 'Score limit' }).inputValue(), '150');
  assert.equal(await page.getByRole('slider', { name: 'Loop limit' }).inputValue(), '4000');
  for (const text of ['Start new game:', 'Game type:', 'Progressive scoring system:',
    'End game statistics:', 'Winner:', 'Player:', 'Computer:', 'Time spent:']) {
    assert.equal(await page.getByText(text, { exact: true }).count(), 1, text);
  }
  const bar = await page.getByRole('menubar').locator('.menu-title').evaluateAll(
    (items) => items.map((item) => [item.getAttribute('aria-label'), item.dataset.accessKey]));
  assert.deepEqual(bar, [['Game', 'g'], ['Options', 'o'], ['Random song', 'r'], ['Help', 'h'],
    ['View', 'v'], ['Records', 'c'], ['Versus', 'e'], ['Tour', 't']]);

  // The Game menu between matches; Alt+G opens it, Escape closes it.
  await page.keyboard.press('Alt+g');
  const stop = page.getByRole('menuitem', { name: 'Stop', exact: true });
  assert.equal(await stop.isVisible(), true);
  assert.equal(await stop.isDisabled(), true);
  assert.equal(await stop.getAttribute('aria-keyshortcuts'), 'S F4');
  assert.equal(await page.getByRole('menuitemcheckbox', { name: 'Pause' }).isDisabled(), true);
  assert.equal(await page.getByRole('menuitem', { name: 'Quit' }).isEnabled(), true);
  await page.keyboard.press('Escape');
  assert.equal(await stop.isVisible(), false);
  // The options as the menu checks them: the defaults.
  await choose(page, 'Options', 'Speed');
  assert.equal(await page.getByRole('menuitemradio', { name: '5 (Default)' }).first()
    .getAttribute('aria-checked'), 'true');
  await page.keyboard.press('Escape');

  const first = await bannerPixels(page);
  await page.clock.runFor(1000);
  assert.notEqual(await bannerPixels(page), first, 'the title ball moves over the banner');
  assert.deepEqual(errors, []);
});

test('the options and a saved setting survive a reload', async () => {
  const { page, errors } = await newPage(browser, { clock: true });
  await openGame(page, browser, '?seed=22');
  await holdClock(page);
  await choose(page, 'Options', 'Speed', '8');
  await choose(page, 'Options', 'Hard CPU');
  await page.getByRole('radio', { name: 'Loop game, loop limit (game loops):' }).check();
  await page.getByRole('slider', { name: 'Loop limit' }).fill('900');
  await page.getByRole('radio', { name: '2', exact: true }).check();
  await page.getByRole('button', { name: 'Save settings' }).click();

  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  await choose(page, 'Options', 'Speed');
  assert.equal(await page.getByRole('menuitemradio', { name: '8', exact: true }).first()
    .getAttribute('aria-checked'), 'true');
  await page.keyboard.press('Escape');
  await page.getByRole('menuitem', { name: 'Options', exact: true }).click();
  assert.equal(await page.getByRole('menuitemcheckbox', { name: 'Hard CPU' }).getAttribute('aria-checked'),
               'true');
  await page.keyboard.press('Escape');
  // The panel starts as the window's does; Load settings brings the saved ones back.
  assert.equal(await page.getByRole('slider', { name: 'Loop limit' }).inputValue(), '4000');
  await page.keyboard.press('Alt+l');
  assert.equal(await page.getByRole('radio', { name: 'Loop game, loop limit (game loops):' }).isChecked(),
               true);
  assert.equal(await page.getByRole('slider', { name: 'Loop limit' }).inputValue(), '900');
  assert.equal(await page.locator('#loop-limit-label').textContent(), '900');
  assert.equal(await page.getByRole('radio', { name: '2', exact: true }).isChecked(), true);
  await page.getByRole('button', { name: 'Default settings' }).click();
  assert.equal(await page.getByRole('slider', { name: 'Loop limit' }).inputValue(), '4000');
  assert.deepEqual(errors, []);
});

test('a box of the Help menu holds the title ball until it is closed', async () => {
  const { page, errors } = await newPage(browser, { clock: true });
  await openGame(page, browser, '?seed=23');
  await holdClock(page);
  await choose(page, 'Help', 'About...');
  const dialog = page.getByRole('dialog', { name: 'About Korvane 1.1' });
  assert.equal(await dialog.isVisible(), true);
  await page.clock.runFor(300);
  const held = await bannerPixels(page);
  await page.clock.runFor(1000);
  assert.equal(await bannerPixels(page), held, 'the title ball waits for the box');
  await dialog.getByRole('button', { name: 'OK' }).click();
  await page.clock.runFor(1000);
  assert.notEqual(await bannerPixels(page), held);
  assert.deepEqual(errors, []);
});
