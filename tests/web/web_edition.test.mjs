// The web edition in a real browser: the same journeys as the native
// renderer's pictures, dot for dot; fonts and colours; the error stop with a
// file left out of the library; and what an idle main menu costs the page.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { readFileSync } from 'node:fs';
import { gunzipSync } from 'node:zlib';

import { unpackTar } from '../../backends/web/site/library_archive.js';
import { gzip, tar } from './archives.js';
import { canvasDots, dotsDifferingFrom, launch, openSite, screenText, siteUrl, type, waitForKeyWait } from './browser.js';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// Each: the keys typed from the main menu, in groups typed at successive
// waits, and the native picture the canvas must then show.
const journeys = [
  { name: 'start screen after the font load', steps: [], picture: 'start-screen' },
  { name: 'a topic menu', steps: [['ArrowUp', 'Enter'], ['ArrowDown', 'Enter'], ['ArrowDown', 'ArrowDown']], picture: 'topic-menu' },
  { name: 'a topic file in the viewer', steps: [['ArrowUp', 'Enter'], ['Enter'], ['Enter']], picture: 'viewer' },
  { name: 'CHANGE COLORS to FIRE', steps: [['ArrowDown', 'Enter'], ['ArrowDown', 'Enter']], picture: 'theme-fire' },
  { name: 'CHANGE FONT to ROMAN-1', steps: [['ArrowDown', 'ArrowDown', 'Enter'], ['ArrowDown', 'ArrowDown', 'Enter']], picture: 'font-roman-1' },
  { name: 'CHANGE FONT to COMPUTER', steps: [['ArrowDown', 'ArrowDown', 'Enter'], ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter']], picture: 'font-computer' },
];

describe('the canvas matches the native renderer dot for dot', () => {
  for (const journey of journeys) {
    test(journey.name, async () => {
      const page = await openSite(browser);
      for (const keys of journey.steps) await type(page, ...keys);
      assert.equal(await dotsDifferingFrom(page, journey.picture), 0);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('into a topic file and back to its menu', async () => {
    const page = await openSite(browser);
    await type(page, 'ArrowUp', 'Enter');
    await type(page, 'ArrowDown', 'Enter');
    await type(page, 'ArrowDown', 'ArrowDown');
    assert.equal(await dotsDifferingFrom(page, 'topic-menu'), 0);
    await type(page, 'Enter');
    assert.notEqual(await dotsDifferingFrom(page, 'topic-menu'), 0, 'the viewer is shown');
    await type(page, 'Escape');
    assert.equal(await dotsDifferingFrom(page, 'topic-menu'), 0);
    await page.close();
  });
});

describe('fonts and colours change what the canvas shows', () => {
  test('another font: the canvas reads back in that font\'s glyphs', async () => {
    const page = await openSite(browser);
    const before = await canvasDots(page);
    await type(page, 'ArrowDown', 'ArrowDown', 'Enter');
    await type(page, 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter');  // ASCII
    const text = await screenText(page, 'ASCII.FNT');
    assert.ok(text.some(line => line.includes('CHANGE FONT')), text.join('\n'));
    assert.notDeepEqual(await canvasDots(page), before);
    await page.close();
  });

  test('a theme recolours the screen and changes nothing else', async () => {
    const page = await openSite(browser);
    await type(page, 'ArrowDown');  // CHANGE COLORS highlighted, in BLUE
    const blue = await canvasDots(page);
    await type(page, 'Enter');
    await type(page, 'Enter');  // ICE: back in the main menu
    const ice = await canvasDots(page);
    // Every dot of one colour before has one same colour after.
    const recoloured = new Map();
    for (let i = 0; i < blue.length; i += 4) {
      const from = blue.readUInt32BE(i), to = ice.readUInt32BE(i);
      if (!recoloured.has(from)) recoloured.set(from, to);
      assert.equal(recoloured.get(from), to, `dot ${i / 4}`);
    }
    assert.ok([...recoloured].some(([from, to]) => from !== to));
    await page.close();
  });
});

describe('files', () => {
  test('a font file missing from the library is created in memory and loads blank', async () => {
    const page = await openSite(browser, '&without=ROMAN-1.FNT');
    for (let time = 0; time < 2; time++) {  // the second time the file is there, empty
      await type(page, 'ArrowDown', 'ArrowDown', 'Enter');
      await type(page, 'ArrowDown', 'ArrowDown', 'Enter');
      const text = await screenText(page, 'ROMAN-1.FNT');
      assert.ok(text.every(line => line === ''), 'no glyph shows');  // a blank font reads as spaces only
      assert.equal(await page.evaluate(() => window.tuvonel.state), 'running');
    }
    await page.close();
  });
});

describe('the program end', () => {
  test('an error stop: readme.txt left out of the library', async () => {
    const page = await openSite(browser, '&without=readme.txt');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.tuvonel.framesShown > 0 && performance.now() - window.tuvonel.lastShown > 300);
    const text = await screenText(page, 'BLOCK.FNT');
    // The console writes over what is there, keeping the frame's right edge.
    const failure = text.findIndex(line => /^File not found in module LIB {6}at address 1F4A:[0-9A-F]{4}º$/.test(line));
    assert.ok(failure >= 0, text.join('\n'));
    assert.match(text[failure + 2], /^Hit any key to return to system {23}º$/);
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.tuvonel.state === 'ended');
    assert.equal(await page.evaluate(() => window.tuvonel.exitCode), 255);
    assert.equal(await page.isVisible('#ended'), true);
    await page.keyboard.press('Enter');  // starts again
    await waitForKeyWait(page);
    assert.equal(await dotsDifferingFrom(page, 'start-screen'), 0);
    await page.close();
  });

  test('Esc in the main menu ends the program with status 0', async () => {
    const page = await openSite(browser);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.tuvonel.state === 'ended');
    assert.equal(await page.evaluate(() => window.tuvonel.exitCode), 0);
    assert.equal(await page.isVisible('#ended'), true);
    await page.close();
  });
});

// What ran while tracing through the DevTools protocol for `milliseconds`,
// with `during` run at the start: animation frames fired, and calls into the
// site's own scripts (a timer or frame callback of ours shows as one). From
// when the live region has said the last change (once, within 0.4 s of it).
async function firedWhile(page, milliseconds, during = async () => {}) {
  await page.waitForFunction(() => !window.tuvonel.announcing);
  const cdp = await page.context().newCDPSession(page);
  const events = [];
  cdp.on('Tracing.dataCollected', ({ value }) => events.push(...value));
  const complete = new Promise(resolve => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.start', { traceConfig: { includedCategories: ['devtools.timeline'] } });
  await during();
  await page.waitForTimeout(milliseconds);
  await cdp.send('Tracing.end');
  await complete;
  const ours = e => e.name === 'FunctionCall' && (e.args?.data?.url ?? '').startsWith(siteUrl);
  return {
    animationFrames: events.filter(e => e.name === 'FireAnimationFrame').length,
    callsIntoThePage: events.filter(ours).length,
  };
}

describe('idle cost', () => {
  test('the main menu waiting for a key runs no animation frame and no timer', async () => {
    const page = await openSite(browser);
    const fired = await firedWhile(page, 2000);
    assert.deepEqual(fired, { animationFrames: 0, callsIntoThePage: 0 });
    await page.close();
  });

  test('after keys and a beep the sound is suspended and the menu runs nothing', async () => {
    // The library with a bell code in readme.txt: viewing it beeps.
    const library = unpackTar('library.tar.gz', gunzipSync(readFileSync(`${process.env.TUVONEL_SITE_DIR}/library.tar.gz`)));
    library.set('readme.txt', Buffer.from('line 0\r\nA bell: \x07.\r\nline 2\r\n'));
    const body = gzip(tar([...library].map(([name, bytes]) => ({ name, bytes: Buffer.from(bytes) }))));
    const page = await openSite(browser, '', { serviceWorkers: 'block', routes: { 'library.tar.gz': route => route.fulfill({ body }) } });
    assert.equal(await page.evaluate(() => window.tuvonel.audioState), 'none', 'no sound made before a beep');
    await type(page, 'Enter');  // readme.txt
    await page.waitForFunction(() => window.tuvonel.beepsSounded === 1 && window.tuvonel.audioState === 'suspended');
    await type(page, 'Escape');
    const fired = await firedWhile(page, 2000);
    assert.deepEqual(fired, { animationFrames: 0, callsIntoThePage: 0 });
    assert.equal(await page.evaluate(() => window.tuvonel.audioState), 'suspended');
    await page.close();
  });

  test('the tracing sees the animation frames of a font load', async () => {
    const page = await openSite(browser);
    const fired = await firedWhile(page, 1500, () => type(page, 'ArrowDown', 'ArrowDown', 'Enter', 'Enter'));
    assert.ok(fired.animationFrames > 10 && fired.callsIntoThePage > 10, JSON.stringify(fired));
    await page.close();
  });
});
