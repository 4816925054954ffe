#!/usr/bin/env python3
"""Assembles every machine-code listing of the library with nasm and holds
the text to it: the bytes beside each instruction, the offsets, every hex
string, DATA line and CHR$ list that repeats the routine, and every stated
length and byte sum. A failure names the file and line that disagree."""
import os
import re
import sys

from assemble import AssemblyError, assemble, instructions, same_instructions
from listings import LISTINGS, NOT_CODE
import texts
from texts import Row, claimed_bytes, line, listing_lines, rows, text_lines
from tools import require

BY_NAME = {listing['name']: listing for listing in LISTINGS}


def listing_rows(listing):
    """A listing's rows; one that repeats another text's routine has that one's."""
    if 'same_as' in listing:
        return rows(BY_NAME[listing['same_as']])
    if 'source' in listing:
        return [Row(listing['lines'][0], None, listing['source'])]
    return rows(listing)


def boundary_faults(listing):
    """A listing's range must hold the whole listing and nothing else: it starts
    after a blank line, a header or DEBUG's A command and ends before a blank
    line (or the bare address that ends A), its own first and last lines
    filled. So a range left behind by an edit of the text is noticed even
    where what it now covers would still assemble."""
    if 'source' in listing or 'same_as' in listing:
        return []
    name, (first, last) = listing['file'], listing['lines']
    lines = listing_lines(name)
    before, after = lines[first - 2].strip(), lines[last].strip() if last < len(lines) else ''
    faults = []
    if not lines[first - 1].strip() or not lines[last - 1].strip():
        faults.append(f'{name}:{first}-{last}: the listing\'s range begins or ends on a blank line')
    if before and not re.search(r'---|^-?A [0-9A-F]+$|^offset\s+bytes', before):
        faults.append(f'{name}:{first - 1}: the line before the listing looks like part of it')
    if after and not (listing['style'] == 'debug-a' and re.fullmatch(r'[0-9A-F]{4}:[0-9A-F]{4}', after)):
        faults.append(f'{name}:{last + 1}: the line after the listing looks like part of it')
    return faults


def check(listing):
    """The listing's faults, each naming a file and line."""
    name, origin = listing['file'], listing.get('origin', 0)
    where = lambda number: f'{name}:{number}'
    boundaries = boundary_faults(listing)
    if boundaries:
        return boundaries
    try:
        the_rows = listing_rows(listing)
        code, per_row = assemble(the_rows, origin)
    except (AssemblyError, ValueError) as e:
        return [f'{name} ({listing["name"]}): {e}']
    faults = []
    at = 0
    for row in the_rows:
        made = per_row.get(row.number, b'')
        if 'same_as' in listing:
            at += len(made)
            continue  # checked with the listing it repeats
        if row.offset is not None and row.offset != at:
            faults.append(f'{where(row.number)}: offset {row.offset:02X}, but the instruction is at {at:02X}')
        if row.shown is not None and not same_instructions(row.shown, made, origin + at):
            faults.append(f'{where(row.number)}: shows {row.shown.hex(" ").upper()}, '
                          f'nasm makes {made.hex(" ").upper()} of {row.asm!r}')
        at += len(made)
    # The text's own bytes: the column beside the instructions, or else the
    # first full hex string. Every other form must repeat them exactly.
    text_code = None
    if the_rows and all(row.shown is not None for row in the_rows):
        text_code = b''.join(row.shown for row in the_rows)
    for claim in listing.get('claims', []):
        if 'kind' in claim:
            first, last = claim['lines']
            try:
                found = claimed_bytes(name, first, last, claim['kind'])
            except (ValueError, AttributeError, IndexError) as e:
                faults.append(f'{where(first)}: {e}')
                continue
            given = bytes(b for _, b in found)
            start = claim.get('start', 0)
            if text_code is None and not claim.get('part'):
                text_code = given
            reference = text_code if text_code is not None else code
            wanted = reference[start:start + len(given)] if claim.get('part') else reference
            if len(given) != len(wanted):
                faults.append(f'{where(first)}-{last}: {len(given)} bytes, the listing makes {len(wanted)}')
            elif given != wanted:
                bad = next(i for i in range(len(given)) if given[i] != wanted[i])
                faults.append(f'{where(found[bad][0])}: byte {start + bad} is {given[bad]:02X}, '
                              f'the listing shows {wanted[bad]:02X}')
            elif not same_instructions(given, code[start:start + len(given)], origin + start):
                ours, nasms = instructions(given, origin + start), instructions(code[start:start + len(given)],
                                                                                origin + start)
                bad = next((a for a, b in zip(ours, nasms) if a != b), ours[-1])
                faults.append(f'{where(found[bad[0] - origin - start][0])}: {bad[1]!r} is not what nasm makes '
                              f'of the listing')
        else:
            number = claim.get('count') or claim.get('sum')
            m = re.search(claim['pattern'], line(name, number))
            if not m:
                faults.append(f'{where(number)}: no {claim["pattern"]!r} on this line')
                continue
            reference = text_code if text_code is not None else code
            values = [int(v, claim.get('base', 10)) + claim.get('minus', 0) for v in m.groups()]
            if 'count' in claim and values[0] != len(reference):
                faults.append(f'{where(number)}: says {values[0]} bytes, the listing makes {len(reference)}')
            if 'sum' in claim and values[-1] != sum(reference):
                faults.append(f'{where(number)}: says the bytes add up to {values[-1]}, they add up to {sum(reference)}')
    return faults


def text_bytes(listing):
    """The routine as the text gives it to the reader: its byte column, else
    its first full byte string, else (no bytes given) what nasm makes."""
    the_rows = listing_rows(listing)
    if the_rows and all(row.shown is not None for row in the_rows):
        return b''.join(row.shown for row in the_rows)
    for claim in listing.get('claims', []):
        if 'kind' in claim and not claim.get('part'):
            return bytes(b for _, b in claimed_bytes(listing['file'], *claim['lines'], claim['kind']))
    return assemble(the_rows, listing.get('origin', 0))[0]


# The 8086 instructions the texts use, to tell a byte column beside code
# from a table of numbers beside words.
MNEMONICS = set("""aaa aad aam aas adc add and call cbw clc cld cli cmc cmp cmpsb cmpsw cwd daa das dec div hlt
idiv imul in inc int into iret ja jae jb jbe jc jcxz je jg jge jl jle jmp jna jnae jnb jnbe jnc jne jng jnge jnl
jnle jno jnp jns jnz jo jp jpe jpo js jz lahf lds lea les lodsb lodsw loop loope loopne loopnz loopz mov movsb
movsw mul neg nop not or out pop popf push pushf rcl rcr rep repe repne repnz repz ret retf rol ror sahf sal sar
sbb scasb scasw shl shr stc std sti stosb stosw sub test xchg xlat xor""".split())

SHAPES = {
    'a byte column': re.compile(r'^\s*(?:[0-9A-F]{2,4}(?::[0-9A-F]{4})?\s+)?[0-9A-F]{2}(?: [0-9A-F]{2})*\s{2,}'
                                r'(?:\w+:\s+)?([A-Za-z]{2,6})\b'),
    'a hex string': re.compile(r'"(?:[0-9A-F]{2}){4,}"'),
    'a DATA line of hex bytes': re.compile(r'\bDATA\s+(?:&H)?[0-9A-F]{1,2}(?:\s*,\s*(?:&H)?[0-9A-F]{1,2}){3,}\s*$'),
}


def covered_lines():
    """Every line a listing or one of its claims names, file by file."""
    covered = {}
    for listing in LISTINGS:
        lines = covered.setdefault(listing['file'], set())
        lines.update(range(listing['lines'][0], listing['lines'][1] + 1))
        for claim in listing.get('claims', []):
            if 'lines' in claim:
                lines.update(range(claim['lines'][0], claim['lines'][1] + 1))
    return covered


def unlisted_faults():
    """Lines shaped like machine code that no listing covers: a listing the
    table does not know would otherwise go unchecked."""
    covered = covered_lines()
    faults = []
    for name in sorted(os.listdir(texts.LIBRARY)):
        for number, text in enumerate(text_lines(name), 1):
            if number in covered.get(name, ()):
                continue
            if any(name == file and piece in text for file, piece, _ in NOT_CODE):
                continue
            for shape, pattern in SHAPES.items():
                m = pattern.search(text)
                if not m or (m.groups() and m.group(1).lower() not in MNEMONICS):
                    continue
                if shape == 'a DATA line of hex bytes' and not re.search(r'&H|[A-F]', text.split('DATA', 1)[1]):
                    continue  # decimal numbers: coordinates, edges, scores
                faults.append(f'{name}:{number}: {shape}, but no listing in listings.py covers it (add it to '
                              f'LISTINGS, or to NOT_CODE saying why it is no code): {text.strip()[:60]!r}')
                break
    return faults


def main():
    require('nasm', 'ndisasm')
    faults = []
    for listing in LISTINGS:
        found = check(listing)
        print(f'{listing["file"]:13} {listing["name"]:14} {"ok" if not found else "FAILED"}')
        faults += found
    unlisted = unlisted_faults()
    print(f'{"every line shaped like machine code is in a listing":28} {"ok" if not unlisted else "FAILED"}')
    faults += unlisted
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
