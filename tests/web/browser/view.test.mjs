// The court on the page: sharp at a whole number of pixels per court pixel, centred on black, or
// fitted to the room; full screen on F11; the paused court is the court picture pixel for pixel.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { holdClock, newPage, openGame, startBrowser } from './harness.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

const courtBox = (page) => page.evaluate(() => {
  const box = document.getElementById('court').getBoundingClientRect();
  return { left: box.left, width: box.width, height: box.height, room: window.innerWidth };
});

test('the court takes the largest whole scale that fits, centred', async () => {
  const { page, errors } = await newPage(browser);
  const cases = [
    { viewport: { width: 800, height: 640 }, width: 640 },
    { viewport: { width: 1400, height: 1100 }, width: 1280 },
    { viewport: { width: 2100, height: 1600 }, width: 1920 },
    { viewport: { width: 500, height: 700 }, width: 500 },  // smaller than the court: it fits
  ];
  await openGame(page, browser);
  for (const { viewport, width } of cases) {
    await page.setViewportSize(viewport);
    await page.waitForFunction((expected) =>
      document.getElementById('court').getBoundingClientRect().width === expected, width);
    const box = await courtBox(page);
    assert.equal(box.height, width * 3 / 4, JSON.stringify(viewport));
    assert.ok(Math.abs(box.left + box.width / 2 - box.room / 2) <= 1, `centred in ${viewport.width}`);
  }
  // Fit: any size that fits, beyond the last whole step.
  await page.setViewportSize({ width: 1400, height: 1100 });
  await page.evaluate(() => window.korvane.canvas.setFit(true));
  const fitted = await courtBox(page);
  assert.ok(fitted.width > 1280 && fitted.width <= 1400, `fitted to ${fitted.width}`);
  await page.evaluate(() => window.korvane.canvas.setFit(false));
  assert.equal(await page.evaluate(() => getComputedStyle(document.body).backgroundColor), 'rgb(0, 0, 0)');
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('court')).imageRendering),
               'pixelated');
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement?.id === 'stage');
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement === null);
  assert.deepEqual(errors, []);
});

test('the paused court is the court picture, with the pause banner', async () => {
  const { page, errors } = await newPage(browser, { clock: true });
  await openGame(page, browser, '?seed=4');
  await holdClock(page);
  await page.keyboard.press('Enter');
  await page.clock.runFor(500);
  await page.keyboard.press('F1');
  await page.clock.runFor(100);
  const shown = Buffer.from(await page.evaluate(() => Array.from(
    document.getElementById('court').getContext('2d').getImageData(0, 0, 640, 480).data)));
  const picture = execFileSync('convert', [join(process.env.KORVANE_ASSETS, 'Court.gif'), 'rgba:-'],
                               { maxBuffer: 4 << 20 });
  assert.equal(shown.length, picture.length);
  // The banner covers 320 x 64 pixels at (160, 208); everything else is the court picture.
  let differing = 0;
  let bannerDiffers = false;
  for (let y = 0; y < 480; ++y) {
    for (let x = 0; x < 640; ++x) {
      const at = (y * 640 + x) * 4;
      const same = shown.subarray(at, at + 3).equals(picture.subarray(at, at + 3));
      const inBanner = x >= 160 && x < 480 && y >= 208 && y < 272;
      if (!inBanner && !same) ++differing;
      if (inBanner && !same) bannerDiffers = true;
    }
  }
  assert.equal(differing, 0);
  assert.ok(bannerDiffers, 'the pause banner is shown');
  assert.deepEqual(errors, []);
});

test('the view\'s choice is kept over a reload', async () => {
  const { page, errors } = await newPage(browser);
  await page.setViewportSize({ width: 800, height: 640 });
  await openGame(page, browser);
  const fit = page.getByRole('menuitemradio', { name: 'Scale to fit', exact: true, includeHidden: true });
  await page.getByRole('menuitem', { name: 'View', exact: true }).click();
  await fit.click();
  const fitted = (await courtBox(page)).width;
  assert.ok(fitted > 640, `fitted to ${fitted}`);
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  assert.equal(await fit.getAttribute('aria-checked'), 'true');
  assert.equal((await courtBox(page)).width, fitted);
  await page.getByRole('menuitem', { name: 'View', exact: true }).click();
  await page.getByRole('menuitemradio', { name: 'Whole-number scaling (sharpest)', exact: true }).click();
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  assert.equal((await courtBox(page)).width, 640);
  assert.deepEqual(errors, []);
});
