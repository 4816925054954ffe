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

from assemble import instructions
from check_listings import listing_rows, text_bytes
from dos_cases import CASES, DATA, PROGRAMS, SESSIONS
from listings import LISTINGS
from tools import require

HERE = os.path.dirname(os.path.abspath(__file__))
BY_NAME = {listing['name']: listing for listing in LISTINGS}


def label(name):
    return 'r_' + name.replace('-', '_')


def fed_source(name):
    """The routine with its port reads fed by the harness: every IN AL,port
    becomes MOV AL,value (same length), the value patched in before each
    call at FEED_<routine>_<n>; STI becomes NOP, so no tick comes between."""
    code = bytearray(text_bytes(BY_NAME[name]) + b'\xcb')
    defines, n = [], 0
    for at, text in instructions(bytes(code)):
        if re.fullmatch(r'in al,0x[0-9a-f]+', text):
            n += 1
            code[at] = 0xB0
            defines.append(f'%define FEED_{label(name)[2:]}_{n} ({label(name)}_fed + {at + 1})')
        elif text == 'sti':
            code[at] = 0x90
    return '\n'.join(defines) + f'\n{label(name)}_fed:\n    db ' + ', '.join(f'0{b:02X}h' for b in code) + '\n'


def routine_source(name, fragment):
    listing = BY_NAME[name]
    has_bytes = any(row.shown for row in listing_rows(listing)) or listing.get('claims')
    if not has_bytes:  # a module or routine the text gives as source only
        return f'{label(name)}:\n' + '\n'.join(row.asm for row in listing_rows(listing)) + \
            ('\nretf' if fragment else '') + '\n'
    code = text_bytes(listing) + (b'\xcb' if fragment else b'')  # a fragment returns with RETF
    return f'{label(name)}:\n    db ' + ', '.join(f'0{b:02X}h' for b in code) + '\n'


def harness_source(cases):
    fed = sorted({case['routine'] for case in cases if case.get('fed')})
    parts = ['bits 16', 'org 100h', 'jmp start', f'%include "{HERE}/harness.inc"']
    parts += [fed_source(name) for name in fed]
    parts += ['start:', '    mov ax, cs', '    add ax, 1000h', '    mov [scratch], ax']
    for number, case in enumerate(cases):
        parts += [f'case_{number}:', f"    show '{case['routine']}'", case['code'], '    endline']
    parts += ['    mov ax, 4C00h', '    int 21h', DATA]
    done = set()
    for case in cases:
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
[dos]
{dos}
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


def session(scratch, name, cases, programs, timeout):
    """One dosbox session: the harness with these cases, then the programs.
    Returns the harness's result lines (None when it left none)."""
    folder = os.path.join(scratch, name.replace(' ', '_'))
    os.mkdir(folder)
    source = os.path.join(folder, 'harness.asm')
    with open(source, 'w') as f:
        f.write(harness_source(cases))
    subprocess.run(['nasm', '-f', 'bin', '-o', os.path.join(folder, 'HARNESS.COM'), source], check=True)
    commands = ['HARNESS.COM > RESULTS.TXT']
    for program in programs:
        with open(os.path.join(folder, program['program']), 'wb') as f:
            f.write(text_bytes(BY_NAME[program['routine']]))
        commands.append(f"{program['program']} > {program['program'][:-4]}.OUT")
    conf = os.path.join(folder, 'run.conf')
    with open(conf, 'w') as f:
        f.write(DOSBOX_CONF.format(folder=folder, commands='\n'.join(commands), dos=SESSIONS[name]))
    env = dict(os.environ, SDL_VIDEODRIVER='dummy', SDL_AUDIODRIVER='dummy', HOME=folder)
    try:
        done = subprocess.run(['dosbox', '-conf', conf, '-exit'], env=env, cwd=folder, capture_output=True,
                              text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return None, folder
    try:
        with open(os.path.join(folder, 'RESULTS.TXT'), newline='') as f:
            return f.read().split('\r\n'), folder
    except FileNotFoundError:
        print(done.stdout, done.stderr, file=sys.stderr)
        return None, folder


def case_name(case):
    return f"{case['file']} {case['routine']} ({case['inputs']})"


def run(quiet=False, timeout=240):
    """Runs every case and program in its session; returns the faults, each
    starting with the case's name. A session that leaves no results (or
    hangs past the timeout) fails every case in it. The default timeout is
    generous: a session takes a few seconds even on a loaded machine."""
    faults = []
    with tempfile.TemporaryDirectory() as scratch:
        for name in SESSIONS:
            cases = [case for case in CASES if case.get('session', 'drivers') == name]
            programs = [program for program in PROGRAMS if program.get('session', 'drivers') == name]
            results, folder = session(scratch, name, cases, programs, timeout)
            if results is None:
                faults += [f'{case_name(case)}: dosbox left no results (the session with {name})' for case in cases]
                continue
            for number, case in enumerate(cases):
                got = results[number] if number < len(results) else '(nothing)'
                wanted = f"{case['routine']}: {case['expect']}"
                ok = re.fullmatch(f"{re.escape(case['routine'])}: {case['expect']}", got.strip())
                if not quiet:
                    print(f"{case['file']:13} {case['routine']:14} {case['inputs']}: {'ok' if ok else 'FAILED'}")
                if not ok:
                    faults.append(f"{case_name(case)}: printed {got!r}, the text says {wanted!r}")
            for program in programs:
                out = os.path.join(folder, program['program'][:-4] + '.OUT')
                got = open(out, newline='').read() if os.path.exists(out) else '(nothing)'
                ok = got == program['expect']
                if not quiet:
                    print(f"{program['file']:13} {program['program']:14} run: {'ok' if ok else 'FAILED'}")
                if not ok:
                    faults.append(f"{program['file']} {program['program']}: printed {got!r}, "
                                  f"the text says {program['expect']!r}")
    return faults


def main():
    require('nasm', 'ndisasm', 'dosbox')
    faults = run()
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
