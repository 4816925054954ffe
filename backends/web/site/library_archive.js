// The library as the site ships it: gzipped ustar archives of plain files,
// unpacked into a Map of name to bytes. Every header is checked, so a
// damaged archive ends with one line saying which archive and what is wrong
// (an `ArchiveError`) rather than looping or running on garbage.

export class ArchiveError extends Error {
  constructor(url, what) {
    super(`${url} is damaged: ${what}`);
    this.name = 'ArchiveError';
  }
}

const block = 512;
const decoder = new TextDecoder('utf-8', { fatal: true });

// A number field: octal digits, then NUL or space to the end of the field.
function octal(tar, at, length) {
  let value = 0, digits = 0, i = 0;
  while (i < length && tar[at + i] === 0x20) i++;  // leading blanks, as some writers pad
  for (; i < length && tar[at + i] >= 0x30 && tar[at + i] <= 0x37; i++, digits++) value = value * 8 + tar[at + i] - 0x30;
  for (; i < length; i++) if (tar[at + i] !== 0 && tar[at + i] !== 0x20) return null;
  return digits > 0 ? value : null;
}

// A text field up to its first NUL; null if it is not UTF-8.
function text(tar, at, length) {
  const field = tar.subarray(at, at + length);
  const end = field.indexOf(0);
  try {
    return decoder.decode(end < 0 ? field : field.subarray(0, end));
  } catch {
    return null;
  }
}

// The sum the header's checksum field holds: every byte, the field itself
// counted as spaces.
function headerSum(tar, at) {
  let sum = 0;
  for (let i = 0; i < block; i++) sum += i >= 148 && i < 156 ? 0x20 : tar[at + i];
  return sum;
}

const isEmpty = (tar, at, length) => tar.subarray(at, at + length).every(byte => byte === 0);
const isZeroBlock = (tar, at) => isEmpty(tar, at, block);

// A file of one flat folder: no folders, no control characters, no dot names.
const plainName = name => name !== '.' && name !== '..' && !/[/\\\x00-\x1f\x7f]/.test(name);

export function unpackTar(url, tar) {
  const files = new Map();
  const damaged = what => new ArchiveError(url, what);
  for (let at = 0, entry = 1; ; entry++) {
    if (at + block > tar.length) throw damaged(tar.length === 0 ? 'it is empty' : 'it ends before its end-of-archive blocks');
    if (isZeroBlock(tar, at)) return files;
    const where = `entry ${entry}`;
    const sum = octal(tar, at + 148, 8);
    if (sum === null || sum !== headerSum(tar, at)) throw damaged(`the header of ${where} has a wrong checksum`);
    if (text(tar, at + 257, 6) !== 'ustar' || tar[at + 263] !== 0x30 || tar[at + 264] !== 0x30)
      throw damaged(`${where} is not a ustar header`);
    const name = text(tar, at, 100), prefix = text(tar, at + 345, 155);
    if (name === null || name === '' || prefix !== '' || !plainName(name)) throw damaged(`${where} has a bad name`);
    for (const [field, offset, length] of [['mode', 100, 8], ['owner', 108, 8], ['group', 116, 8], ['time', 136, 12]])
      if (octal(tar, at + offset, length) === null) throw damaged(`${where} (${name}) has a bad ${field} field`);
    // Device numbers mean nothing for a plain file: octal or left empty.
    for (const [field, offset] of [['device major', 329], ['device minor', 337]])
      if (!isEmpty(tar, at + offset, 8) && octal(tar, at + offset, 8) === null) throw damaged(`${where} (${name}) has a bad ${field} field`);
    for (const [field, offset, length] of [['link name', 157, 100], ['owner name', 265, 32], ['group name', 297, 32]]) {
      const value = text(tar, at + offset, length);
      if (value === null || /[\x00-\x1f\x7f]/.test(value) || (field === 'link name' && value !== ''))
        throw damaged(`${where} (${name}) has a bad ${field} field`);
    }
    const size = octal(tar, at + 124, 12);
    if (size === null) throw damaged(`${where} (${name}) has a bad size field`);
    const type = tar[at + 156];
    if (type !== 0x30 && type !== 0) throw damaged(`${where} (${name}) is not a plain file`);
    if (at + block + size > tar.length) throw damaged(`${where} (${name}) is larger than what is left of the archive`);
    if (files.has(name)) throw damaged(`${name} is in it twice`);
    files.set(name, tar.slice(at + block, at + block + size));
    at += block + Math.ceil(size / block) * block;
  }
}

async function fetchAndUnpack(url, options) {
  const response = await fetch(url, options);
  if (!response.ok) throw new Error(`${url} could not be fetched: ${response.status} ${response.statusText}`);
  let tar;
  try {
    tar = new Uint8Array(await new Response(response.body.pipeThrough(new DecompressionStream('gzip'))).arrayBuffer());
  } catch {
    throw new ArchiveError(url, 'it is not gzip data, or its gzip data is cut short or corrupt');
  }
  return unpackTar(url, tar);
}

// Fetches and unpacks one archive. Fetch failures keep their own message;
// anything wrong with the bytes is an ArchiveError, said only when the
// server's own copy (past the kept one and the browser's cache) is damaged too.
export async function loadArchive(url) {
  try {
    return await fetchAndUnpack(url);
  } catch (error) {
    if (!(error instanceof ArchiveError)) throw error;
    return fetchAndUnpack(url, { cache: 'reload' });
  }
}
