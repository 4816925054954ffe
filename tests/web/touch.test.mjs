// The web edition on a phone, by touch alone: taps choose, a swipe scrolls
// the viewer, the on-screen keys type as real keys do, and the page lays
// the screen and the keys out without overlap in both orientations. And
// the mouse on a laptop: a click chooses, the wheel scrolls.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launch, screenText, siteUrl, waitForKeyWait } from './browser.js';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

async function openPhone({ width = 390, height = 844 } = {}) {
  const context = await browser.newContext({
    viewport: { width, height }, hasTouch: true, isMobile: true, deviceScaleFactor: 3,
  });
  const page = await context.newPage();
  page.setDefaultTimeout(10000);
  page.errors = [];
  page.on('pageerror', e => page.errors.push(e.message));
  await page.goto(`${siteUrl}?clock=12:00:00`);
  await waitForKeyWait(page);
  return page;
}

// The middle of a text cell of the shown screen, in CSS pixels of the page.
async function cellMiddle(page, row, column) {
  const box = await page.locator('#shown').boundingBox();
  return { x: box.x + ((column - 0.5) / 80) * box.width, y: box.y + ((row - 0.5) / 25) * box.height };
}

async function settle(page) {
  await page.waitForTimeout(50);
  await waitForKeyWait(page);
}

async function tapCell(page, row, column) {
  const { x, y } = await cellMiddle(page, row, column);
  await page.touchscreen.tap(x, y);
  await settle(page);
}

// A finger put down on one cell and moved, in steps, to another row.
async function swipe(page, column, fromRow, toRow) {
  const cdp = await page.context().newCDPSession(page);
  const from = await cellMiddle(page, fromRow, column), to = await cellMiddle(page, toRow, column);
  const at = fraction => [{ x: from.x, y: from.y + (to.y - from.y) * fraction, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (let step = 1; step <= 10; step++)
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(step / 10) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await settle(page);
}

const text = page => screenText(page, 'BLOCK.FNT');
// A cell's background as the canvas holds it: its ninth dot, never a glyph's.
const background = (page, row, column) => page.evaluate(([row, column]) =>
  [...document.getElementById('screen').getContext('2d').getImageData(column * 9 - 1, (row - 1) * 16, 1, 1).data],
  [row, column]);
const shows = async (page, words) => (await text(page)).some(line => line.includes(words));
const statusLine = async page => (await text(page))[23];

describe('on a phone', () => {
  test('the whole way by touch: tutorial, topic, file, swipe, and back with the on-screen Esc', async () => {
    const page = await openPhone();
    await tapCell(page, 14, 30);  // ENTER THE TUTORIAL
    assert.ok(await shows(page, '-= The Tutorial Themes =-'), (await text(page)).join('\n'));
    await tapCell(page, 12, 30);  // GRAPHICS
    assert.ok(await shows(page, '-= Graphics =-'));
    await tapCell(page, 10, 30);  // FLICKER.TXT
    assert.match(await statusLine(page), /Line: {2}0 \/ \d+ {2}\| File: FLICKER\.TXT/);

    await swipe(page, 40, 20, 10);  // the text follows the finger up: ten lines on
    assert.match(await statusLine(page), /Line: {2}10 \//);
    await swipe(page, 40, 10, 14);
    assert.match(await statusLine(page), /Line: {2}6 \//);

    await page.tap('#keys button[data-code="Escape"]');
    await settle(page);
    assert.ok(await shows(page, '-= Graphics =-'), 'back in the topic menu');
    assert.ok(!(await shows(page, 'File: FLICKER')));
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('a swipe the browser takes (pointercancel) leaves nothing held: the next tap scrolls nothing', async () => {
    const page = await openPhone();
    await tapCell(page, 8, 30);  // README.TXT
    const cdp = await page.context().newCDPSession(page);
    const from = await cellMiddle(page, 22, 30), along = await cellMiddle(page, 22, 50);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...from, id: 1 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ ...along, id: 1 }] });  // dragging, on its row
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
    await settle(page);
    await tapCell(page, 5, 30);
    assert.match(await statusLine(page), /Line: {2}0 \//);
    await page.context().close();
  });

  test('a finger shows no mouse cursor where it taps', async () => {
    const page = await openPhone();
    await tapCell(page, 10, 30);  // a description row of the main menu: nothing happens
    assert.ok(await shows(page, '-= The main menu =-'));
    assert.deepEqual(await background(page, 10, 30), await background(page, 10, 31));
    await page.context().close();
  });

  test('a long press is the right button: it goes back', async () => {
    const page = await openPhone();
    await tapCell(page, 14, 30);
    const { x, y } = await cellMiddle(page, 12, 30);
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    await page.waitForTimeout(800);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await settle(page);
    assert.ok(!(await shows(page, 'Tutorial Themes')), 'the themes menu left, GRAPHICS not chosen');
    assert.ok(await shows(page, '-= The main menu =-'));
    await page.context().close();
  });

  test('the on-screen keys move and choose as the real ones do', async () => {
    const page = await openPhone();
    for (const code of ['ArrowUp', 'Enter']) {  // ENTER THE TUTORIAL
      await page.tap(`#keys button[data-code="${code}"]`);
      await settle(page);
    }
    assert.ok(await shows(page, '-= The Tutorial Themes =-'));
    await page.context().close();
  });

  // The tap that ends the program must not start it again, however slow: the
  // finger is lifted only once the program has ended and the line is shown.
  for (const size of [{ width: 390, height: 844 }, { width: 768, height: 1024 }]) {
    test(`at ${size.width}x${size.height} the on-screen Esc ends the program, and only a new tap on the line starts it`, async () => {
      const page = await openPhone(size);
      const esc = await page.locator('#keys button[data-code="Escape"]').boundingBox();
      const cdp = await page.context().newCDPSession(page);
      const finger = [{ x: esc.x + esc.width / 2, y: esc.y + esc.height / 2, id: 1 }];
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: finger });
      await page.waitForFunction(() => window.tuvonel.state === 'ended');
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await page.waitForTimeout(300);
      assert.equal(await page.evaluate(() => window.tuvonel.state), 'ended');
      assert.equal(await page.evaluate(() => window.tuvonel.runsStarted), 1);
      const line = await page.locator('#ended').boundingBox();
      for (const key of await page.locator('#keys button').all()) {
        const box = await key.boundingBox();
        const apart = line.x + line.width <= box.x || box.x + box.width <= line.x ||
                      line.y + line.height <= box.y || box.y + box.height <= line.y;
        assert.ok(apart, `the line ${JSON.stringify(line)} is over the key ${JSON.stringify(box)}`);
      }
      await page.tap('#ended');
      await waitForKeyWait(page);
      assert.equal(await page.evaluate(() => window.tuvonel.runsStarted), 2);
      await page.context().close();
    });
  }

  for (const [name, size] of [['upright', { width: 390, height: 844 }], ['on its side', { width: 844, height: 390 }]]) {
    test(`the layout ${name}: the screen 4:3 and as large as fits, the keys thumb-sized and clear of it`, async () => {
      const page = await openPhone(size);
      const screen = await page.locator('#shown').boundingBox();
      const keys = await page.locator('#keys').boundingBox();
      const firstKey = await page.locator('#keys button').first().boundingBox();
      const inside = box => box.x >= -0.5 && box.y >= -0.5 && box.x + box.width <= size.width + 0.5 &&
        box.y + box.height <= size.height + 0.5;
      assert.ok(inside(screen) && inside(keys), JSON.stringify({ screen, keys }));
      assert.ok(Math.abs(screen.width * 3 - screen.height * 4) < 4, 'a 4:3 screen');
      const apart = size.width > size.height ? keys.x >= screen.x + screen.width - 0.5 : keys.y >= screen.y + screen.height - 0.5;
      assert.ok(apart, `the keys ${size.width > size.height ? 'beside' : 'below'} the screen: ${JSON.stringify({ screen, keys })}`);
      // As large as fits beside the keys: the full width upright, the full height lying.
      if (size.width < size.height) assert.ok(screen.width > size.width - 2); else assert.ok(screen.height > size.height - 2);
      for (const button of await page.locator('#keys button').all()) {
        const b = await button.boundingBox();
        assert.ok(b.width >= 44 && b.height >= 44, `a thumb-sized key: ${JSON.stringify(b)}`);
      }
      // The program's six and the page's own two (Select, Zoom).
      assert.equal(await page.locator('#keys button').count(), 8);
      // The page does not scroll; two fingers zoom it, one is the program's.
      const scroll = await page.evaluate(() => [document.documentElement.scrollHeight <= innerHeight,
        getComputedStyle(document.getElementById('shown')).touchAction]);
      assert.deepEqual(scroll, [true, 'pinch-zoom']);

      // The picture as the phone shows it: the keys drawn where they are,
      // the screen's frame lines where the menu is.
      const shot = await page.screenshot();
      // The README's picture of the phone layout, when asked for: at the page's own size.
      if (process.env.TUVONEL_PHONE_SHOT && name === 'upright')
        await page.screenshot({ path: process.env.TUVONEL_PHONE_SHOT, scale: 'css' });
      const colours = await page.evaluate(async ({ png, points }) => {
        const image = new Image();
        image.src = `data:image/png;base64,${png}`;
        await image.decode();
        const scratch = new OffscreenCanvas(image.width, image.height);
        const context = scratch.getContext('2d');
        context.drawImage(image, 0, 0);
        const scale = image.width / innerWidth;
        return points.map(([x, y]) => [...context.getImageData(Math.floor(x * scale), Math.floor(y * scale), 1, 1).data]);
      }, {
        png: shot.toString('base64'),
        points: [
          [firstKey.x + firstKey.width / 2, firstKey.y + 4],  // on the Esc key, above its label
          [screen.x + screen.width * (30 - 0.5) / 80, screen.y + screen.height * (6 - 0.2) / 25],  // the main menu frame
          [screen.x + 2, screen.y + screen.height * (20.5 / 25)],  // the blank left of the menu: black
        ],
      });
      assert.notDeepEqual(colours[0].slice(0, 3), [0, 0, 0], 'the keys show');
      assert.notDeepEqual(colours[1].slice(0, 3), [0, 0, 0], 'the menu shows');
      assert.deepEqual(colours[2].slice(0, 3), [0, 0, 0]);
      await page.context().close();
    });
  }
});

describe('with a mouse', () => {
  test('the mouse cursor shows on the cell under the mouse', async () => {
    const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
    await page.goto(`${siteUrl}?clock=12:00:00`);
    await waitForKeyWait(page);
    const p = await cellMiddle(page, 10, 30);
    await page.mouse.move(p.x, p.y);
    await settle(page);
    assert.notDeepEqual(await background(page, 10, 30), await background(page, 10, 31));
    await page.close();
  });

  test('no on-screen keys; a click chooses, the wheel scrolls, the right button goes back', async () => {
    const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
    await page.goto(`${siteUrl}?clock=12:00:00`);
    await waitForKeyWait(page);
    assert.equal(await page.isVisible('#keys'), false);
    const at = async (row, column) => cellMiddle(page, row, column);
    let p = await at(8, 30);  // README.TXT
    await page.mouse.click(p.x, p.y);
    await settle(page);
    assert.match(await statusLine(page), /Line: {2}0 \/ \d+ {2}\| File: readme\.txt/);
    p = await at(10, 40);
    await page.mouse.move(p.x, p.y);
    await page.mouse.wheel(0, 100);  // Chromium's notch: three lines
    await settle(page);
    assert.match(await statusLine(page), /Line: {2}3 \//);
    await page.mouse.click(p.x, p.y, { button: 'right' });
    await settle(page);
    assert.ok(await shows(page, '-= The main menu =-'));
    assert.ok(!(await shows(page, 'File: readme')));
    await page.close();
  });
});
