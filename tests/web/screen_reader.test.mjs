// The page's screen as text: a transparent layer of the 25 lines over the
// picture's cells, which a user selects with Shift and the mouse and copies,
// the browser's find-in-page finds, and a screen reader reads, told what
// changed by a polite live region; no serious accessibility fault.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import AxeBuilder from '@axe-core/playwright';

import { launch, screenText, siteUrl, type, waitForKeyWait } from './browser.js';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

async function open(query = '', options = {}) {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 }, ...options });
  const page = await context.newPage();
  page.setDefaultTimeout(20000);
  page.errors = [];
  page.on('pageerror', e => page.errors.push(e.message));
  await page.goto(`${siteUrl}?clock=12:00:00${query}`);
  await waitForKeyWait(page);
  return page;
}

const layerLines = page => page.$$eval('#screen-text > p', lines => lines.map(line => line.textContent));
// The live region once the page has had time to say what changed.
async function announced(page) {
  await page.waitForTimeout(500);
  return page.textContent('#announced');
}
// The text a copy of the selection puts on the clipboard.
const copied = page => page.evaluate(() => {
  const event = new ClipboardEvent('copy', { clipboardData: new DataTransfer(), bubbles: true, cancelable: true });
  document.dispatchEvent(event);
  return event.clipboardData.getData('text/plain');
});

describe('the text layer', () => {
  test('holds what the picture shows, the frame in Unicode, row for row', async () => {
    const page = await open();
    const lines = await layerLines(page);
    assert.equal(lines.length, 25);
    assert.ok(lines.every(line => line.length === 80));
    // The picture read back with the start font: letters and digits where
    // it shows them (its line-drawing characters do not read back).
    const seen = await screenText(page, 'BLOCK.FNT');
    const plain = line => [...line.padEnd(80)].map(c => (/[A-Za-z0-9]/.test(c) ? c : '.')).join('');
    for (let row = 0; row < 25; row++) assert.equal(plain(lines[row]), plain(seen[row]), `row ${row + 1}`);
    assert.equal(lines[4].slice(17, 19), '\u2554\u2550', 'the frame corner, code 201, as U+2554');
    await page.context().close();
  });

  // Each line's box is its row of cells on the canvas, at any size.
  for (const [name, query, options] of [
    ['a desktop browser', '', {}],
    ['a zoomed 125 % browser', '', { viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1.25 }],
    ['a phone upright, zoomed to 40 columns', '&zoom=1&keys=1', { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 }],
    ['whole steps on a large monitor', '&scale=whole', { viewport: { width: 1600, height: 1000 } }],
  ]) {
    test(`lies over the cells: ${name}`, async () => {
      const page = await open(query, options);
      const canvas = await page.locator('#shown').boundingBox();
      const boxes = await page.$$eval('#screen-text > p', lines => lines.map(line => line.getBoundingClientRect().toJSON()));
      const row = canvas.height / 25;
      for (const r of [0, 12, 24]) {
        const box = boxes[r];
        assert.ok(Math.abs(box.top - (canvas.y + r * row)) < 0.5, `row ${r + 1} top ${box.top}`);
        assert.ok(Math.abs(box.height - row) < 0.5, `row ${r + 1} height ${box.height} of ${row}`);
        assert.ok(Math.abs(box.left - canvas.x) < 0.5 && Math.abs(box.width - canvas.width) < 1,
          `row ${r + 1} across ${box.left}+${box.width}, the canvas ${canvas.x}+${canvas.width}`);
      }
      await page.context().close();
    });
  }

  test('Shift and a drag select text; a copy has no trailing blanks; a drag alone is the program\'s', async () => {
    const page = await open();
    await type(page, 'Enter');  // README.TXT
    const canvas = await page.locator('#shown').boundingBox();
    const at = (row, column) => [canvas.x + ((column - 0.5) / 80) * canvas.width, canvas.y + ((row - 0.5) / 25) * canvas.height];
    const drag = async (from, to) => {
      await page.mouse.move(...at(...from));
      await page.mouse.down();
      await page.mouse.move(...at(...to), { steps: 5 });
      await page.mouse.up();
    };
    const lines = (await layerLines(page)).map(line => line.trimEnd());
    await page.keyboard.down('Shift');
    await drag([1, 1], [3, 80]);
    await page.keyboard.up('Shift');
    assert.equal(await copied(page), lines.slice(0, 3).join('\n'));
    assert.match((await layerLines(page))[23], /Line: {2}0 \//, 'the program saw no drag');

    await page.evaluate(() => document.getSelection().removeAllRanges());
    await drag([15, 40], [5, 40]);  // the text follows the pointer up
    await waitForKeyWait(page);
    assert.match((await layerLines(page))[23], /Line: {2}10 \//);
    assert.equal(await page.evaluate(() => document.getSelection().toString()), '');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test("the browser's find finds the words on the screen, and only those", async () => {
    const page = await open();
    const find = words => page.evaluate(words => {
      document.getSelection().removeAllRanges();
      return window.find(words);
    }, words);
    assert.equal(await find('most interesant'), true);
    assert.equal(await find('WELCOME TO TUVONEL'), false);
    await type(page, 'Enter');
    assert.equal(await find('WELCOME TO TUVONEL'), true);
    assert.equal(await find('most interesant'), false);
    await page.context().close();
  });
});

describe('for a screen reader', () => {
  test('the live region says each step of a journey in words', async () => {
    const page = await open();
    assert.equal(await announced(page), 'Font loaded. -= The main menu =-. README.TXT: To know what is this.');
    const steps = [
      [['ArrowUp'], 'ENTER THE TUTORIAL: This is the most interesant part.'],
      [['Enter'], /^-= The Tutorial Themes =-\. \S/],
      [['Escape', 'ArrowDown', 'Enter'], /^readme\.txt, line 0 of \d+: WELCOME TO TUVONEL$/],
      [['PageDown'], /^Line 20 of \d+: \S/],
    ];
    for (const [keys, says] of steps) {
      await type(page, ...keys);
      const words = await announced(page);
      if (says instanceof RegExp) assert.match(words, says, keys.join(' '));
      else assert.equal(words, says, keys.join(' '));
    }
    await page.context().close();
  });

  test('a held key does not flood it: it says where the highlight stopped', async () => {
    const page = await open();
    await announced(page);
    await page.evaluate(() => {
      window.told = [];
      new MutationObserver(() => window.told.push(document.getElementById('announced').textContent))
        .observe(document.getElementById('announced'), { childList: true, characterData: true, subtree: true });
    });
    for (let i = 0; i < 13; i++) await page.keyboard.press('ArrowDown');  // a key held: 13 repeats
    await waitForKeyWait(page);
    await page.waitForTimeout(900);
    const told = await page.evaluate(() => window.told);
    assert.ok(told.length <= 3, `told ${told.length} times: ${told.join(' | ')}`);
    assert.equal(told.at(-1), 'CHANGE COLORS');  // 13 steps round four items: item 2
    await page.context().close();
  });

  test("the accessibility tree holds the highlighted item's words and the viewer's lines", async () => {
    const page = await open();
    await announced(page);
    let tree = await page.locator('main').ariaSnapshot();
    assert.match(tree, /application "Tuvonel'?'s screen/);
    assert.match(tree, /status: .*README\.TXT: To know what is this\./);
    await type(page, 'Enter');
    await announced(page);
    tree = await page.locator('main').ariaSnapshot();
    assert.match(tree, /paragraph: WELCOME TO TUVONEL/);
    assert.match(tree, /paragraph: "?Use arrows,\(ESC\) Exit \| Time: 12:00:00 \| Line: 0 \/ \d+ \| File: readme\.txt/);
    await page.context().close();
  });

  for (const [name, query, options] of [
    ['the main menu', '', {}],
    ['a phone upright, with the on-screen keys', '', { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true }],
  ]) {
    test(`no serious or critical accessibility fault: ${name} and the viewer`, async () => {
      const page = await open(query, options);
      const faults = async () => (await new AxeBuilder({ page }).analyze()).violations
        .filter(v => v.impact === 'serious' || v.impact === 'critical')
        .map(v => `${v.id}: ${v.nodes.map(n => n.target).join(', ')}`);
      assert.deepEqual(await faults(), []);
      await type(page, 'Enter');
      assert.deepEqual(await faults(), []);
      await page.context().close();
    });
  }
});
