// Steering with the mouse and by touch: a resting mouse never steers a keyboard player; a mouse
// that moves takes the paddle (the cursor hidden, no context menu), the wheel narrows it, and an
// arrow key takes it back; on a phone's screen, portrait and landscape, the court and the panel
// fit, and a match is started, steered, charged with a second finger and stopped by touch.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { game, holdClock, newPage, openGame, runClockUntil, startBrowser } from './harness.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

const player = (page, field) => page.evaluate((at) => window.korvane.module._korvane_player(at), field);
const Field = { x: 0, y: 1, width: 2, smashCharge: 3 };
const court = (page) => page.evaluate(() => {
  const box = document.getElementById('court').getBoundingClientRect();
  return { left: box.left, top: box.top, width: box.width, height: box.height };
});
// A point of the court, in court pixels, on the page.
const onPage = (box, x, y) => ({ x: box.left + x * box.width / 640, y: box.top + y * box.height / 480 });

test('the mouse steers once it moves, and gives way to the keys', async () => {
  const { page, errors } = await newPage(browser, { clock: true });
  await openGame(page, browser, '?seed=31');
  await holdClock(page);
  const box = await court(page);
  const left = onPage(box, 60, 240);
  await page.mouse.move(left.x, left.y);  // resting over the court as the match starts
  await page.keyboard.press('Enter');
  await page.clock.runFor(100);
  const start = await player(page, Field.x);
  await page.keyboard.down('ArrowRight');
  await page.clock.runFor(600);
  await page.keyboard.up('ArrowRight');
  const right = await player(page, Field.x);
  assert.ok(right > start, `the keys steer (${start} -> ${right})`);

  await page.mouse.move(left.x + 5, left.y);
  await page.clock.runFor(3000);
  assert.ok(await player(page, Field.x) < right - 100, 'the moving mouse takes the paddle');
  assert.equal(await page.locator('#court').evaluate((canvas) => canvas.style.cursor), 'none');
  const width = await player(page, Field.width);
  await page.mouse.wheel(0, -300);  // three notches away from the player: narrower
  await page.clock.runFor(300);
  assert.ok(await player(page, Field.width) < width, 'the wheel narrows the paddle');

  await page.evaluate(() => window.addEventListener('contextmenu', (event) => {
    window.contextMenuPrevented = event.defaultPrevented;
  }));
  await page.mouse.click(left.x, left.y, { button: 'right' });
  assert.equal(await page.evaluate(() => window.contextMenuPrevented), true);

  await page.keyboard.down('ArrowRight');
  await page.clock.runFor(100);
  await page.keyboard.up('ArrowRight');
  assert.equal(await page.locator('#court').evaluate((canvas) => canvas.style.cursor), '');
  // Stop ends the match at its next pass, or after the point's 300-ms flash if a point was just
  // scored (where the rally stands by now depends on when the wheel's events came in).
  await page.keyboard.press('F4');
  await runClockUntil(page, async () => !(await game.running(page)), { stepMs: 100, limitMs: 1000 });
  assert.deepEqual(errors, []);
});

// Touches through the DevTools protocol, as a touch screen gives them.
async function touches(page) {
  const session = await page.context().newCDPSession(page);
  await session.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  const send = (type, points) => session.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id })),
  });
  return {
    down: (...points) => send('touchStart', points),
    move: (...points) => send('touchMove', points),
    up: () => send('touchEnd', []),
    async tap(locator) {
      const target = await locator.boundingBox();
      await send('touchStart', [[target.x + target.width / 2, target.y + target.height / 2]]);
      await send('touchEnd', []);
    },
  };
}

test('a phone\'s screen fits the court and the panel, and a match plays by touch', async () => {
  const { page, errors } = await newPage(browser, { clock: true });
  await page.setViewportSize({ width: 844, height: 390 });
  await openGame(page, browser, '?seed=32');
  const play = page.getByRole('button', { name: 'Play!' });
  const fits = async () => {
    const box = await play.boundingBox();
    const viewport = page.viewportSize();
    return box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width &&
        box.y + box.height <= viewport.height;
  };
  assert.equal(await fits(), true, 'landscape: Play! on the screen');
  const landscape = await court(page);
  assert.ok(landscape.height <= 390 && landscape.width <= 844);
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForFunction(() => document.getElementById('court').getBoundingClientRect().width === 390);
  assert.equal(await fits(), true, 'portrait: Play! on the screen');

  await holdClock(page);
  const touch = await touches(page);
  await touch.tap(play);
  await page.clock.runFor(100);
  assert.equal(await game.running(page), true, 'Play! tapped');
  const box = await court(page);
  const start = await player(page, Field.x);
  const right = onPage(box, 600, 240);
  await touch.down([right.x, right.y]);
  await page.clock.runFor(1500);
  assert.ok(await player(page, Field.x) > start, 'the finger steers');
  const second = onPage(box, 100, 400);
  await touch.down([right.x, right.y], [second.x, second.y]);
  await page.clock.runFor(200);
  assert.ok(await player(page, Field.smashCharge) > 0, 'a second finger charges the smash');
  await touch.up();

  await touch.tap(page.getByRole('menuitem', { name: 'Game', exact: true }));
  await touch.tap(page.getByRole('menuitem', { name: 'Stop', exact: true }));
  await runClockUntil(page, async () => !(await game.running(page)), { stepMs: 100, limitMs: 2000 });
  assert.equal(await page.locator('#statistics').isVisible(), true);
  assert.equal(await page.locator('#statistics-cover').isVisible(), false);
  assert.deepEqual(errors, []);
});
