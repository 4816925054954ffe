// A phone held upright: the Zoom key shows 40 columns at twice the size,
// following the highlighted item, large enough to read (a cell at least 9
// CSS pixels wide; OCR reads the viewer's text off a screenshot). And the
// page's whole-step scaling for crisp strokes on a large monitor.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launch, siteUrl, waitForKeyWait } from './browser.js';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

async function openPhone(query = '') {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3,
  });
  const page = await context.newPage();
  page.setDefaultTimeout(10000);
  await page.goto(`${siteUrl}?clock=12:00:00${query}`);
  await waitForKeyWait(page);
  return page;
}
async function press(page, label) {
  await page.tap(`#keys button[aria-label="${label}"]`);
  await page.waitForTimeout(100);
  await waitForKeyWait(page);
}
const screenBox = page => page.locator('#shown').boundingBox();
// Where column `column`'s cells lie across the page, in CSS pixels.
async function columnSpan(page, column) {
  const box = await screenBox(page);
  return [box.x + ((column - 1) / 80) * box.width, box.x + (column / 80) * box.width];
}

describe('zoomed on a phone held upright', () => {
  test('40 columns at twice the size, clear of the keys, following the highlight', async () => {
    const page = await openPhone();
    const before = await screenBox(page);
    await press(page, 'Zoom');
    assert.equal(await page.getAttribute('#keys button[aria-label="Zoom"]', 'aria-pressed'), 'true');
    const box = await screenBox(page);
    assert.ok(box.width / 80 >= 9, `a cell ${box.width / 80} CSS pixels wide`);
    assert.ok(Math.abs(box.width - 2 * before.width) < 1, 'twice the size');
    const keys = await page.locator('#keys').boundingBox();
    assert.ok(box.y >= 0 && box.y + box.height <= keys.y + 0.5, 'the whole height shown above the keys');
    // The highlighted item is in sight: README.TXT (columns 20-29) in the
    // main menu, then the themes menu's items further right.
    for (const [keys, first, last] of [[[], 20, 29], [['\u2191', 'Return'], 24, 50]]) {
      for (const key of keys) await press(page, key === '\u2191' ? 'Up' : key);
      const [left] = await columnSpan(page, first), [, right] = await columnSpan(page, last);
      assert.ok(left >= 0 && right <= 390, `columns ${first}-${last} at ${left}-${right}`);
    }
    await press(page, 'Zoom');
    assert.deepEqual(await screenBox(page), before, 'Zoom again: the whole screen');
    await page.context().close();
  });

  test("OCR of a screenshot reads the viewer's line of README.TXT", async () => {
    const page = await openPhone('&zoom=1');
    await press(page, 'Return');  // README.TXT
    const dir = mkdtempSync(join(tmpdir(), 'tuvonel-ocr-'));
    try {
      writeFileSync(join(dir, 'phone.png'), await page.screenshot());
      const read = execFileSync('tesseract', [join(dir, 'phone.png'), '-', '--psm', '6'], { stdio: ['ignore', 'pipe', 'ignore'] })
        .toString();
      // The start font's w reads as u at times; the words around it do not.
      assert.match(read, /Tuvonel is a reference/, read);
      assert.match(read, /really works underneath: assembly/, read);
      // Zoom pressed in the viewer: the lines' ends (columns 41-80) in sight.
      await press(page, 'Zoom');
      const [left] = await columnSpan(page, 41), [, right] = await columnSpan(page, 80);
      assert.ok(left >= -0.5 && right <= 390.5, `columns 41-80 at ${left}-${right}`);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
    await page.context().close();
  });
});

describe('whole steps (?scale=whole)', () => {
  // The page's size in CSS pixels (device pixel ratio 1) and the screen's.
  const cases = [
    ['1920x1080 maximised: twice across and down', { width: 1920, height: 960 }, { width: 1440, height: 800 }],
    ['1280x1024: the dots as they are', { width: 1280, height: 1024 }, { width: 720, height: 400 }],
    ['smaller than one step: fitted as without', { width: 700, height: 500 }, { width: 667, height: 500 }],
  ];
  for (const [name, viewport, shown] of cases) {
    test(name, async () => {
      const page = await browser.newPage({ viewport });
      await page.goto(`${siteUrl}?clock=12:00:00&scale=whole`);
      await waitForKeyWait(page);
      const box = await screenBox(page);
      assert.deepEqual({ width: Math.round(box.width), height: Math.round(box.height) }, shown);
      assert.deepEqual(await page.evaluate(() => [document.getElementById('shown').width, document.getElementById('shown').height]),
        [shown.width, shown.height], 'drawn at that size, pixel for pixel');
      await page.close();
    });
  }
});
