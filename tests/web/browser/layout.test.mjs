// The title screen's layout on the page: every control of the panel and the statistics lies
// inside the title screen, and no two of them overlap beyond a shared edge, but the statistics'
// hatched cover over the captions it hides.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { newPage, openGame, startBrowser } from './harness.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

test('the title screen\'s controls lie inside it and apart', async () => {
  const { page, errors } = await newPage(browser);
  await openGame(page, browser, '?seed=41');
  const { screen, controls } = await page.evaluate(() => {
    const box = (element) => {
      const { left, top, right, bottom } = element.getBoundingClientRect();
      return { left, top, right, bottom };
    };
    const selectors = ['#banner', '#setup-panel', '#statistics', '#game-type', '#scoring',
      '#setup-panel > button', '#game-type > label', '#game-type > output',
      '#game-type > input', '#scoring > label', '#statistics dl > div'];
    const shown = [...document.querySelectorAll(selectors.join(','))];
    return {
      screen: box(document.getElementById('title-screen')),
      controls: shown.map((element) => ({
        name: element.id || `${element.parentElement.id} ${element.textContent.trim()}`,
        parent: element.parentElement.closest('fieldset, section')?.id ?? '',
        box: box(element),
      })),
    };
  });
  assert.ok(controls.length >= 20, `${controls.length} controls found`);
  const edge = 1.5;  // a shared border, in CSS pixels at the court's scale
  for (const { name, box } of controls) {
    assert.ok(box.left >= screen.left - 0.5 && box.right <= screen.right + 0.5 &&
              box.top >= screen.top - 0.5 && box.bottom <= screen.bottom + 0.5, name);
  }
  for (const [at, first] of controls.entries()) {
    for (const second of controls.slice(at + 1)) {
      if (first.parent !== second.parent) continue;
      const width = Math.min(first.box.right, second.box.right) -
          Math.max(first.box.left, second.box.left);
      const height = Math.min(first.box.bottom, second.box.bottom) -
          Math.max(first.box.top, second.box.top);
      assert.ok(width <= edge || height <= edge, `${first.name} overlaps ${second.name}`);
    }
  }
  assert.deepEqual(errors, []);
});
