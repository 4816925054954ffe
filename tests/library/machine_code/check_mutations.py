#!/usr/bin/env python3
"""The listing check must notice a slip: in a scratch copy of the library,
one byte of each byte string and of each byte column is changed in turn,
and the check must then fail naming that very line; a listing's range
moved by one line must be noticed too, and so must a listing the table
does not know."""
import os
import re
import shutil
import sys
import tempfile

import texts
import listings
from check_listings import check, listing_rows, unlisted_faults
from listings import LISTINGS
from tools import require


def byte_lines(listing):
    """(line number, where its bytes begin) for every line that holds bytes."""
    found = {}
    if 'source' not in listing and 'same_as' not in listing:
        for row in listing_rows(listing):
            if row.shown:
                found[row.number] = ('row', listing['style'].startswith('offset') or listing['style'] == 'table')
    for claim in listing.get('claims', []):
        if 'kind' in claim:
            first, last = claim['lines']
            for number, _ in texts.claimed_bytes(listing['file'], first, last, claim['kind']):
                found.setdefault(number, (claim['kind'], False))
    for claim in listing.get('claims', []):
        if 'pattern' in claim:
            found.setdefault(claim.get('count') or claim.get('sum'), ('stated', claim))
    return sorted(found.items(), key=lambda item: item[0])


def changed(text, kind, skip_offset):
    """The line with its first byte written one higher."""
    if kind == 'stated':  # a stated length or sum, one higher
        m = re.search(skip_offset['pattern'], text)
        digits = f'{int(m.group(1), skip_offset.get("base", 10)) + 1:{"X" if skip_offset.get("base") else "d"}}'
        return text[:m.start(1)] + digits + text[m.end(1):]
    if kind == 'chr':
        m = re.search(r'CHR\$\((&H[0-9A-F]+|\d+)\)', text)
        value = int(m.group(1)[2:], 16) if m.group(1).startswith('&H') else int(m.group(1))
        return text[:m.start(1)] + f'&H{(value + 1) % 256:X}' + text[m.end(1):]
    begin = {'quoted': text.find('"') + 1, 'data': text.find('DATA') + 4,
             'debug-u': text.find(':') + 5, 'debug-d': text.find(':') + 5}.get(kind, 0)
    if skip_offset:
        begin = re.match(r'\s*[0-9A-F]+\s+', text).end()
    m = re.compile(r'(?:&H)?([0-9A-F]{2})').search(text, begin)
    other = f'{(int(m.group(1), 16) + 1) % 256:02X}'
    return text[:m.start(1)] + other + text[m.end(1):]


# A listing of each shape, added to a text the table does not know it in.
UNKNOWN = [
    ('a byte column', 'ASM.TXT', ['    00  55              push bp', '    01  5D              pop  bp']),
    ('a byte column with offsets', 'BITS.TXT', ['   0000  B0 01             MOV  AL,1']),
    ('a hex string', 'MOUSE.TXT', ['  h$ = "B80300CD33CB"']),
    ('a DATA line of hex bytes', 'SCROLL.TXT', ['    DATA &HB8, &H03, &H00, &HCD, &H33, &HCB']),
    ('a DATA line of bare hex', 'KEYS.TXT', ['DATA 55,8B,EC,5D,CB']),
]


def unknown_listing_misses(source):
    """Each shape of listing added where no listing covers it must fail the
    check naming its line; and so must a known listing dropped from the table."""
    misses = []
    with tempfile.TemporaryDirectory() as scratch:
        library = os.path.join(scratch, 'library')
        shutil.copytree(source, library)
        for shape, name, added in UNKNOWN:
            texts.LIBRARY = source
            lines = texts.text_lines(name)
            at = len(lines) - 1  # before the last line: every listing keeps its place
            with open(os.path.join(library, name), 'w', encoding='ascii', newline='') as f:
                f.write('\r\n'.join(lines[:at] + ['', *added, ''] + lines[at:]))
            texts.LIBRARY = library
            faults = unlisted_faults()
            shutil.copyfile(os.path.join(source, name), os.path.join(library, name))
            for number in range(at + 2, at + 2 + len(added)):
                if not any(fault.startswith(f'{name}:{number}:') for fault in faults):
                    misses.append(f'{name}:{number}: {shape} the table does not know went unnoticed ({faults})')
            if len(faults) != len(added):
                misses.append(f'{name}: {shape} added, but the check also blamed other lines: {faults}')
    texts.LIBRARY = source
    kept = listings.LISTINGS[:]
    listings.LISTINGS[:] = [listing for listing in kept if listing['name'] != 'loop']
    try:  # the same list check_listings reads
        faults = unlisted_faults()
    finally:
        listings.LISTINGS[:] = kept
    if not any(fault.startswith('ASMTUT.TXT:261:') for fault in faults):
        misses.append(f'ASMTUT.TXT:261: the LOOP listing dropped from the table went unnoticed ({faults})')
    return misses


def main():
    require('nasm', 'ndisasm')
    source = texts.LIBRARY
    misses = []
    with tempfile.TemporaryDirectory() as scratch:
        library = os.path.join(scratch, 'library')
        shutil.copytree(source, library)
        for listing in LISTINGS:
            texts.LIBRARY = source
            for number, (kind, skip_offset) in byte_lines(listing):
                texts.LIBRARY = source
                lines = texts.text_lines(listing['file'])
                lines[number - 1] = changed(lines[number - 1], kind, skip_offset)
                with open(os.path.join(library, listing['file']), 'w', encoding='ascii', newline='') as f:
                    f.write('\r\n'.join(lines))
                texts.LIBRARY = library
                faults = check(listing)
                shutil.copyfile(os.path.join(source, listing['file']), os.path.join(library, listing['file']))
                if not any(f'{listing["file"]}:{number}' in fault for fault in faults):
                    misses.append(f'{listing["file"]}:{number}: a changed byte went unnoticed ({faults})')
    texts.LIBRARY = source
    # A listing's range moved by one line, as an edit above it would leave it.
    for listing in LISTINGS:
        if 'source' in listing or 'same_as' in listing:
            continue
        for shift in (-1, 1):
            moved = dict(listing, lines=(listing['lines'][0] + shift, listing['lines'][1] + shift))
            if not check(moved):
                misses.append(f'{listing["file"]}:{moved["lines"][0]}: the range of {listing["name"]} moved by '
                              f'{shift} went unnoticed')
    misses += unknown_listing_misses(source)
    for miss in misses:
        print(miss, file=sys.stderr)
    print(f'{"ok" if not misses else "FAILED"}: one byte changed on every line that holds bytes, every stated length '
          'and sum, every range moved by a line, and every listing the table does not know')
    return 1 if misses else 0


if __name__ == '__main__':
    sys.exit(main())
