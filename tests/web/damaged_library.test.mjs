// A damaged library archive ends the page with one line naming the archive
// and what is wrong (never a hang, never a blank font); and one run starts
// at a time however fast Return is pressed.
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';

import { gzip, tar } from './archives.js';
import { launch, openSite, screenText, waitForKeyWait } from './browser.js';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const text = 'A short text.\r\n';
const file = (name, options = {}) => ({ name, bytes: Buffer.from(text), ...options });
const realLibrary = readFileSync(`${process.env.TUVONEL_SITE_DIR}/library.tar.gz`);

describe('a damaged archive ends with a line saying what is wrong', () => {
  const cases = [
    { name: 'a negative size', archive: 'library.tar.gz', body: gzip(tar([file('readme.txt', { fields: { size: '-1000\0' } })])), says: /readme\.txt\) has a bad size field/ },
    { name: 'a size past the archive\'s end', archive: 'library.tar.gz', body: gzip(tar([file('readme.txt', { fields: { size: '00000177777\0' } })])), says: /larger than what is left/ },
    { name: 'a digit that is not octal', archive: 'library.tar.gz', body: gzip(tar([file('readme.txt', { fields: { mode: '0000698\0' } })])), says: /bad mode field/ },
    { name: 'a device number that is not octal', archive: 'library.tar.gz', body: gzip(tar([file('readme.txt', { fields: { major: '12x\0' } })])), says: /bad device major field/ },
    { name: 'a plain file with a link name', archive: 'library.tar.gz', body: gzip(tar([file('readme.txt', { fields: { link: 'readme.txt' } })])), says: /bad link name field/ },
    { name: 'a wrong checksum', archive: 'library.tar.gz', body: gzip(tar([file('readme.txt', { checksum: '000001\0 ' })])), says: /entry 1 has a wrong checksum/ },
    { name: 'a name with a folder', archive: 'library.tar.gz', body: gzip(tar([file('../readme.txt')])), says: /entry 1 has a bad name/ },
    { name: 'a link rather than a file', archive: 'library.tar.gz', body: gzip(tar([file('readme.txt', { fields: { type: '2' } })])), says: /is not a plain file/ },
    { name: 'no end blocks', archive: 'library.tar.gz', body: gzip(tar([file('readme.txt')], { end: false })), says: /ends before its end-of-archive blocks/ },
    { name: 'gzip of random bytes', archive: 'library.tar.gz', body: gzip(randomBytes(20000)), says: /entry 1 has a wrong checksum/ },
    { name: 'random bytes, not gzip', archive: 'library.tar.gz', body: randomBytes(20000), says: /not gzip data/ },
    { name: 'the library cut short', archive: 'library.tar.gz', body: realLibrary.subarray(0, realLibrary.length >> 1), says: /cut short or corrupt/ },
    { name: 'the start font\'s archive', archive: 'start.tar.gz', body: gzip(tar([file('BLOCK.FNT', { fields: { size: '4O96\0' } })])), says: /bad size field/ },
  ];
  for (const { name, archive, body, says } of cases) {
    test(name, async () => {
      const page = await openSite(browser, '', {
        ready: false, serviceWorkers: 'block',
        routes: { [archive]: route => route.fulfill({ body, contentType: 'application/gzip' }) },
      });
      await page.waitForFunction(() => window.tuvonel.state === 'failed');
      const line = await page.textContent('#ended');
      assert.match(line, new RegExp(`^Tuvonel (could not start|stopped): ${archive.replace('.', '\\.')} is damaged: `));
      assert.match(line, says);
      assert.equal(await page.isVisible('#ended'), true);
      await page.close();
    });
  }

  test('a library that arrives after the font load waits, then fails, with the program at the menu', async () => {
    let release;
    const held = new Promise(resolve => (release = resolve));
    const page = await openSite(browser, '', {
      ready: false, serviceWorkers: 'block',
      routes: { 'library.tar.gz': async route => { await held; await route.fulfill({ body: randomBytes(100) }); } },
    });
    await waitForKeyWait(page);  // the start font needed nothing more
    release();
    await page.waitForFunction(() => window.tuvonel.state === 'failed');
    assert.match(await page.textContent('#ended'), /^Tuvonel stopped: library\.tar\.gz is damaged: it is not gzip data/);
    await page.close();
  });
});

describe('the library arrives while the program runs', () => {
  test('a file opened before it arrives is waited for', async () => {
    let release;
    const held = new Promise(resolve => (release = resolve));
    const page = await openSite(browser, '', {
      ready: false, serviceWorkers: 'block',
      routes: { 'library.tar.gz': async route => { await held; await route.continue(); } },
    });
    await waitForKeyWait(page);
    await page.keyboard.press('Enter');  // readme.txt, not here yet
    await page.waitForFunction(() => window.tuvonel.openingsWaited > 0);
    release();
    await waitForKeyWait(page);
    assert.equal(await page.evaluate(() => window.tuvonel.state), 'running');  // no error stop: the file was there
    const status = (await screenText(page, 'BLOCK.FNT')).find(line => line.includes('File:'));
    assert.match(status ?? '', /Line: +0 \/ +[1-9]\d* +\| File: readme\.txt/, 'the library\'s readme.txt, not an empty file');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('one run at a time', () => {
  test('two Return keys in one task on the ended page start one run', async () => {
    const page = await openSite(browser);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.tuvonel.state === 'ended');
    await page.evaluate(() => {
      for (let i = 0; i < 2; i++) dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', code: 'Enter' }));
    });
    await waitForKeyWait(page);
    assert.equal(await page.evaluate(() => window.tuvonel.runsStarted), 2);  // the first, and one more
    await page.keyboard.press('Escape');  // the one run answers keys and ends
    await page.waitForFunction(() => window.tuvonel.state === 'ended');
    assert.equal(await page.evaluate(() => window.tuvonel.exitCode), 0);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
