// The page on phones for the browser tests: real mobile contexts (a phone's browser: isMobile,
// touch, three device pixels per CSS pixel) in one Chromium, fingers through the DevTools protocol,
// what a screen shows measured (anything outside the visible viewport or cut off, the smallest
// type, the smallest control), and axe-core's accessibility rules run inside the page.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { chromium } from 'playwright-core';
import { serveSite } from '../../../scripts/serve_site.mjs';

const site = process.env.KORVANE_SITE;
const executablePath = process.env.KORVANE_CHROMIUM ?? '/usr/bin/chromium';
const require = createRequire(import.meta.url);

// The phones: held upright, and one held sideways.
export const phones = [
  { name: 'portrait 390 x 844', width: 390, height: 844 },
  { name: 'portrait 360 x 780', width: 360, height: 780 },
  { name: 'portrait 412 x 915', width: 412, height: 915 },
  { name: 'landscape 844 x 390', width: 844, height: 390 },
];

// Starts the server and one browser; `phone(size)` opens a fresh mobile context of that size
// (its own storage), `close()` ends everything.
export async function startPhones() {
  const server = await serveSite(site, { base: '/korvane/' });
  const browser = await chromium.launch({
    executablePath, headless: true, args: ['--headless', '--no-sandbox', '--disable-gpu'],
  });
  return {
    url: server.url,
    phone: ({ width, height }, scale = 3) => browser.newContext({
      viewport: { width, height }, isMobile: true, hasTouch: true, deviceScaleFactor: scale,
    }),
    desktop: ({ width, height }, scale = 1) => browser.newContext({
      viewport: { width, height }, deviceScaleFactor: scale,
    }),
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

// A page of `context` with the site open and the game running; console errors collected.
export async function openOn(context, url, { clock = false, query = '' } = {}) {
  const page = await context.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  if (clock) await page.clock.install();
  await page.goto(url + query);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
  return { page, errors };
}

// Fingers on the screen, as a touch screen gives them: each a list of [x, y] points by finger.
export async function fingers(page) {
  const session = await page.context().newCDPSession(page);
  const send = (type, points) => session.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y, id]) => ({ x, y, id })),
  });
  const centre = async (locator) => {
    await locator.scrollIntoViewIfNeeded();
    const box = await locator.boundingBox();
    return [box.x + box.width / 2, box.y + box.height / 2];
  };
  return {
    // Points are [x, y, finger]; every finger down is listed in each call, as touch screens do,
    // and `up()` lifts them all.
    down: (...points) => send('touchStart', points),
    move: (...points) => send('touchMove', points),
    up: () => send('touchEnd', []),
    centre,
    async tap(locator) {
      const [x, y] = await centre(locator);
      await send('touchStart', [[x, y, 0]]);
      await send('touchEnd', []);
    },
  };
}

// What the screen shows now, measured in the page: every element drawn outside the visible
// viewport or cut off by a box that does not scroll (or scrolls sideways), a button too narrow for
// its text, text cut off by its own box, the smallest type of any text shown, and the smallest
// control.
export function measureScreen(page) {
  return page.evaluate(() => {
    const root = document.documentElement;
    const view = { right: root.clientWidth, bottom: root.clientHeight };
    const slack = 0.5;
    // Drawn on the screen: not hidden, and not inside a box of one pixel that hides what is only
    // for screen readers.
    const shown = (element) => {
      const style = getComputedStyle(element);
      if (style.visibility === 'hidden' || style.display === 'contents') return false;
      const box = element.getBoundingClientRect();
      if (!(box.width > 0 && box.height > 0 && element.checkVisibility({ opacityProperty: true }))) {
        return false;
      }
      for (let at = element; at !== null; at = at.parentElement) {
        const edge = at.getBoundingClientRect();
        if (edge.width <= 1 && edge.height <= 1 && getComputedStyle(at).overflow !== 'visible') {
          return false;
        }
      }
      return true;
    };
    const name = (element) => element.id ? `#${element.id}` :
      `${element.tagName.toLowerCase()}${element.getAttribute('aria-label') ? `[${element.getAttribute('aria-label')}]` : ''}` +
      ` "${(element.textContent ?? '').trim().slice(0, 30)}"`;
    // The part of the element its scrolling boxes let be seen; what a box that does not scroll
    // (or scrolls sideways) cuts off is reported.
    const seenBox = (element, faults) => {
      let { left, top, right, bottom } = element.getBoundingClientRect();
      for (let box = element.parentElement; box !== null; box = box.parentElement) {
        const style = getComputedStyle(box);
        if (style.overflowX === 'visible' && style.overflowY === 'visible') continue;
        const edge = box.getBoundingClientRect();
        const inside = { left: edge.left + box.clientLeft, top: edge.top + box.clientTop };
        inside.right = inside.left + box.clientWidth;
        inside.bottom = inside.top + box.clientHeight;
        const outX = left < inside.left - slack || right > inside.right + slack;
        const outY = top < inside.top - slack || bottom > inside.bottom + slack;
        if (outX && style.overflowX !== 'visible') {
          faults.push(`${name(element)} cut off sideways by ${name(box)}`);
        }
        if (outY && !['auto', 'scroll'].includes(style.overflowY) && style.overflowY !== 'visible') {
          faults.push(`${name(element)} cut off by ${name(box)}`);
        }
        if (style.overflowY !== 'visible') {
          top = Math.max(top, inside.top);
          bottom = Math.min(bottom, inside.bottom);
        }
      }
      return { left, top, right, bottom };
    };
    // How much the element is scaled by transforms of itself and its boxes.
    const scaleOf = (element) => {
      let scale = 1;
      for (let at = element; at !== null; at = at.parentElement) {
        const transform = getComputedStyle(at).transform;
        if (transform !== 'none') scale *= new DOMMatrixReadOnly(transform).a;
      }
      return scale;
    };
    const faults = [];
    let smallestType = { size: Infinity, what: '' };
    let smallestControl = { size: Infinity, what: '' };
    const controls = 'button, input:not([type="hidden"]), select, textarea, a[href], ' +
        '[role^="menuitem"], [role="application"]';
    const scope = document.querySelector('dialog[open]') ?? document.body;
    for (const element of [...scope.querySelectorAll('*')]) {
      if (!shown(element)) continue;
      // The status line's text scrolls through it, as the window's does: its parts are cut off
      // by design (the line itself is checked).
      if (element.parentElement?.closest('#status-line')) continue;
      const seen = seenBox(element, faults);
      if (seen.bottom - seen.top <= 0) continue;  // scrolled out of its box: reached by scrolling
      if (seen.left < -slack || seen.top < -slack || seen.right > view.right + slack ||
          seen.bottom > view.bottom + slack) {
        faults.push(`${name(element)} outside the screen`);
      }
      const text = [...element.childNodes].some((node) => node.nodeType === Node.TEXT_NODE &&
                                                         node.textContent.trim() !== '');
      if (text) {
        const style = getComputedStyle(element);
        // The status line scrolls its text through itself, as the window's does.
        if (element.id !== 'status-line' && element.scrollWidth > element.clientWidth + 1 &&
            ['hidden', 'clip'].includes(style.overflowX)) {
          faults.push(`${name(element)} has its text cut off`);
        }
        const size = parseFloat(getComputedStyle(element).fontSize) * scaleOf(element);
        if (size < smallestType.size) smallestType = { size, what: name(element) };
      }
      if (element.matches(controls)) {
        // The status line scrolls its text through itself, as the window's does.
        if (element.id !== 'status-line' && element.scrollWidth > element.clientWidth + 1 && element.matches('button')) {
          faults.push(`${name(element)} too narrow for its text`);
        }
        const box = element.getBoundingClientRect();
        const size = Math.min(box.width, box.height);
        if (size < smallestControl.size) smallestControl = { size, what: name(element) };
      }
    }
    return { faults, smallestType, smallestControl };
  });
}

// axe-core's rules over the page as it stands: the violations of serious or critical impact.
export async function seriousViolations(page) {
  const source = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.evaluate(source);
  const { violations } = await page.evaluate(() => window.axe.run(document, {
    resultTypes: ['violations'],
  }));
  return violations.filter(({ impact }) => impact === 'serious' || impact === 'critical')
    .map(({ id, help, nodes }) => `${id}: ${help} (${nodes.map((node) => node.target.join(' ')).join(', ')})`);
}
