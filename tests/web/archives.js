// Hand-made ustar archives for the page's archive checks: each header is a
// correct one (checksum included) unless a case spoils one field.
import { gzipSync } from 'node:zlib';

const put = (header, at, length, text) => header.set(Buffer.from(text.slice(0, length), 'latin1'), at);

// A 512-byte header for `name` of `size` bytes; `fields` overrides a field's
// text by name (name, mode, size, type, ...) before the checksum is made;
// `checksum` overrides the checksum.
export function header(name, size, { fields = {}, checksum } = {}) {
  const header = new Uint8Array(512);
  const values = {
    name, mode: '0000644\0', owner: '0000000\0', group: '0000000\0',
    size: `${size.toString(8).padStart(11, '0')}\0`, time: '00000000000\0', type: '0', link: '', magic: 'ustar\x0000',
    major: '0000000\0', minor: '0000000\0', ...fields,
  };
  const layout = {
    name: [0, 100], mode: [100, 8], owner: [108, 8], group: [116, 8], size: [124, 12], time: [136, 12], type: [156, 1],
    link: [157, 100], magic: [257, 8], major: [329, 8], minor: [337, 8],
  };
  for (const [field, [at, length]] of Object.entries(layout)) put(header, at, length, values[field]);
  put(header, 148, 8, '        ');
  const sum = header.reduce((total, byte) => total + byte, 0);
  put(header, 148, 8, checksum ?? `${sum.toString(8).padStart(6, '0')}\0 `);
  return header;
}

// The archive of `entries` ({name, bytes, ...header options}), with its two
// end blocks unless `end` is false.
export function tar(entries, { end = true } = {}) {
  const parts = [];
  for (const { name, bytes, ...options } of entries) {
    parts.push(header(name, bytes.length, options), bytes, new Uint8Array((512 - (bytes.length % 512)) % 512));
  }
  if (end) parts.push(new Uint8Array(1024));
  return Buffer.concat(parts);
}

export const gzip = bytes => gzipSync(bytes);
