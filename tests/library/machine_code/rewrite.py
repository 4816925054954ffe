"""Changes one instruction of a listing everywhere its text gives it: the
assembly, its byte column, every hex string and DATA line that repeats the
routine, and every stated byte sum. What comes out passes the listing
check, so only running the routine can tell it from the text's own."""
import os
import re

import texts
from assemble import assemble
from check_listings import listing_rows, text_bytes
from texts import Row


class RewriteError(Exception):
    pass


def _set_bytes(text, first, old, new):
    """The line with the hex pairs of `old`, the first at or after column
    `first`, written as `new`; items may be bare, &H or run together."""
    pattern = r'(?:&H)?'.join(f'{b:02X}' if i == 0 else rf'[\s,"+h$]*(?:&H)?{b:02X}' for i, b in enumerate(old))
    m = re.compile(pattern).search(text, first)
    if not m:
        raise RewriteError(f'{old.hex(" ")} not found in {text!r}')
    piece = m.group(0)
    for a, b in zip(old, new):
        piece = piece.replace(f'{a:02X}', f'{b:02X}', 1) if a != b else piece
    return text[:m.start()] + piece + text[m.end():]


def change_instruction(listing, number, old_asm, new_asm):
    """Writes `new_asm` for `old_asm` on row `number` of the listing's text
    (in texts.LIBRARY) and every byte and sum that follows from it; returns
    the routine's bytes before and after."""
    name = listing['file']
    lines = {name: texts.text_lines(name)}
    rows = listing_rows(listing)
    row = next(r for r in rows if r.number == number)
    before = text_bytes(listing)
    per_row = assemble(rows, listing.get('origin', 0))[1]
    at = sum(len(per_row.get(r.number, b'')) for r in rows[:rows.index(row)])
    new_rows = [Row(r.number, r.shown, r.asm.replace(old_asm, new_asm) if r is row else r.asm) for r in rows]
    made = assemble(new_rows, listing.get('origin', 0))[1][number]
    old = before[at:at + len(made)]
    if len(made) != len(old):
        raise RewriteError(f'{new_asm!r} is {len(made)} bytes, {old_asm!r} {len(old)}')
    text = lines[name][number - 1]
    if old_asm not in text:
        raise RewriteError(f'{old_asm!r} not on {name}:{number}')
    text = text.replace(old_asm, new_asm.ljust(len(old_asm)) if len(new_asm) < len(old_asm) else new_asm, 1)
    lines[name][number - 1] = _set_bytes(text, 0, old, made) if row.shown else text
    after = before[:at] + made + before[at + len(made):]
    for claim in listing.get('claims', []):
        if 'kind' in claim:
            found = texts.claimed_bytes(name, *claim['lines'], claim['kind'])
            start = claim.get('start', 0)
            for k in range(len(made)):
                index = at + k - start
                if 0 <= index < len(found) and old[k] != made[k]:
                    where = found[index][0]
                    # The k-th byte of the claim on its line: count the ones before it.
                    same_line = [i for i, (n, _) in enumerate(found) if n == where]
                    text = lines[name][where - 1]
                    lines[name][where - 1] = _nth_byte(text, same_line.index(index), claim['kind'], made[k])
        else:
            number_line = claim.get('count') or claim.get('sum')
            if 'sum' in claim:
                text = lines[name][number_line - 1]
                m = re.search(claim['pattern'], text)
                wanted = str(sum(after) - claim.get('minus', 0))
                lines[name][number_line - 1] = text[:m.start(len(m.groups()))] + wanted + \
                    text[m.end(len(m.groups())):]
    with open(os.path.join(texts.LIBRARY, name), 'w', encoding='ascii', newline='') as f:
        f.write('\r\n'.join(lines[name]))
    return before, after


def _nth_byte(text, n, kind, value):
    """The line with its n-th byte of the given kind written as `value`."""
    if kind == 'quoted':
        spots = [m.start() + 1 for m in re.finditer(r'"[0-9A-F]*"', text)]
        places = []
        for spot in spots:
            end = text.index('"', spot)
            places += list(range(spot, end, 2))
    elif kind == 'data':
        body = text.index('DATA') + 4
        places = [m.start(1) for m in re.finditer(r'(?:&H)?([0-9A-F]{1,2})\b', text[body:])]
        places = [body + p for p in places]
        item = re.match(r'[0-9A-F]{1,2}', text[places[n]:]).group(0)
        return text[:places[n]] + f'{value:0{len(item)}X}' + text[places[n] + len(item):]
    else:
        raise RewriteError(f'a {kind} claim is not rewritten')
    p = places[n]
    return text[:p] + f'{value:02X}' + text[p + 2:]

