// The screen on pages of any size and pixel density: the largest 4:3 area,
// drawn pixel for pixel by the sharp scaler, so each dot keeps a solid
// middle and an edge between two dots is blended over one pixel at most.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launch, openSite, type, waitForKeyWait } from './browser.js';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// Where the screen is on the page and what it shows, read from a real
// screenshot of the page (so the browser's own drawing of the canvas is in
// it): the screen's area in device pixels, whether every dot has a pixel of
// exactly its colour in its span, and how many pixels are blends of dots.
async function lookAtScreen(page) {
  const shot = (await page.screenshot()).toString('base64');
  return page.evaluate(async shot => {
    const image = new Image();
    image.src = `data:image/png;base64,${shot}`;
    await image.decode();
    const scratch = new OffscreenCanvas(image.width, image.height);
    const context = scratch.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = new Uint32Array(context.getImageData(0, 0, image.width, image.height).data.buffer);
    const dots = new Uint32Array(document.getElementById('screen').getContext('2d').getImageData(0, 0, 720, 400).data.buffer);
    const box = document.getElementById('shown').getBoundingClientRect();
    const ratio = devicePixelRatio;
    const [left, top] = [Math.round(box.left * ratio), Math.round(box.top * ratio)];
    const [width, height] = [Math.round(box.width * ratio), Math.round(box.height * ratio)];
    const at = (x, y) => pixels[(top + y) * image.width + left + x];
    let dotsWithoutTheirColour = 0;
    for (let y = 0; y < 400; y++)
      for (let x = 0; x < 720; x++) {
        let found = false;
        for (let py = Math.floor((y * height) / 400); py < Math.ceil(((y + 1) * height) / 400) && !found; py++)
          for (let px = Math.floor((x * width) / 720); px < Math.ceil(((x + 1) * width) / 720) && !found; px++)
            found = at(px, py) === dots[y * 720 + x];
        if (!found) dotsWithoutTheirColour++;
      }
    const palette = new Set(dots);
    let blended = 0;
    for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) if (!palette.has(at(x, y))) blended++;
    return { left, top, width, height, pageWidth: image.width, pageHeight: image.height, dotsWithoutTheirColour, blended };
  }, shot);
}

// At most the pixels of the columns and rows the sharp scaler blends, one per
// dot edge where the dots do not fit whole: a smoothing filter blends more.
function assertSharp(seen) {
  const { width, height, blended } = seen;
  assert.equal(seen.dotsWithoutTheirColour, 0, 'every dot has a solid pixel');
  const edges = (width % 720) * height + (height % 400) * width;
  assert.ok(blended <= edges, `${blended} blended pixels, at most ${edges}`);
}

// The largest 4:3 area of a page, centred, within a pixel.
function assertLargest4by3(seen) {
  const { left, top, width, height, pageWidth, pageHeight } = seen;
  assert.ok(Math.abs(width * 3 - height * 4) <= 4, `4:3: ${width}x${height}`);
  assert.ok(pageWidth - width <= 1 || pageHeight - height <= 1, `fills the width or the height: ${JSON.stringify(seen)}`);
  assert.ok(Math.abs(left * 2 + width - pageWidth) <= 2 && Math.abs(top * 2 + height - pageHeight) <= 2, 'centred');
}

describe('the screen fills the largest 4:3 area of the page', () => {
  const pages = [
    { name: 'a maximised browser on a 1920x1080 monitor', width: 1920, height: 960, share: 0.667, solid: true },
    { name: 'a maximised browser on a 1366x768 laptop', width: 1366, height: 657, share: 0.641, solid: true },
    { name: 'the same laptop page at 2 device pixels a CSS pixel', width: 1366, height: 657, ratio: 2, share: 0.641, solid: true },
    { name: 'a phone held upright', width: 390, height: 844, share: 0.347, solid: false },  // shrunk: dots blend
  ];
  for (const { name, width, height, ratio = 1, share, solid } of pages) {
    test(`${name} (${width}x${height}, ratio ${ratio})`, async () => {
      const page = await openSite(browser, '', { viewport: { width, height }, deviceScaleFactor: ratio });
      const seen = await lookAtScreen(page);
      assertLargest4by3(seen);
      assert.ok(Math.abs((seen.width * seen.height) / (seen.pageWidth * seen.pageHeight) - share) < 0.005, JSON.stringify(seen));
      if (solid) {
        assertSharp(seen);
      }
      await page.close();
    });
  }

  // Headless Chromium dispatches no media-query change for an emulated
  // density, so the density changes here with the size.
  test('a resized page and a new pixel density are followed while the program waits for a key', async () => {
    const page = await openSite(browser);
    await page.setViewportSize({ width: 1920, height: 960 });
    await page.waitForFunction(() => document.getElementById('shown').width === 1280);
    const wide = await lookAtScreen(page);
    assertLargest4by3(wide);
    assertSharp(wide);
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setDeviceMetricsOverride', { width: 1366, height: 657, deviceScaleFactor: 2, mobile: false });
    await page.waitForFunction(() => document.getElementById('shown').width === 1752);
    const dense = await lookAtScreen(page);
    assertLargest4by3(dense);
    assertSharp(dense);
    await page.close();
  });
});

// The scaled screen after scrolls (rows the frame finds moved) is the screen
// scaled whole, as a resized page draws it; the status line's clock left out.
test('a scrolled viewer shows what the screen drawn whole shows', async () => {
  const page = await openSite(browser, '', { viewport: { width: 800, height: 600 } });
  const shownRows = () => page.evaluate(() => {
    const shown = document.getElementById('shown');
    const rows = Math.floor((shown.height * 23) / 25);
    return Array.from(new Uint32Array(shown.getContext('2d').getImageData(0, 0, shown.width, rows).data.buffer));
  });
  await type(page, 'Enter');
  await type(page, 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowUp', 'PageDown', 'ArrowDown');
  const inPieces = await shownRows();
  await page.setViewportSize({ width: 640, height: 480 });
  await page.waitForFunction(() => document.getElementById('shown').width === 640);
  await page.setViewportSize({ width: 800, height: 600 });
  await page.waitForFunction(() => document.getElementById('shown').width === 800);
  await waitForKeyWait(page);
  const whole = await shownRows();
  const differing = inPieces.filter((pixel, i) => pixel !== whole[i]).length;
  assert.equal(differing, 0, `${differing} pixels differ from the screen scaled whole`);
  await page.close();
});
