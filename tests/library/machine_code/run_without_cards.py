#!/usr/bin/env python3
"""The hardware programs' other branch: run in a DOS session with no Sound
Blaster, no FM chip and no COM1, each must say what its text says it says
then, instead of hanging or printing a result it never measured."""
import os
import re
import subprocess
import sys
import tempfile

from check_listings import text_bytes
from dos_cases import SESSIONS
from run_in_dos import BY_NAME, DOSBOX_CONF
from tools import require

# file, listing, program, what it must print with its device missing
CASES = [
    ('WAV.BAS', 'sbdma', 'SBDMA.COM', b'No DSP at 220h\r\n'),
    # An empty bus reads FFh: the timer bits are set before the timer ran.
    ('WAV.BAS', 'opltest', 'OPLTEST.COM', b'E0 then E0\r\n'),
    # Every register of a missing UART reads FFh, the byte "received" too.
    ('POKE.TXT', 'uart', 'UART.COM', b'Scratch FF, divisor FF, IIR FF, MSR F0, echo \xff\r\n'),
]

NO_CARDS = {'sbtype': 'none', 'oplmode': 'none', 'serial1': 'disabled'}


def without_cards(conf):
    for key, value in NO_CARDS.items():
        conf, found = re.subn(rf'^{key}=.*$', f'{key}={value}', conf, flags=re.M)
        assert found == 1, f'the DOS configuration has no {key} line'
    return conf


def main():
    require('nasm', 'ndisasm', 'dosbox')
    with tempfile.TemporaryDirectory() as scratch:
        commands = []
        for _, name, program, _ in CASES:
            with open(os.path.join(scratch, program), 'wb') as f:
                f.write(text_bytes(BY_NAME[name]))
            commands.append(f'{program} > {program[:-4]}.OUT')
        conf = os.path.join(scratch, 'run.conf')
        with open(conf, 'w') as f:
            f.write(without_cards(DOSBOX_CONF).format(folder=scratch, commands='\n'.join(commands),
                                                     dos=SESSIONS['drivers']))
        env = dict(os.environ, SDL_VIDEODRIVER='dummy', SDL_AUDIODRIVER='dummy', HOME=scratch)
        subprocess.run(['dosbox', '-conf', conf, '-exit'], env=env, cwd=scratch, capture_output=True, timeout=240)
        faults = []
        for file, _, program, expect in CASES:
            out = os.path.join(scratch, program[:-4] + '.OUT')
            got = open(out, 'rb').read() if os.path.exists(out) else b'(nothing)'
            print(f'{file:13} {program:14} without its device: {"ok" if got == expect else "FAILED"}')
            if got != expect:
                faults.append(f'{file} {program} without its device printed {got!r}, the text says {expect!r}')
        for fault in faults:
            print(fault, file=sys.stderr)
        return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
