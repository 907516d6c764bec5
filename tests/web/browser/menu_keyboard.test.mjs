// The menu bar by the keyboard, as a desktop menu bar: a menu opens with the focus on its first
// item even when that is disabled, so Enter never reaches Quit by accident; Up and Down move
// through every item, Left and Right open and close submenus and move between the bar's menus,
// Enter chooses, and Escape closes a submenu, then the menu, giving the focus back where it was
// and showing it there.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { game, holdClock, newPage, openGame, startBrowser } from './harness.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

// The element with the focus: its name (aria-label, else its id), and whether the focus is shown.
const focused = (page) => page.evaluate(() => {
  const active = document.activeElement;
  const style = getComputedStyle(active);
  return {
    name: active.getAttribute('aria-label') ?? active.id,
    shown: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0,
  };
});
const openMenus = (page) => page.evaluate(() => [...document.querySelectorAll(
  '#menu-bar [role="menu"]:not([hidden])')].map((menu) => menu.getAttribute('aria-label')));

test('between matches the keyboard walks the menus and never quits by accident', async () => {
  const { page, errors } = await newPage(browser);
  await openGame(page, browser);
  await page.getByRole('button', { name: 'Play!' }).focus();
  // Each step: keys pressed, then the item with the focus and the menus open.
  const steps = [
    { keys: ['Alt+g'], focus: 'Stop', open: ['Game'] },
    { keys: ['Enter'], focus: 'Stop', open: ['Game'] },  // disabled: nothing happens
    { keys: ['ArrowDown'], focus: 'Pause', open: ['Game'] },
    { keys: ['ArrowDown'], focus: 'Quit', open: ['Game'] },
    { keys: ['ArrowDown'], focus: 'Stop', open: ['Game'] },  // round the end
    { keys: ['ArrowUp'], focus: 'Quit', open: ['Game'] },
    { keys: ['ArrowRight'], focus: 'Speed', open: ['Options'] },
    { keys: ['ArrowRight'], focus: '1 (Slow)', open: ['Options', 'Speed'] },
    { keys: ['ArrowLeft'], focus: 'Speed', open: ['Options'] },
    { keys: ['ArrowDown', 'ArrowRight'], focus: '0 (Mute)', open: ['Options', 'Music volume'] },
    { keys: ['Escape'], focus: 'Music volume', open: ['Options'] },
    { keys: ['ArrowLeft'], focus: 'Stop', open: ['Game'] },
    { keys: ['ArrowRight', 'ArrowRight'], focus: '1 (Slow)', open: ['Options', 'Speed'] },
    { keys: ['ArrowRight'], focus: 'Random song', open: [] },  // a command of the bar
    { keys: ['ArrowRight'], focus: 'Help', open: [] },  // from a title, along the bar
    { keys: ['ArrowDown'], focus: 'About...', open: ['Help'] },
    { keys: ['Escape'], focus: 'Play!', open: [] },
  ];
  for (const { keys, focus, open } of steps) {
    for (const key of keys) await page.keyboard.press(key);
    const now = await focused(page);
    assert.equal(now.name, focus, keys.join(' '));
    assert.deepEqual(await openMenus(page), open, keys.join(' '));
  }
  assert.equal((await focused(page)).shown, true, 'the focus is shown back on Play!');
  // Alt+G, Enter, Enter: still playing.
  await page.keyboard.press('Alt+g');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Enter');
  assert.equal(await page.locator('#closed').isVisible(), false, 'the game is still open');
  await page.keyboard.press('Escape');
  assert.deepEqual(errors, []);
});

test('during a match a menu gives the focus back to the court, shown, and Enter chooses', async () => {
  const { page, errors } = await newPage(browser, { clock: true });
  await openGame(page, browser, '?seed=99');
  await holdClock(page);
  await page.keyboard.press('Enter');
  await page.clock.runFor(200);
  assert.equal(await game.running(page), true);
  assert.equal((await focused(page)).name, 'Court');

  await page.keyboard.press('Alt+g');
  assert.equal((await focused(page)).name, 'Stop', 'enabled now, and first');
  await page.keyboard.press('Escape');
  const back = await focused(page);
  assert.deepEqual(back, { name: 'Court', shown: true });
  await page.clock.runFor(100);
  assert.equal(await game.running(page), true);

  await page.keyboard.press('Alt+o');
  await page.keyboard.press('ArrowRight');  // Speed's submenu
  for (let i = 0; i < 7; ++i) await page.keyboard.press('ArrowDown');
  assert.equal((await focused(page)).name, '8');
  await page.keyboard.press('Enter');
  assert.deepEqual(await openMenus(page), []);
  assert.equal((await focused(page)).name, 'Court');
  assert.equal(await page.getByRole('menuitemradio', { name: '8', exact: true, includeHidden: true })
    .getAttribute('aria-checked'), 'true');
  await page.keyboard.press('Alt+g');
  await page.keyboard.press('Enter');  // Stop
  await page.clock.runFor(300);
  assert.equal(await game.running(page), false);
  assert.deepEqual(errors, []);
});
