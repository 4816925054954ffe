// The web edition's size and speed: the site's transfer size with gzip, the
// time from opening the page to the main menu, and from a key to its frame
// on the canvas. Usage: node bench.mjs SITE-FOLDER SITE-URL
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { launch } from './browser.js';

const [site, url] = process.argv.slice(2);
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = value => `${value.toFixed(1)} ms`;

// What a server with gzip sends; the library is gzipped already.
const sizes = readdirSync(site)
  .filter(name => statSync(join(site, name)).isFile())
  .map(name => {
    const bytes = readFileSync(join(site, name));
    return { name, raw: bytes.length, gzip: name.endsWith('.gz') ? bytes.length : gzipSync(bytes, { level: 9 }).length };
  });
const total = sizes.reduce((sum, f) => sum + f.gzip, 0);

const browser = await launch();
const loads = [];
for (let run = 0; run < 5; run++) {
  const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
  await page.goto(url);
  await page.waitForFunction(() => window.tuvonel.firstKeyWait !== null);
  loads.push(await page.evaluate(() => ({ firstFrame: tuvonel.firstShown, menu: tuvonel.firstKeyWait })));
  await page.close();
}

const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
await page.goto(url);
await page.waitForFunction(() => window.tuvonel.waitingForKey);
await page.evaluate(() => addEventListener('keydown', () => (window.keyAt = performance.now()), true));
const keyToFrame = [];
for (let i = 0; i < 20; i++) {
  const shown = await page.evaluate(() => tuvonel.framesShown);
  await page.keyboard.press(i % 2 ? 'ArrowUp' : 'ArrowDown');
  await page.waitForFunction(n => tuvonel.framesShown > n && tuvonel.waitingForKey, shown);
  keyToFrame.push(await page.evaluate(() => tuvonel.lastShown - window.keyAt));
}
await browser.close();

const menu = median(loads.map(l => l.menu)), firstFrame = median(loads.map(l => l.firstFrame));
const fontLoad = median(loads.map(l => l.menu - l.firstFrame));
const frame = 1000 / 60;
console.log('#### Web edition (headless Chromium, served from 127.0.0.1)\n');
console.log('| figure | value | target | met |\n|---|---:|---|---|');
console.log(`| transfer size with gzip (${sizes.map(f => `${f.name} ${(f.gzip / 1024).toFixed(0)} KiB`).join(', ')}) | ${(total / 1024).toFixed(0)} KiB | < 1 MB | ${total < 1e6 ? 'yes' : 'NO'} |`);
console.log(`| page opened to first frame on the canvas (median of 5) | ${ms(firstFrame)} | - | - |`);
console.log(`| page opened to the main menu waiting, font load included | ${ms(menu)} | - | - |`);
console.log(`|   of which the LOADING FONT animation | ${ms(fontLoad)} | - | - |`);
console.log(`|   the rest | ${ms(menu - fontLoad)} | <= 500 ms | ${menu - fontLoad <= 500 ? 'yes' : 'NO'} |`);
console.log(`| key to its frame on the canvas (median of 20) | ${ms(median(keyToFrame))} | <= one frame (${ms(frame)}) | ${median(keyToFrame) <= frame ? 'yes' : 'NO'} |`);
console.log(`|   the slowest of 20 | ${ms(Math.max(...keyToFrame))} | - | - |`);
