// The README's picture of the web edition: the viewer over a topic menu, as
// a page at 960x720 shows it. Usage: node picture.mjs SITE-URL OUT.png
import { launch, type } from './browser.js';

const [url, out] = process.argv.slice(2);
const browser = await launch();
const page = await browser.newPage({ viewport: { width: 960, height: 720 } });
await page.goto(`${url}?clock=12:00:00`);
await page.waitForFunction(() => window.tuvonel.waitingForKey);
await type(page, 'ArrowUp', 'Enter');
await type(page, 'ArrowDown', 'Enter');
await type(page, 'ArrowDown', 'ArrowDown', 'Enter');
await page.screenshot({ path: out });
await browser.close();
