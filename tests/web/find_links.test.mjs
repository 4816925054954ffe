// Places as addresses and the search field beside the screen: a shared
// address opens its place through the program's menus, the address follows
// the reader without new history entries, a reload comes back, a plain
// visit offers to continue, and the field's hits are links to their places.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launch, openSite, siteUrl, type, waitForKeyWait } from './browser.js';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// Wide enough for the panel beside the 4:3 screen.
const wide = { viewport: { width: 1400, height: 700 } };
// The viewer shows the place (as the host reads it from the screen), and the
// address says so. The address alone proves nothing: a link or the address
// typed sets it before the program gets there.
const hashIs = (page, hash) => page.waitForFunction(
  wanted => location.hash === wanted && `#${window.tuvonel.placeShown}` === wanted, hash);

describe('addresses', () => {
  test('a shared address opens its place, the address follows the reader, and a reload comes back', async () => {
    const page = await openSite(browser, '#MOUSE.TXT:120', { ready: false, ...wide });
    await hashIs(page, '#MOUSE.TXT:120');
    await waitForKeyWait(page);
    const entries = await page.evaluate(() => history.length);
    await type(page, 'PageDown', 'ArrowDown');
    await hashIs(page, '#MOUSE.TXT:141');
    assert.equal(await page.evaluate(() => history.length), entries, 'no history entry per key');
    await page.reload();
    await hashIs(page, '#MOUSE.TXT:141');
    await waitForKeyWait(page);
    // The place is the viewer's: Esc leaves it, and the address keeps the last place.
    await type(page, 'Escape');
    assert.equal(await page.evaluate(() => location.hash), '#MOUSE.TXT:141');
    // A plain visit starts as the program starts, and offers the last place read.
    await page.goto(`${siteUrl}?clock=12:00:00`);
    await waitForKeyWait(page);
    const link = page.locator('#find-continue a');
    assert.equal(await link.textContent(), 'Continue MOUSE.TXT at line 141');
    assert.equal(await page.evaluate(() => location.hash), '');
    await link.click();
    await hashIs(page, '#MOUSE.TXT:141');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the colour theme and the font travel with the address, chosen through their menus', async () => {
    const page = await openSite(browser, '#SCROLL.TXT:40;FIRE;ROMAN-1', { ready: false, ...wide });
    await hashIs(page, '#SCROLL.TXT:40;FIRE;ROMAN-1');
    await waitForKeyWait(page);
    await page.reload();
    await hashIs(page, '#SCROLL.TXT:40;FIRE;ROMAN-1');
    await waitForKeyWait(page);
    // Back to the main menu: the theme stays, the address keeps the last place.
    await type(page, 'Escape', 'Escape', 'Escape');
    await page.goto(`${siteUrl}?clock=12:00:00`);
    await waitForKeyWait(page);
    assert.equal(await page.locator('#find-continue a').textContent(), 'Continue SCROLL.TXT at line 40');
    assert.equal(await page.locator('#find-continue a').getAttribute('href'), '#SCROLL.TXT:40;FIRE;ROMAN-1');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('an address naming no file says so and leaves the program where it is', async () => {
    const page = await openSite(browser, '#NOPE.TXT:5', wide);
    await page.waitForFunction(() => document.getElementById('find-notice').textContent !== '');
    assert.match(await page.locator('#find-notice').textContent(), /^no file 'NOPE\.TXT' in the library's menus; nearest: /);
    for (const hash of ['#MOUSE.TXT:-4', '#MOUSE.TXT:%1B%5B2J', '#' + 'x'.repeat(10000)]) {
      await page.evaluate(h => { location.hash = h; }, hash);
      await page.waitForFunction(() => /not a number|no file/.test(document.getElementById('find-notice').textContent));
    }
    assert.equal(await page.evaluate(() => window.tuvonel.state), 'running');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('the search field', () => {
  test('Ctrl+F goes to the field; its hits are links that open their place', async () => {
    const page = await openSite(browser, '', wide);
    await page.focus('#shown');
    await page.keyboard.press('Control+f');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'find-words');
    await page.keyboard.type('int 33h');
    await page.keyboard.press('Enter');
    const first = page.locator('#find-hits li a').first();
    await first.waitFor();
    assert.equal(await first.getAttribute('href'), '#BIOS.TXT:34');
    assert.match(await page.locator('#find-hits li').first().textContent(), /ASM,Interrupts,Pokes > BIOS\.TXT:34 .*INT 33h/);
    // The words typed never reached the program: it still waits in the main menu.
    assert.equal(await page.evaluate(() => location.hash), '');
    await first.click();
    await hashIs(page, '#BIOS.TXT:34');
    await waitForKeyWait(page);
    await page.focus('#shown');
    await page.keyboard.press('Control+g');
    await hashIs(page, '#BIOS.TXT:96');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('on a page with no room beside the screen, Ctrl+F brings the field over it and Esc puts it away', async () => {
    const page = await openSite(browser);
    assert.equal(await page.locator('#find').isVisible(), false);
    await page.focus('#shown');
    await page.keyboard.press('Control+f');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'find-words');
    await page.keyboard.press('Escape');
    assert.equal(await page.locator('#find').isVisible(), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'shown');
    await page.close();
  });
});
