// axe-core's accessibility rules find nothing serious or critical on the page, in a desktop window
// and on a phone held upright: the title screen, a match with its touch controls, every menu, the
// statistics, the records window with a match in it, and the manual.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { holdClock, menuNames, runClockUntil } from './harness.mjs';
import { openOn, seriousViolations, startPhones } from './phone.mjs';

let browsers;
before(async () => { browsers = await startPhones(); });
after(async () => { await browsers?.close(); });

const screens = [
  { name: 'a desktop window', open: () => browsers.desktop({ width: 800, height: 640 }) },
  { name: 'a phone held upright', open: () => browsers.phone({ width: 390, height: 844 }) },
];

for (const screen of screens) {
  test(`${screen.name}: no serious or critical violation`, async () => {
    const context = await screen.open();
    await context.addInitScript(() => localStorage.setItem('korvane/Game.cfg', '#TRUE#,1,4000,0\r\n'));
    const { page, errors } = await openOn(context, browsers.url, { clock: true, query: '?seed=97' });
    await holdClock(page);
    const found = {};
    // axe yields to the page between its rules by timers: the page's clock runs meanwhile.
    const check = async (what) => {
      await page.clock.resume();
      found[what] = await seriousViolations(page);
      await holdClock(page);
    };
    const menu = (name) => page.getByRole('menuitem', { name, exact: true });

    await check('the title screen');
    await page.getByRole('button', { name: 'Load settings' }).click();
    await page.getByRole('button', { name: 'Play!' }).click();
    await page.clock.runFor(300);
    await check('a match');
    await page.keyboard.down('ArrowLeft');
    await runClockUntil(page, async () => !(await page.evaluate(() =>
      window.korvane.module._korvane_running())), { stepMs: 500 });
    await page.keyboard.up('ArrowLeft');
    await check('the statistics');
    for (const name of await menuNames(page)) {
      await menu(name).click();
      await check(`the ${name} menu`);
      await menu(name).click();
    }
    await menu('Records').click();
    await menu('History and personal bests...').click();
    await check('the records window');
    await page.keyboard.press('Escape');
    await menu('Help').click();
    await menu('View manual').click();
    await page.clock.runFor(100);
    await check('the manual');
    await page.keyboard.press('Escape');

    assert.deepEqual(Object.entries(found).filter(([, violations]) => violations.length > 0), []);
    assert.deepEqual(errors, []);
    await context.close();
  });
}
