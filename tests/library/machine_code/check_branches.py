#!/usr/bin/env python3
"""The runs in DOS must prove the routines' behaviour, not only their bytes:
in a scratch copy of the library one branch of a routine is turned round,
its bytes, hex strings, DATA lines and sums written to match, so that the
listing check passes; then each named case that runs the branch must fail
in DOS."""
import os
import shutil
import sys
import tempfile

import run_in_dos
import texts
from check_listings import check
from listings import LISTINGS
from rewrite import change_instruction
from tools import require

BY_NAME = {listing['name']: listing for listing in LISTINGS}

# (listing, the instruction as written, what it becomes, the cases that must fail)
BRANCHES = [
    ('fine-time', 'jnz  same', 'jz   same', ['count 0000h latched, IRQ 0 waiting',
                                            'count F000h latched, IRQ 0 waiting',
                                            'count 0100h latched, IRQ 0 waiting',
                                            'mode 2, called while IRQ 0 waits behind a CLI']),
    ('fine-time', 'jz   same              ; no tick', 'jnz  same              ; no tick',
     ['count 0000h latched, IRQ 0 not waiting', 'count 0000h latched, IRQ 0 waiting']),
    ('xms', 'jne  none', 'je   none', ['version, allocate 1 KB, 10 bytes there and back, free',
                                       'no XMS driver: ax% = 0, entry& stays 0']),
    ('xms', 'jnz  have', 'jz   have', ['version, allocate 1 KB, 10 bytes there and back, free']),
    ('wait-retrace', 'jz   w2', 'jnz  w2', ['the wait for a new vertical retrace, then 3DAh']),
    ('wait-blanking', 'jz   h2', 'jnz  h2', ['the wait for horizontal blanking, then 3DAh']),
    ('move', 'jbe  fwd', 'jae  fwd', ['5 bytes of ABCDEFGHIJ two places up (overlapping)',
                                      '5 bytes of ABCDEFGHIJ two places down (overlapping)']),
    ('larger', 'JGE  keep', 'JLE  keep', ['a% = -5, b% = 3', 'a% = 700, b% = -700']),
    ('blit', 'jz   skip', 'jnz  skip', ['a 3x2 GET array with one 0 pixel at (10, 5) over EEh']),
]


def row_with(listing, piece):
    first, last = listing['lines']
    found = [n for n in range(first, last + 1) if piece in texts.line(listing['file'], n)]
    if len(found) != 1:
        raise ValueError(f'{listing["name"]}: {piece!r} is on {len(found)} lines')
    return found[0]


def main():
    require('nasm', 'ndisasm', 'dosbox')
    source = texts.LIBRARY
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        library = os.path.join(scratch, 'library')
        shutil.copytree(source, library)
        texts.LIBRARY = library
        try:
            # Each branch alone, so that a case fails for its own branch only.
            for name, old, new, cases in BRANCHES:
                listing = BY_NAME[name]
                number = row_with(listing, old)
                before, after = change_instruction(listing, number, old.split(';')[0].strip(), new.split(';')[0].strip())
                faults = check(listing)
                if faults or before == after:
                    problems.append(f'{listing["file"]}:{number}: the changed branch does not pass the listing '
                                    f'check as a whole ({faults})')
                    continue
                failed = run_in_dos.run(quiet=True, timeout=20)  # a changed branch may hang
                for case in cases:
                    if not any(f'({case})' in fault for fault in failed):
                        problems.append(f'{listing["file"]}:{number}: {old!r} written as {new!r} everywhere, yet '
                                        f'"{case}" still passes in DOS')
                print(f'{listing["file"]:13} {name:14} {old.split(";")[0].strip()!r} -> '
                      f'{new.split(";")[0].strip()!r}: {len(cases)} case(s) fail as they must'
                      if not any(listing["file"] in p and f':{number}:' in p for p in problems) else
                      f'{listing["file"]:13} {name:14} FAILED')
                shutil.copyfile(os.path.join(source, listing['file']), os.path.join(library, listing['file']))
        finally:
            texts.LIBRARY = source
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
