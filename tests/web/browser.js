// Headless Chromium (Debian's /usr/bin/chromium, never a download) on the
// served site, and what the tests read from the page.
import { readFileSync } from 'node:fs';
import { chromium } from 'playwright-core';

export const siteUrl = process.env.TUVONEL_SITE_URL;
export const referenceDir = process.env.TUVONEL_REFERENCE;
export const libraryDir = process.env.TUVONEL_LIBRARY;

export async function launch() {
  return chromium.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', args: ['--no-sandbox'] });
}

// A page on the site at the fixed time of day the native pictures show.
// `options`: the page's (viewport, deviceScaleFactor, serviceWorkers, ...);
// `ready: false` returns without waiting for the program; `url`: another site;
// `routes`: site files answered by handlers (page.route's).
export async function openSite(browser, query = '', { ready = true, url = siteUrl, routes = {}, ...options } = {}) {
  const page = await browser.newPage({ viewport: { width: 800, height: 600 }, ...options });
  page.setDefaultTimeout(20000);
  const errors = [];
  page.on('pageerror', e => errors.push(e.message));
  page.errors = errors;
  for (const [file, handler] of Object.entries(routes)) await page.route(`**/${file}`, handler);
  await page.goto(`${url}?clock=12:00:00${query}`);
  if (ready) await waitForKeyWait(page);
  return page;
}

// Until the program sleeps waiting for a key with nothing left to draw.
// A run that failed meanwhile, or a wait that runs out, says what the page
// was doing.
export async function waitForKeyWait(page) {
  try {
    await page.waitForFunction(() => {
      const { state, waitingForKey } = window.tuvonel;
      if (state === 'failed') throw new Error('the run failed');
      return state === 'running' && waitingForKey;
    });
  } catch (error) {
    const seen = await page.evaluate(() => ({
      ...window.tuvonel, ended: document.getElementById('ended').textContent,
    })).catch(() => ({}));
    error.message += `; the page: ${JSON.stringify(seen)}`;
    throw error;
  }
}

// Types the keys (KeyboardEvent key names), then waits for the program to wait.
export async function type(page, ...keys) {
  for (const key of keys) await page.keyboard.press(key);
  await page.waitForTimeout(50);
  await waitForKeyWait(page);
}

// The canvas's 720x400 dots as RGBA bytes.
export async function canvasDots(page) {
  const base64 = await page.evaluate(() => {
    const dots = document.getElementById('screen').getContext('2d').getImageData(0, 0, 720, 400).data;
    let text = '';
    for (let i = 0; i < dots.length; i += 0x8000) text += String.fromCharCode(...dots.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// How many of the canvas's dots differ from the native renderer's picture.
export async function dotsDifferingFrom(page, pictureName) {
  const png = readFileSync(`${referenceDir}/${pictureName}.png`).toString('base64');
  return page.evaluate(async png => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const scratch = new OffscreenCanvas(720, 400);
    const context = scratch.getContext('2d');
    context.drawImage(image, 0, 0);
    const want = context.getImageData(0, 0, 720, 400).data;
    const got = document.getElementById('screen').getContext('2d').getImageData(0, 0, 720, 400).data;
    let differing = 0;
    for (let i = 0; i < want.length; i += 4)
      if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) differing++;
    return differing;
  }, png);
}

// The screen's text read back from the canvas with a font file's glyphs: a
// cell's dots in any colour but its ninth column's (the background) are ink.
export async function screenText(page, fontFile) {
  const font = [...readFileSync(`${libraryDir}/${fontFile}`)];
  return page.evaluate(font => {
    const pixels = new Uint32Array(document.getElementById('screen').getContext('2d').getImageData(0, 0, 720, 400).data.buffer);
    const glyphOf = new Map();
    for (let code = 255; code >= 0; code--) glyphOf.set(font.slice(code * 16, code * 16 + 16).join(','), code);
    glyphOf.set(font.slice(32 * 16, 33 * 16).join(','), 32);  // a blank cell reads as a space
    const lines = [];
    for (let row = 0; row < 25; row++) {
      let line = '';
      for (let column = 0; column < 80; column++) {
        const rows = [];
        for (let y = 0; y < 16; y++) {
          const dot = x => pixels[(row * 16 + y) * 720 + column * 9 + x];
          const background = dot(8);
          let byte = 0;
          for (let x = 0; x < 8; x++) if (dot(x) !== background) byte |= 0x80 >> x;
          rows.push(byte);
        }
        const code = glyphOf.get(rows.join(','));
        line += code === undefined ? '?' : String.fromCharCode(code);
      }
      lines.push(line.trimEnd());
    }
    return lines;
  }, font);
}
