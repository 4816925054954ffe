// The README's pictures of the web edition: the viewer over a topic menu, as
// a page of WIDTHxHEIGHT CSS pixels shows it (960x720 unless given).
// Usage: node picture.mjs SITE-URL OUT.png [WIDTHxHEIGHT]
import { launch, type } from './browser.js';

const [url, out, size = '960x720'] = process.argv.slice(2);
const [width, height] = size.split('x').map(Number);
const browser = await launch();
const page = await browser.newPage({ viewport: { width, height } });
await page.goto(`${url}?clock=12:00:00`);
await page.waitForFunction(() => window.tuvonel.waitingForKey);
await type(page, 'ArrowUp', 'Enter');
await type(page, 'ArrowDown', 'Enter');
await type(page, 'ArrowDown', 'ArrowDown', 'Enter');
await page.screenshot({ path: out });
await browser.close();
