"""nasm and ndisasm around a listing: its bytes, row by row."""
import os
import re
import subprocess
import tempfile


def assemble(rows, origin=0):
    """Assembles the rows; returns (bytes, {row number: its bytes})."""
    with tempfile.TemporaryDirectory() as scratch:
        source = os.path.join(scratch, 'listing.asm')
        with open(source, 'w') as f:
            f.write(f'bits 16\norg {origin:#x}\n')
            for row in rows:
                f.write(row.asm + '\n')
        done = subprocess.run(['nasm', '-f', 'bin', '-l', source + '.lst', '-o', source + '.bin', source],
                              capture_output=True, text=True)
        if done.returncode:
            # nasm names its own line: two lines of header come before the rows.
            messages = []
            for message in done.stderr.splitlines():
                m = re.match(r'.*?:(\d+): (.*)', message)
                if m and 2 < int(m.group(1)) <= len(rows) + 2:
                    row = rows[int(m.group(1)) - 3]
                    messages.append(f'line {row.number}: {m.group(2)} (as nasm read it: {row.asm!r})')
                else:
                    messages.append(message)
            raise AssemblyError('; '.join(messages))
        with open(source + '.bin', 'rb') as f:
            code = f.read()
        per_row = {}
        with open(source + '.lst') as f:
            for entry in f:
                m = re.match(r'\s*(\d+) [0-9A-F]{8} ([0-9A-F]+)', entry)
                if m and int(m.group(1)) > 2:
                    number = rows[int(m.group(1)) - 3].number
                    per_row[number] = per_row.get(number, b'') + bytes.fromhex(m.group(2))
        return code, per_row


class AssemblyError(Exception):
    pass


def instructions(code, origin=0):
    """ndisasm's reading of the bytes: [(offset, instruction text)]."""
    with tempfile.NamedTemporaryFile(suffix='.bin') as f:
        f.write(code)
        f.flush()
        out = subprocess.run(['ndisasm', '-b16', '-o', str(origin), f.name], capture_output=True, text=True,
                             check=True).stdout
    found = []
    for entry in out.splitlines():
        parts = entry.split(None, 2)
        if len(parts) == 3:
            found.append((int(parts[0], 16), parts[2]))
    return found


def same_instructions(a, b, origin=0):
    """True when two byte strings are the same instructions, whichever of the
    8086's two encodings of a register-to-register move or sum each uses."""
    return a == b or (len(a) == len(b) and instructions(a, origin) == instructions(b, origin))
