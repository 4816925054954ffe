#!/usr/bin/env python3
"""The BASIC around the routines, held to what the routines expect: the
number of arguments each CALL ABSOLUTE passes against the routine's RETF,
an argument named after a register against the register the routine loads
from it, the array the bytes go into against the routine's length, and the
numbers a text works out for the routine (patched bytes, vector addresses,
EMS pages, the XMS move record, timer control words) against their
meaning. A fault names the file and line."""
import os
import re
import shutil
import sys
import tempfile

import texts

from check_listings import listing_rows, text_bytes
from listings import LISTINGS
from texts import line, text_lines
from tools import require

BY_NAME = {listing['name']: listing for listing in LISTINGS}

# Where each routine's BASIC is: the listing, and the lines of its text
# that load and call it, from the first line holding `at` (the DIM it is
# loaded into), so that text added above moves nothing.
CALLERS = [
    dict(listing='double', file='ASMTUT.TXT', at='DIM code(7)', lines=13, array='code'),
    dict(listing='larger', file='ASMTUT.TXT', at='DIM code(13)', lines=18, array='code'),
    dict(listing='fill', file='ASM.TXT', at='DIM fill(15)', lines=26, array='fill'),
    dict(listing='fill', file='ASM.TXT', at='DIM fill(15), tick(15)', lines=14, array='fill'),
    dict(listing='ticks', file='ASM.TXT', at='DIM fill(15), tick(15)', lines=14, array='tick'),
    dict(listing='interrupt', file='BIOS.TXT', at="DIM bios(26)                               ' 54", lines=22,
         array='bios'),
    dict(listing='interrupt', file='MEM.TXT', at="DIM bios(26)", lines=33, array='bios'),
    dict(listing='xms', file='MEM.TXT', at='DIM xms(46)', lines=33, array='xms'),
    dict(listing='fine-time', file='FLICKER.TXT', at='DIM fine(', lines=19, array='fine'),
    dict(listing='mouse', file='MOUSE.TXT', at='DIM SHARED mcode$', lines=18),
    dict(listing='blit', file='OPTIMI~1.TXT', at='DIM code(40)', lines=29, array='code'),
    dict(listing='move', file='SCROLL.TXT', at='DIM SHARED code(27)', lines=34, array='code'),
    dict(listing='scroll-up', file='CLIPING.TXT', at='DIM code(12)', lines=14, array='code'),
]
REGISTERS = ('ax', 'bx', 'cx', 'dx', 'si', 'di')


def returned_bytes(code):
    """What the routine's closing RETF takes off the stack (0 for RETF)."""
    if code[-3] == 0xCA:
        return code[-2] | code[-1] << 8
    if code[-1] == 0xCB:
        return 0
    raise ValueError('the routine does not end in RETF')


def loaded_registers(listing, count):
    """{argument index from the first: register} for every argument whose
    value the routine loads through its address: mov P,[bp+K] then mov R,[P]."""
    found, pointer = {}, {}
    for row in listing_rows(listing):
        asm = row.asm.lower().replace(' ', '')
        m = re.search(r'mov(\w\w),\[bp\+(0x[0-9a-f]+|\d+)\]', asm)
        if m:
            pointer[m.group(1)] = int(m.group(2), 0)
            continue
        m = re.search(r'mov(\w\w),\[(\w\w)\]$', asm)
        if m and m.group(2) in pointer and m.group(1) in REGISTERS:
            found[count - 1 - (pointer[m.group(2)] - 6) // 2] = m.group(1)
    return found


def caller_faults(caller):
    listing, name = BY_NAME[caller['listing']], caller['file']
    code = text_bytes(listing)
    count = returned_bytes(code) // 2
    loads = loaded_registers(listing, count)
    faults = []
    found = [n for n, text in enumerate(text_lines(name), 1) if caller['at'] in text]
    if not found:
        return [f'{name}: no line holds {caller["at"]!r}, where the BASIC of {caller["listing"]} begins']
    first, last = found[0], found[0] + caller['lines']
    calls = 0
    for number in range(first, last + 1):
        text = line(name, number).split("'")[0]
        for m in re.finditer(r'CALL ABSOLUTE\((.*?)\)(?=\s*(?::|$))', text):
            calls += 1
            args = [a.strip() for a in re.split(r',\s*(?![^()]*\))', m.group(1))]
            other = re.search(r'VARPTR\((\w+)\(', args[-1])
            if other and other.group(1) != caller.get('array'):
                calls -= 1
                continue  # a call of another routine loaded beside this one
            args = args[:-1]
            if len(args) != count:
                faults.append(f'{name}:{number}: CALL ABSOLUTE passes {len(args)} arguments, the routine '
                              f'takes {count} (RETF {2 * count})')
                continue
            for index, register in loads.items():
                if args[index].rstrip('%').lower() in REGISTERS and args[index].rstrip('%').lower() != register:
                    faults.append(f'{name}:{number}: argument {index + 1} is {args[index]}, the routine '
                                  f'loads it into {register.upper()}')
        if caller.get('array'):
            m = re.search(rf'\bDIM (?:.*, )?{caller["array"]}\((\d+)\)', text)
            if m and 2 * (int(m.group(1)) + 1) < len(code):
                faults.append(f'{name}:{number}: {caller["array"]}() holds {2 * (int(m.group(1)) + 1)} bytes, '
                              f'the routine is {len(code)}')
            for m in re.finditer(r'POKE at \+ &H([0-9A-F]+), &H([0-9A-F]+)', text):
                at = int(m.group(1), 16)
                if code[at - 1] != 0xCD:
                    faults.append(f'{name}:{number}: byte {at:X}h is not the number of an INT instruction')
    if not calls:
        faults.append(f'{name}:{first}-{last}: no CALL ABSOLUTE of {caller["listing"]} here')
    return faults


def numbers_faults():
    """The numbers the texts work out for a routine, each against its meaning."""
    faults = []
    # Vector n is at 0000:4n, its offset word first, then its segment.
    for name in ('MEM.TXT', 'BIOS.TXT'):
        lines = text_lines(name)
        for number, text in enumerate(lines, 1):
            m = re.search(r'vector ([0-9A-F]+)h: 0000:([0-9A-F]{4})', text)
            if not m:
                continue
            vector, at = int(m.group(1), 16), int(m.group(2), 16)
            if at != 4 * vector:
                faults.append(f'{name}:{number}: vector {vector:X}h is at 0000:{4 * vector:04X}')
            peek = re.search(r'PEEK\(&H([0-9A-F]+)\) \+ 256& \* PEEK\(&H([0-9A-F]+)\)', lines[number])
            if peek and (int(peek.group(1), 16), int(peek.group(2), 16)) != (at + 2, at + 3):
                faults.append(f'{name}:{number + 1}: the segment word of the vector is at {at + 2:X}h')
    # EMS: physical page p of the frame starts p * 16 KB (400h paragraphs) up.
    lines = text_lines('MEM.TXT')
    page = None
    for number, text in enumerate(lines, 1):
        m = re.search(r'ax = &H44([0-9A-F]{2})', text)
        if m:
            page = int(m.group(1), 16)
        m = re.search(r'DEF SEG = frame& \+ &H([0-9A-F]+)', text)
        if m and page is not None and int(m.group(1), 16) != page * 0x400:
            faults.append(f'MEM.TXT:{number}: physical page {page} starts at frame + &H{page * 0x400:X}')
    faults += xms_record_faults(lines)
    # The timer's control word: channel, access, mode as the comment says.
    for number, text in enumerate(text_lines('FLICKER.TXT'), 1):
        m = re.search(r"OUT &H43, &H([0-9A-F]{2}).*' mode (\d)", text)
        if m:
            word = int(m.group(1), 16)
            if word >> 6 != 0 or (word >> 4) & 3 != 3 or (word >> 1) & 7 != int(m.group(2)):
                faults.append(f'FLICKER.TXT:{number}: control word {word:02X}h is not channel 0, low then high '
                              f'byte, mode {m.group(2)}')
    return faults


def xms_record_faults(lines):
    """The BASIC's m() against the move record the text lays out: each
    word m(i) is byte 2i; an address goes offset word, then segment word."""
    fields = []
    for text in lines:
        m = re.match(r'\s+\+(\d+)\s+(.*)', text)
        if m:
            fields.append((int(m.group(1)), m.group(2)))
    if [at for at, _ in fields] != [0, 4, 6, 10, 12]:
        return [f'MEM.TXT: the move record\'s fields are at {[at for at, _ in fields]}, XMS puts them at '
                '0, 4, 6, 10, 12']
    faults = []
    for number, text in enumerate(lines, 1):
        for m in re.finditer(r'm\((\d)\) = ([^:\']+)', text):
            at, value = 2 * int(m.group(1)), m.group(2).strip()
            start, what = [field for field in fields if field[0] <= at][-1]
            word = (at - start) // 2
            wanted = ('handle' in what and word == 0) if value == 'handle' else \
                ('offset' in what and word == 0) if value.startswith('VARPTR') else \
                ('offset' in what and word == 1) if value.startswith('VARSEG') else True
            if not wanted:
                faults.append(f'MEM.TXT:{number}: m({at // 2}) = {value} falls on word {word} of "{what.strip()}"')
    return faults


def all_faults():
    faults = []
    for caller in CALLERS:
        faults += caller_faults(caller)
    return faults + numbers_faults()


# Slips the check must catch: (file, the line as written, as slipped); the
# first line that holds it is changed.
SLIPS = [
    ('ASMTUT.TXT', '  CALL ABSOLUTE(a, b, r, start)', '  CALL ABSOLUTE(a, b, start)'),
    ('BIOS.TXT', '  CALL ABSOLUTE(ax, bx, cx, dx, at)', '  CALL ABSOLUTE(ax, cx, bx, dx, at)'),
    ('MEM.TXT', 'CALL ABSOLUTE(ax, bx, dx, si, entry&, at)       \' version',
     'CALL ABSOLUTE(ax, dx, bx, si, entry&, at)       \' version'),
    ('FLICKER.TXT', '    DIM fine(39) ', '    DIM fine(38) '),
    ('MEM.TXT', '  POKE at + &H1A, &H67', '  POKE at + &H1B, &H67'),
    ('MEM.TXT', 'vector 67h: 0000:019C', 'vector 67h: 0000:0167'),
    ('MEM.TXT', '  s& = PEEK(&H19E) + 256& * PEEK(&H19F)', '  s& = PEEK(&H19C) + 256& * PEEK(&H19D)'),
    ('MEM.TXT', '  DEF SEG = frame& + &H400', '  DEF SEG = frame& + &H800'),
    ('MEM.TXT', 'm(3) = VARPTR(buf(0)): m(4) = VARSEG(buf(0))', 'm(3) = VARSEG(buf(0)): m(4) = VARPTR(buf(0))'),
    ('MEM.TXT', 'm(5) = handle: m(6) = 0', 'm(4) = handle: m(6) = 0'),
    ('FLICKER.TXT', 'OUT &H43, &H34: OUT &H40, 0: OUT &H40, 0', 'OUT &H43, &H36: OUT &H40, 0: OUT &H40, 0'),
]


def slip_misses():
    """Each slip, made alone in a scratch copy, must fail naming its line."""
    misses = []
    source = texts.LIBRARY
    with tempfile.TemporaryDirectory() as scratch:
        library = os.path.join(scratch, 'library')
        shutil.copytree(source, library)
        for name, old, new in SLIPS:
            texts.LIBRARY = source
            lines = text_lines(name)
            at = [n for n, text in enumerate(lines, 1) if old in text]
            if not at:
                misses.append(f'{name}: {old!r} is on no line')
                continue  # the first line that holds it is slipped
            lines[at[0] - 1] = lines[at[0] - 1].replace(old, new)
            with open(os.path.join(library, name), 'w', encoding='ascii', newline='') as f:
                f.write('\r\n'.join(lines))
            texts.LIBRARY = library
            try:
                faults = all_faults()
            finally:
                texts.LIBRARY = source
                shutil.copyfile(os.path.join(source, name), os.path.join(library, name))
            if not any(fault.startswith(f'{name}:{at[0]}:') for fault in faults):
                misses.append(f'{name}:{at[0]}: {new.strip()!r} went unnoticed ({faults})')
    return misses


def main():
    require('nasm', 'ndisasm')
    faults = []
    for caller in CALLERS:
        found = caller_faults(caller)
        print(f'{caller["file"]:13} {caller["listing"]:14} from {caller["at"].split("  ")[0]!r}: '
              f'{"ok" if not found else "FAILED"}')
        faults += found
    found = numbers_faults()
    print(f'{"vectors, EMS pages, the XMS record, timer control words":44} {"ok" if not found else "FAILED"}')
    faults += found
    misses = slip_misses()
    print(f'{"every slip of the BASIC in the table is caught":44} {"ok" if not misses else "FAILED"}')
    for fault in faults + misses:
        print(fault, file=sys.stderr)
    return 1 if faults or misses else 0


if __name__ == '__main__':
    sys.exit(main())
