#!/usr/bin/env python3
"""Runs the library's routines and programs in DOS (dosbox, no display) and
compares what they give with what their texts say (dos_cases.py).

One harness .COM of our own calls every routine, from the bytes its text
gives the reader, the way CALL ABSOLUTE does; each program is saved from its
text's bytes and run. Output goes to files; one dosbox session runs all."""
import os
import re
import subprocess
import sys
import tempfile

from check_listings import listing_rows, text_bytes
from dos_cases import CASES, DATA, PROGRAMS
from listings import LISTINGS
from tools import require

HERE = os.path.dirname(os.path.abspath(__file__))
BY_NAME = {listing['name']: listing for listing in LISTINGS}


def label(name):
    return 'r_' + name.replace('-', '_')


def routine_source(name, fragment):
    listing = BY_NAME[name]
    has_bytes = any(row.shown for row in listing_rows(listing)) or listing.get('claims')
    if not has_bytes:  # a module or routine the text gives as source only
        return f'{label(name)}:\n' + '\n'.join(row.asm for row in listing_rows(listing)) + \
            ('\nretf' if fragment else '') + '\n'
    code = text_bytes(listing) + (b'\xcb' if fragment else b'')  # a fragment returns with RETF
    return f'{label(name)}:\n    db ' + ', '.join(f'0{b:02X}h' for b in code) + '\n'


def harness_source():
    parts = ['bits 16', 'org 100h', 'jmp start', f'%include "{HERE}/harness.inc"', 'start:', '    mov ax, cs', '    add ax, 1000h', '    mov [scratch], ax']
    for number, case in enumerate(CASES):
        parts += [f'case_{number}:', f"    show '{case['routine']}'", case['code'], '    endline']
    parts += ['    mov ax, 4C00h', '    int 21h', DATA]
    done = set()
    for case in CASES:
        if case['routine'] not in done:
            done.add(case['routine'])
            parts.append(routine_source(case['routine'], case.get('fragment', False)))
    return '\n'.join(parts) + '\n'


DOSBOX_CONF = '''[sdl]
output=surface
[dosbox]
memsize=16
[cpu]
core=normal
cycles=fixed 20000
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
[sblaster]
sbtype=sb16
sbbase=220
irq=7
dma=1
oplmode=opl2
[serial]
serial1=dummy
[autoexec]
mount c "{folder}"
c:
{commands}
exit
'''


def main():
    require('nasm', 'ndisasm', 'dosbox')
    with tempfile.TemporaryDirectory() as scratch:
        source = os.path.join(scratch, 'harness.asm')
        with open(source, 'w') as f:
            f.write(harness_source())
        subprocess.run(['nasm', '-f', 'bin', '-o', os.path.join(scratch, 'HARNESS.COM'), source], check=True)
        commands = ['HARNESS.COM > RESULTS.TXT']
        for program in PROGRAMS:
            with open(os.path.join(scratch, program['program']), 'wb') as f:
                f.write(text_bytes(BY_NAME[program['routine']]))
            commands.append(f"{program['program']} > {program['program'][:-4]}.OUT")
        conf = os.path.join(scratch, 'run.conf')
        with open(conf, 'w') as f:
            f.write(DOSBOX_CONF.format(folder=scratch, commands='\n'.join(commands)))
        env = dict(os.environ, SDL_VIDEODRIVER='dummy', SDL_AUDIODRIVER='dummy', HOME=scratch)
        # Generous: the whole run takes a few seconds even on a loaded machine.
        done = subprocess.run(['dosbox', '-conf', conf, '-exit'], env=env, cwd=scratch, capture_output=True,
                              text=True, timeout=240)
        faults = []
        try:
            with open(os.path.join(scratch, 'RESULTS.TXT'), newline='') as f:
                results = f.read().split('\r\n')
        except FileNotFoundError:
            print(done.stdout, done.stderr, file=sys.stderr)
            print('dosbox left no RESULTS.TXT', file=sys.stderr)
            return 1
        for number, case in enumerate(CASES):
            got = results[number] if number < len(results) else '(nothing)'
            wanted = f"{case['routine']}: {case['expect']}"
            ok = re.fullmatch(f"{re.escape(case['routine'])}: {case['expect']}", got.strip())
            print(f"{case['file']:13} {case['routine']:14} {case['inputs']}: {'ok' if ok else 'FAILED'}")
            if not ok:
                faults.append(f"{case['file']} {case['routine']} ({case['inputs']}): printed {got!r}, "
                              f"the text says {wanted!r}")
        for program in PROGRAMS:
            out = os.path.join(scratch, program['program'][:-4] + '.OUT')
            got = open(out, newline='').read() if os.path.exists(out) else '(nothing)'
            ok = got == program['expect']
            print(f"{program['file']:13} {program['program']:14} run: {'ok' if ok else 'FAILED'}")
            if not ok:
                faults.append(f"{program['file']} {program['program']}: printed {got!r}, "
                              f"the text says {program['expect']!r}")
        for fault in faults:
            print(fault, file=sys.stderr)
        return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
