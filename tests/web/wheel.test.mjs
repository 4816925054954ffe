// The wheel in the page, by notch: three lines in the viewer for a notch in
// whatever unit the browser gives it, a touchpad's small deltas adding up,
// and a huge delta moving a few notches only.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launch, openSite, type, waitForKeyWait } from './browser.js';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const PIXEL = 0, LINE = 1, PAGE = 2;
// Each: wheel events as [deltaY, deltaMode], and the viewer's top line after.
const cases = [
  ["Chromium's notch (100 pixels)", [[100, PIXEL]], 3],
  ["Firefox's notch (three lines)", [[3, LINE]], 3],
  ['a page', [[1, PAGE]], 3],
  ['two notches in one event', [[200, PIXEL]], 6],
  ["a touchpad's stroke of small deltas", Array(10).fill([10, PIXEL]), 3],
  ['less than a notch', [[60, PIXEL]], 0],
  ['a huge delta: eight notches, not millions', [[1e9, PIXEL]], 24],
  ['back up from the first line stays there', [[-100, PIXEL]], 0],
];

for (const [name, events, top] of cases) {
  test(`the wheel: ${name}`, async () => {
    const page = await openSite(browser);
    await type(page, 'Enter');  // README.TXT
    await page.evaluate(events => {
      const screen = document.getElementById('shown');
      const box = screen.getBoundingClientRect();
      for (const [deltaY, deltaMode] of events)
        screen.dispatchEvent(new WheelEvent('wheel', {
          deltaY, deltaMode, clientX: box.x + box.width / 2, clientY: box.y + box.height / 2, bubbles: true, cancelable: true,
        }));
    }, events);
    await page.waitForTimeout(100);
    await waitForKeyWait(page);
    const status = await page.textContent('#screen-text > p:nth-child(24)');
    assert.match(status, new RegExp(`Line: +${top} /`), status);
    await page.close();
  });
}
