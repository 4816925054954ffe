// The site as a browser fetches it: an installable page (icon, manifest),
// kept by its service worker for starting offline and replaced by a new
// build, and sent compressed by make web-serve.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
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
  const index = join(dir, 'index.html'), worker = join(dir, 'service_worker.js');
  return {
    dir, url, worker,
    // A new build of the page, its worker stamped with the new files' digests.
    rebuild() {
      writeFileSync(index, readFileSync(index, 'utf8').replace('<title>Tuvonel</title>', '<title>Tuvonel, rebuilt</title>'));
      execFileSync('python3', [new URL('../../backends/web/stamp_worker.py', import.meta.url).pathname, dir, worker]);
    },
    stop: () => { server.kill(); rmSync(dir, { recursive: true, force: true }); },
  };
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
      site.rebuild();
      writeFileSync(site.worker, readFileSync(site.worker, 'utf8').replace(/^const version = .*$/m, "const version = 'rebuilt';"));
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

// Waits until the page's worker registration has no worker installing, after
// asking the server for a new one; gives the names of the caches then.
const settledCaches = page => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  await registration.update().catch(() => {});
  while (registration.installing) await new Promise(resolve => setTimeout(resolve, 50));
  return caches.keys();
});

describe('the kept site heals', () => {
  test('a new build whose archive arrives damaged while its worker installs is kept only once whole', async () => {
    const site = await serveCopy();
    try {
      const context = await browser.newContext();
      const page = await context.newPage();
      await page.goto(`${site.url}?clock=12:00:00`);
      await waitForKeyWait(page);
      await controlled(page);
      const first = await page.evaluate(() => caches.keys());
      // The new build is on the server, but its archive only half uploaded.
      site.rebuild();
      const archive = join(site.dir, 'library.tar.gz'), whole = readFileSync(archive);
      writeFileSync(archive, whole.subarray(0, whole.length >> 1));
      assert.deepEqual(await settledCaches(page), first);  // the worker failed to install: the old site stays
      await page.reload();
      await waitForKeyWait(page);
      // Then the whole archive: the new build's worker installs, and the page after next runs it.
      writeFileSync(archive, whole);
      await settledCaches(page);
      await until(async () => {
        const kept = await page.evaluate(() => caches.keys());
        return kept.length === 1 && kept[0] !== first[0];  // the new one, once it has dropped the old
      });
      await page.reload();
      await waitForKeyWait(page);
      assert.equal(await page.title(), 'Tuvonel, rebuilt');
      await page.keyboard.press('Enter');  // readme.txt, from the new build's library
      await waitForKeyWait(page);
      await context.close();
    } finally {
      site.stop();
    }
  });

  test('a kept archive that does not unpack is fetched again from the server', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${siteUrl}?clock=12:00:00`);
    await waitForKeyWait(page);
    await controlled(page);
    await page.evaluate(async () => {
      const cache = await caches.open((await caches.keys())[0]);
      await cache.put(new URL('library.tar.gz', location.href).href, new Response('<html>a portal</html>'));
    });
    await page.reload();
    await waitForKeyWait(page);
    await page.keyboard.press('Enter');
    await waitForKeyWait(page);
    // and the kept copy is the server's again
    const kept = await page.evaluate(async () => {
      const cache = await caches.open((await caches.keys())[0]);
      return (await (await cache.match(new URL('library.tar.gz', location.href).href)).arrayBuffer()).byteLength;
    });
    assert.equal(kept, readFileSync(join(siteDir, 'library.tar.gz')).length);
    await context.close();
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
