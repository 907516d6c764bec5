// The page on a phone held either way, in a phone's browser: the title screen, a match with its
// touch controls, every menu and submenu opened, the message box, the records window and the
// manual all stay inside the visible viewport with nothing cut off, in type of 12 CSS pixels or
// more and controls of 24 or more; the court fills the width upright and the height sideways,
// sharp where whole device pixels fill most of that. A desktop window at a fractional device-pixel
// ratio gets a court that fills its room.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { menuNames, runClockUntil } from './harness.mjs';
import { fingers, measureScreen, openOn, phones, startPhones } from './phone.mjs';

let phonesBrowser;
before(async () => { phonesBrowser = await startPhones(); });
after(async () => { await phonesBrowser?.close(); });

const smallestType = 12;
const smallestControl = 24;

// The screen as it stands fits the phone: nothing outside or cut off, type and controls large
// enough.
async function assertFits(page, what) {
  const { faults, smallestType: type, smallestControl: control } = await measureScreen(page);
  assert.deepEqual(faults, [], `${what}: everything on the screen`);
  assert.ok(type.size >= smallestType, `${what}: type of ${type.size} px (${type.what})`);
  assert.ok(control.size >= smallestControl, `${what}: a control of ${control.size} px (${control.what})`);
}

// The court, and the room between the menu bar and the status bar.
const courtBox = (page) => page.evaluate(() => {
  const box = document.getElementById('court').getBoundingClientRect();
  const screen = document.documentElement;
  const room = screen.clientHeight - document.getElementById('menu-bar').offsetHeight -
      document.getElementById('status-bar').offsetHeight;
  return { width: box.width, height: box.height, room, screenWidth: screen.clientWidth };
});

// Opens a menu of the bar, or an item of the open menu, with a finger.
const menuItem = (page, name) => page.getByRole('menuitem', { name, exact: true });

for (const phone of phones) {
  test(`a phone ${phone.name}: everything fits, is readable and can be touched`, async () => {
    const context = await phonesBrowser.phone(phone);
    await context.addInitScript(() => localStorage.setItem('korvane/Game.cfg', '#TRUE#,1,4000,0\r\n'));
    const { page, errors } = await openOn(context, phonesBrowser.url, { clock: true, query: '?seed=61' });
    const touch = await fingers(page);
    await assertFits(page, 'the title screen');
    assert.equal(await page.evaluate(() => {
      const title = document.getElementById('title-screen');
      return title.scrollHeight <= title.clientHeight;
    }), true, 'the title screen needs no scrolling');

    // A match of one point, played and stopped by touch: the court and the touch controls.
    await touch.tap(page.getByRole('button', { name: 'Load settings' }));
    await touch.tap(page.getByRole('button', { name: 'Play!' }));
    await page.keyboard.down('ArrowLeft');  // away from the serve: the point comes soon
    await page.clock.runFor(200);
    await assertFits(page, 'a match');
    const court = await courtBox(page);
    if (phone.width < phone.height) {
      assert.ok(Math.abs(court.width - court.screenWidth) <= 0.5, `the court fills the width: ${court.width}`);
    } else {
      assert.ok(court.height >= 0.8 * court.room, `the court fills the height: ${court.height}`);
      assert.equal(court.height * 3 % 480, 0, `whole device pixels per court pixel: ${court.height}`);
    }
    assert.equal(await page.getByRole('button', { name: 'Smash' }).isVisible(), true);
    await runClockUntil(page, async () => !(await page.evaluate(() =>
      window.korvane.module._korvane_running())), { stepMs: 500, limitMs: 120000 });
    await page.keyboard.up('ArrowLeft');
    await assertFits(page, 'the statistics');

    for (const menu of await menuNames(page)) {
      await touch.tap(menuItem(page, menu));
      await assertFits(page, `the ${menu} menu`);
      if (menu === 'Options') {
        for (const submenu of ['Speed', 'Music volume']) {
          await touch.tap(menuItem(page, submenu));
          await assertFits(page, `the ${submenu} submenu`);
        }
      }
      await touch.tap(menuItem(page, menu));  // closes it
    }

    await touch.tap(menuItem(page, 'Help'));
    await touch.tap(menuItem(page, 'About...'));
    await assertFits(page, 'the About box');
    await touch.tap(page.getByRole('button', { name: 'OK' }));
    await touch.tap(menuItem(page, 'Records'));
    await touch.tap(menuItem(page, 'History and personal bests...'));
    const records = page.getByRole('dialog', { name: 'Korvane records' });
    assert.equal(await records.locator('#recent tbody tr').count(), 1);
    await assertFits(page, 'the records window');
    await touch.tap(records.getByRole('button', { name: 'Close' }));
    await touch.tap(menuItem(page, 'Help'));
    await touch.tap(menuItem(page, 'View manual'));
    await page.clock.runFor(100);
    await assertFits(page, 'the manual');
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('a desktop window at 1.25 device pixels per CSS pixel gets a court that fills its room', async () => {
  const context = await phonesBrowser.desktop({ width: 1280, height: 720 }, 1.25);
  const { page, errors } = await openOn(context, phonesBrowser.url);
  const court = await courtBox(page);
  // Whole device pixels would give 512 x 384, not most of the room: the court is fitted to it.
  assert.ok(court.height >= 0.95 * court.room && court.height <= court.room + 0.5,
            `${court.width} x ${court.height} in a room ${court.room} high`);
  assert.ok(Math.abs(court.width - court.height * 4 / 3) < 0.1, `${court.width} x ${court.height}`);
  assert.deepEqual(errors, []);
  await context.close();
});
