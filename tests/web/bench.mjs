// The web edition's size and speed: what the page transfers from a plain
// static host and from make web-serve, the time from opening the page to its
// first frame and to the main menu, from a key to its frame, the screen's
// share of a maximised browser, and what a waiting page costs the browser
// beside an empty page; the first frame over a slow mobile link and
// Lighthouse's performance scores. Usage: node bench.mjs SITE-FOLDER SITE-URL
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gunzipSync, gzipSync } from 'node:zlib';

import { unpackTar } from '../../backends/web/site/library_archive.js';
import { gzip, tar } from './archives.js';
import { launch } from './browser.js';
import { lighthouseScores } from './lighthouse.mjs';

const [site, url] = process.argv.slice(2);
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = value => `${value.toFixed(1)} ms`;

// What the page fetches, as Chromium counts the bytes on the wire: from
// make web-serve (gzip) and, for a plain static host, the files' own sizes.
async function transfers(browser) {
  const page = await browser.newPage({ serviceWorkers: 'block' });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  const names = new Map(), sent = new Map();
  cdp.on('Network.responseReceived', ({ requestId, response }) => names.set(requestId, new URL(response.url).pathname.slice(1) || 'index.html'));
  cdp.on('Network.loadingFinished', ({ requestId, encodedDataLength }) => sent.set(requestId, encodedDataLength));
  await page.goto(url);
  await page.waitForFunction(() => window.tuvonel.waitingForKey);
  await page.waitForTimeout(500);
  await page.close();
  return [...names].filter(([id]) => sent.has(id)).map(([id, name]) => ({ name, wire: sent.get(id), plain: statSync(join(site, name)).size }));
}
const kib = bytes => `${(bytes / 1024).toFixed(0)} KiB`;

// CPU time (clock ticks) and context switches of this script's browser: the
// processes descended from this one.
function browserCost() {
  const parents = new Map();
  for (const pid of readdirSync('/proc').filter(name => /^\d+$/.test(name))) {
    try {
      const line = readFileSync(`/proc/${pid}/stat`, 'utf8');
      parents.set(+pid, +line.slice(line.lastIndexOf(')') + 2).split(' ')[1]);
    } catch {}  // ended meanwhile
  }
  const ours = new Set([process.pid]);
  for (let grown = true; grown;) {
    grown = false;
    for (const [pid, parent] of parents) if (!ours.has(pid) && ours.has(parent)) ours.add(pid), (grown = true);
  }
  ours.delete(process.pid);
  let ticks = 0, switches = 0;
  for (const pid of ours) {
    try {
      const line = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = line.slice(line.lastIndexOf(')') + 2).split(' ');  // from the state on: utime, stime are 11, 12
      ticks += +fields[11] + +fields[12];
      const status = readFileSync(`/proc/${pid}/status`, 'utf8');
      switches += +status.match(/^voluntary_ctxt_switches:\s+(\d+)/m)[1] + +status.match(/^nonvoluntary_ctxt_switches:\s+(\d+)/m)[1];
    } catch {}
  }
  return { ticks, switches };
}

// The browser's cost for `seconds` with only `page` open and waiting.
async function idleCost(page, seconds = 5) {
  await page.waitForTimeout(1000);
  const before = browserCost(), start = performance.now();
  await page.waitForTimeout(seconds * 1000);
  const after = browserCost(), elapsed = (performance.now() - start) / 1000;
  return { cpu: (after.ticks - before.ticks) / 100 / elapsed, switches: (after.switches - before.switches) / elapsed };
}

const browser = await launch();
const sizes = await transfers(browser);
const loads = [];
for (let run = 0; run < 5; run++) {
  const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
  await page.goto(url);
  await page.waitForFunction(() => window.tuvonel.firstKeyWait !== null);
  loads.push(await page.evaluate(() => ({ firstFrame: tuvonel.firstShown, menu: tuvonel.firstKeyWait })));
  await page.close();
}

// The first frame over Lighthouse's slow mobile link (1.6 Mbit/s down,
// 750 kbit/s up, 150 ms round trip), nothing cached: the median of 3.
// From `at`, another address of the site (the debug build's, to compare).
async function firstFrameOnSlowLink(at = url) {
  const times = [];
  for (let run = 0; run < 3; run++) {
    const context = await browser.newContext({ serviceWorkers: 'block', viewport: { width: 412, height: 823 } });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8,
    });
    await page.goto(at);
    await page.waitForFunction(() => window.tuvonel.firstShown !== null, null, { timeout: 60000 });
    times.push(await page.evaluate(() => tuvonel.firstShown));
    await context.close();
  }
  return median(times);
}
const slowFirstFrame = await firstFrameOnSlowLink();
// TUVONEL_DEBUG_URL: the site built with WEB_DEBUG=1, served, side by side.
const debugUrl = process.env.TUVONEL_DEBUG_URL;
const slowDebugFirstFrame = debugUrl ? await firstFrameOnSlowLink(debugUrl) : null;

// Key to frame on a page of `width` x `height`: each frame is scaled to it.
async function keysToFrames(width, height, count) {
  const page = await browser.newPage({ viewport: { width, height } });
  await page.goto(url);
  await page.waitForFunction(() => window.tuvonel.waitingForKey);
  await page.evaluate(() => addEventListener('keydown', () => (window.keyAt = performance.now()), true));
  const times = [];
  for (let i = 0; i < count; i++) {
    const shown = await page.evaluate(() => tuvonel.framesShown);
    await page.keyboard.press(i % 2 ? 'ArrowUp' : 'ArrowDown');
    await page.waitForFunction(n => tuvonel.framesShown > n && tuvonel.waitingForKey, shown);
    times.push(await page.evaluate(() => tuvonel.lastShown - window.keyAt));
  }
  const share = await page.evaluate(() => {
    const box = document.getElementById('shown').getBoundingClientRect();
    return { width: box.width, height: box.height, share: (box.width * box.height) / (innerWidth * innerHeight) };
  });
  await page.close();
  return { times, share };
}
const keyToFrame = (await keysToFrames(800, 600, 20)).times;
// The screen's share of a maximised browser on a 1920x1080 monitor.
const { times: keyToFrameMaximised, share } = await keysToFrames(1920, 960, 20);

// Idle: an empty page; the main menu after keys and a beep (a library whose
// readme.txt rings the bell); and a page holding a running AudioContext, as
// the page did once a key had been pressed.
const empty = await browser.newPage();
await empty.goto('about:blank');
const emptyCost = await idleCost(empty);
await empty.close();
const library = unpackTar('library.tar.gz', gunzipSync(readFileSync(join(site, 'library.tar.gz'))));
library.set('readme.txt', Buffer.from('line 0\r\nA bell: \x07.\r\n'));
const ringing = gzip(tar([...library].map(([name, bytes]) => ({ name, bytes: Buffer.from(bytes) }))));
const beeped = await browser.newPage({ serviceWorkers: 'block' });
await beeped.route('**/library.tar.gz', route => route.fulfill({ body: ringing }));
await beeped.goto(url);
await beeped.waitForFunction(() => window.tuvonel.waitingForKey);
for (const key of ['ArrowDown', 'ArrowUp', 'Enter']) await beeped.keyboard.press(key);
await beeped.waitForFunction(() => window.tuvonel.beepsSounded === 1 && window.tuvonel.audioState === 'suspended');
await beeped.keyboard.press('Escape');
await beeped.waitForFunction(() => window.tuvonel.waitingForKey);
const beepedCost = await idleCost(beeped);
await beeped.close();
const running = await browser.newPage();
await running.goto('about:blank');
await running.evaluate(() => { window.kept = new AudioContext(); return window.kept.resume(); });
const runningCost = await idleCost(running);
await running.close();
await browser.close();
const scores = await lighthouseScores(url);

const menu = median(loads.map(l => l.menu)), firstFrame = median(loads.map(l => l.firstFrame));
const fontLoad = median(loads.map(l => l.menu - l.firstFrame));
const frame = 1000 / 60;
const firstNeeds = ['index.html', 'tuvonel.js', 'wasi_files.js', 'library_archive.js', 'tuvonel.wasm', 'start.tar.gz', 'library-names.txt'];
const sum = (files, key) => files.reduce((total, f) => total + f[key], 0);
const first = sizes.filter(f => firstNeeds.includes(f.name));
const wire = sum(sizes, 'wire'), plain = sum(sizes, 'plain');
console.log('#### Web edition (headless Chromium, served from 127.0.0.1)\n');
console.log('| figure | value | target | met |\n|---|---:|---|---|');
console.log(`| sent by make web-serve (gzip): ${sizes.map(f => `${f.name} ${kib(f.wire)}`).join(', ')} | ${kib(wire)} | < 1 MB | ${wire < 1e6 ? 'yes' : 'NO'} |`);
console.log(`|   of which needed for the first frame (the program, the page, the start font) | ${kib(sum(first, 'wire'))} | - | - |`);
console.log(`| sent by a plain static host (no compression; the archives are gzip files) | ${kib(plain)} | - | - |`);
console.log(`|   of which needed for the first frame | ${kib(sum(first, 'plain'))} | - | - |`);
console.log(`| page opened to first frame on the canvas (median of 5) | ${ms(firstFrame)} | - | - |`);
console.log(`| page opened to the main menu waiting, font load included | ${ms(menu)} | - | - |`);
console.log(`|   of which the LOADING FONT animation | ${ms(fontLoad)} | - | - |`);
console.log(`|   the rest | ${ms(menu - fontLoad)} | <= 500 ms | ${menu - fontLoad <= 500 ? 'yes' : 'NO'} |`);
console.log(`| key to its frame on the canvas, an 800x600 page (median of 20) | ${ms(median(keyToFrame))} | <= one frame (${ms(frame)}) | ${median(keyToFrame) <= frame ? 'yes' : 'NO'} |`);
console.log(`|   the slowest of 20 | ${ms(Math.max(...keyToFrame))} | - | - |`);
console.log(`| key to its frame in a maximised browser, 1280x960 scaled (median of 20) | ${ms(median(keyToFrameMaximised))} | <= one frame (${ms(frame)}) | ${median(keyToFrameMaximised) <= frame ? 'yes' : 'NO'} |`);
console.log(`| the screen in a maximised browser (1920x960 page): ${share.width}x${share.height} | ${(share.share * 100).toFixed(0)} % of the page | largest 4:3 | ${Math.abs(share.share - 2 / 3) < 0.01 ? 'yes' : 'NO'} |`);
const cost = c => `${(c.cpu * 100).toFixed(2)} % of a core, ${c.switches.toFixed(0)} switches/s`;
console.log(`| idle 5 s, an empty page | ${cost(emptyCost)} | - | - |`);
console.log(`| idle 5 s, the main menu after keys and a beep | ${cost(beepedCost)} | as the empty page | ${beepedCost.cpu <= emptyCost.cpu + 0.005 && beepedCost.switches <= emptyCost.switches * 1.5 + 20 ? 'yes' : 'NO'} |`);
console.log(`| idle 5 s, a page with a running AudioContext (the page before) | ${cost(runningCost)} | - | - |`);
const wasm = statSync(join(site, 'tuvonel.wasm')).size;
console.log(`| tuvonel.wasm, no debug information (make web; WEB_DEBUG=1 keeps it) | ${kib(wasm)} | - | - |`);
console.log(`| first frame over a 1.6 Mbit/s link, 150 ms round trip, nothing cached (median of 3) | ${ms(slowFirstFrame)} | - | - |`);
if (debugUrl) console.log(`|   the same from ${debugUrl}, the debug build (WEB_DEBUG=1) | ${ms(slowDebugFirstFrame)} | - | - |`);
const lighthouseRow = (name, r) => `| Lighthouse performance, ${name} (median of 3): first / largest contentful paint ${ms(r.fcp)} / ${ms(r.lcp)}, blocking ${ms(r.tbt)}, layout shift ${r.cls.toFixed(3)} | ${r.score} | >= 95 | ${r.score >= 95 ? 'yes' : 'NO'} |`;
console.log(lighthouseRow('desktop', scores.desktop));
console.log(lighthouseRow('mobile', scores.mobile));
