// The page's tar reader on hand-made archives: what it takes, and each check
// that refuses a damaged one with a line naming the archive and the fault.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ArchiveError, unpackTar } from '../../backends/web/site/library_archive.js';
import { tar } from '../web/archives.js';

const bytes = text => new TextEncoder().encode(text);
const unpack = entries => unpackTar('texts.tar', new Uint8Array(tar(entries)));

test('plain files come out by name with their bytes, across blocks', () => {
  const long = 'x'.repeat(700);
  const files = unpack([{ name: 'readme.txt', bytes: bytes('hello\r\n') }, { name: 'long.txt', bytes: bytes(long) }]);
  assert.deepEqual([...files.keys()], ['readme.txt', 'long.txt']);
  assert.equal(new TextDecoder().decode(files.get('readme.txt')), 'hello\r\n');
  assert.equal(files.get('long.txt').length, 700);
});

const damaged = [
  ['a GNU header (its version is two blanks)', [{ name: 'a.txt', bytes: bytes('a'), fields: { magic: 'ustar  \0' } }],
   'entry 1 is not a ustar header'],
  ['another version', [{ name: 'a.txt', bytes: bytes('a'), fields: { magic: 'ustar\x0001' } }],
   'entry 1 is not a ustar header'],
  ['no magic', [{ name: 'a.txt', bytes: bytes('a'), fields: { magic: 'uxtar\x0000' } }], 'entry 1 is not a ustar header'],
  ['one name twice', [{ name: 'a.txt', bytes: bytes('a') }, { name: 'a.txt', bytes: bytes('b') }], 'a.txt is in it twice'],
  ['a wrong checksum', [{ name: 'a.txt', bytes: bytes('a'), checksum: '0000000\0' }],
   'the header of entry 1 has a wrong checksum'],
  ['a folder in the name', [{ name: 'sub/a.txt', bytes: bytes('a') }], 'entry 1 has a bad name'],
  ['a link', [{ name: 'a.txt', bytes: bytes(''), fields: { type: '2', link: 'b.txt' } }], 'a bad link name field'],
  ['a folder entry', [{ name: 'd', bytes: bytes(''), fields: { type: '5' } }], 'entry 1 (d) is not a plain file'],
];

for (const [name, entries, fault] of damaged) {
  test(`refused: ${name}`, () => {
    assert.throws(() => unpack(entries), error => error instanceof ArchiveError && error.message.includes(fault) &&
      error.message.startsWith('texts.tar is damaged: '));
  });
}

test('an archive cut before its end blocks, or empty, is refused', () => {
  const whole = new Uint8Array(tar([{ name: 'a.txt', bytes: bytes('a') }]));
  assert.throws(() => unpackTar('t', whole.subarray(0, 1024)), /ends before its end-of-archive blocks/);
  assert.throws(() => unpackTar('t', new Uint8Array(0)), /it is empty/);
});
