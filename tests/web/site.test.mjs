// The site as a browser fetches it: an installable page (icon, manifest),
// kept by its service worker for starting offline and replaced by a new
// build, and sent compressed by make web-serve.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { dotsDifferingFrom, launch, openSite, siteUrl, waitForKeyWait } from './browser.js';

const siteDir = process.env.TUVONEL_SITE_DIR;
let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// A copy of the site on a server of its own, to build anew under the page.
async function serveCopy() {
  const dir = mkdtempSync(join(tmpdir(), 'tuvonel-site-'));
  cpSync(siteDir, dir, { recursive: true });
  const server = spawn('python3', ['-u', new URL('../../backends/web/serve.py', import.meta.url).pathname, dir, '0']);
  const url = await new Promise((resolve, reject) => {
    let said = '';
    server.stdout.on('data', data => {
      said += data;
      const found = said.match(/http:\/\/\S+/);
      if (found) resolve(found[0]);
    });
    server.on('exit', code => reject(new Error(`serve.py ended with ${code}`)));
  });
  return { dir, url, stop: () => { server.kill(); rmSync(dir, { recursive: true, force: true }); } };
}

// Polls `condition` (an async function) until it holds, for up to 20 s.
async function until(condition) {
  for (const deadline = Date.now() + 20000; !(await condition());) {
    if (Date.now() > deadline) throw new Error(`never held: ${condition}`);
    await new Promise(resolve => setTimeout(resolve, 100));
  }
}

const controlled = page => page.waitForFunction(() => navigator.serviceWorker.controller !== null);

describe('the page installs as an app', () => {
  test('the icon and the manifest\'s icons are served, and Chromium finds nothing against installing', async () => {
    const page = await openSite(browser);
    const manifest = await (await page.request.get(new URL('manifest.webmanifest', siteUrl).href)).json();
    assert.equal(manifest.name, 'Tuvonel');
    for (const href of [await page.getAttribute('link[rel=icon]', 'href'), ...manifest.icons.map(icon => icon.src)]) {
      const response = await page.request.get(new URL(href, siteUrl).href);
      assert.equal(response.status(), 200, href);
      assert.match(response.headers()['content-type'], /^image\//, href);
    }
    await controlled(page);
    const cdp = await page.context().newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    // Test contexts are incognito, where nothing installs.
    assert.deepEqual(installabilityErrors.filter(e => e.errorId !== 'in-incognito'), []);
    await page.close();
  });
});

describe('the service worker', () => {
  test('after one visit the page starts offline', async () => {
    const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
    const page = await context.newPage();
    await page.goto(`${siteUrl}?clock=12:00:00`);
    await waitForKeyWait(page);
    await controlled(page);
    await context.setOffline(true);
    await page.reload();
    await waitForKeyWait(page);
    assert.equal(await dotsDifferingFrom(page, 'start-screen'), 0);
    await page.keyboard.press('Enter');  // readme.txt, from the kept library
    await waitForKeyWait(page);
    assert.equal(await page.evaluate(() => window.tuvonel.state), 'running');
    await context.close();
  });

  test('a new build replaces the kept site', async () => {
    const site = await serveCopy();
    try {
      const context = await browser.newContext();
      const page = await context.newPage();
      await page.goto(site.url);
      await controlled(page);
      const keptBefore = await page.evaluate(() => caches.keys());
      // A new build: another page and a worker of another version.
      const index = join(site.dir, 'index.html'), worker = join(site.dir, 'service_worker.js');
      writeFileSync(index, readFileSync(index, 'utf8').replace('<title>Tuvonel</title>', '<title>Tuvonel, rebuilt</title>'));
      writeFileSync(worker, readFileSync(worker, 'utf8').replace(/^const version = .*$/m, "const version = 'rebuilt';"));
      await page.reload();
      // The new worker fills its cache, then drops the old one.
      await until(async () => (await page.evaluate(() => caches.keys())).join() === 'tuvonel-rebuilt');
      await page.reload();
      assert.equal(await page.title(), 'Tuvonel, rebuilt');
      assert.equal(keptBefore.length, 1);
      assert.notDeepEqual(keptBefore, ['tuvonel-rebuilt']);
      await context.close();
    } finally {
      site.stop();
    }
  });
});

describe('make web-serve compresses', () => {
  const files = [
    { name: 'tuvonel.wasm', type: 'application/wasm', encoding: 'gzip' },
    { name: 'tuvonel.js', type: 'text/javascript', encoding: 'gzip' },
    { name: '', type: 'text/html', encoding: 'gzip' },
    { name: 'library.tar.gz', type: 'application/gzip', encoding: undefined },  // gzip already: sent as it is
  ];
  for (const { name, type, encoding } of files) {
    test(name || 'the page', async () => {
      const response = await fetch(new URL(name, siteUrl), { headers: { 'Accept-Encoding': 'gzip' } });
      assert.equal(response.headers.get('content-type'), type);
      assert.equal(response.headers.get('content-encoding') ?? undefined, encoding);
      const body = Buffer.from(await response.arrayBuffer());  // fetch undoes the gzip
      assert.deepEqual(body, readFileSync(join(siteDir, name || 'index.html')));
    });
  }
});
