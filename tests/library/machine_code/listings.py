"""Every machine-code listing in the library, where it is and what the text
claims about it.

Kept beside the tests rather than marked in the texts, so that the reader
sees exactly the text as written. A listing is a file and a line range with
its layout ('style'): 'table' (columns under a dashed header), 'bytes' (bytes
left, assembly right, ; comments), 'offset-bytes' (an offset column first),
'asm' (assembly alone), 'masm' (a module with segment directives) or
'debug-a' (DEBUG's A command). Numbers are 'debug' (all hex, no h) or
assembler style. Claims name the lines that give its bytes again (hex
strings, DATA lines, CHR$ lists, DEBUG's U and D output) and the lines that
state its length or byte sum; 'start' gives where in the routine a partial
claim begins. A line or range moved by an edit shows up as a failure that
names it."""

LISTINGS = [
    dict(name='double', file='ASMTUT.TXT', style='table', header=427, lines=(428, 435),
         claims=[dict(kind='quoted', lines=(458, 458)),
                 dict(count=437, pattern=r'(\d+) bytes in all'),
                 dict(sum=481, pattern=r'\((\d+) for this')]),
    dict(name='larger', file='ASMTUT.TXT', style='table', header=496, lines=(497, 509),
         claims=[dict(kind='quoted', lines=(519, 519)),
                 dict(sum=528, pattern=r'<> (\d+)')]),
    dict(name='copy-screen', file='ASM.TXT', style='asm', lines=(171, 191)),
    dict(name='fill', file='ASM.TXT', style='table', header=309, lines=(310, 325), numbers='debug',
         claims=[dict(count=327, sum=327, pattern=r'(\d+) bytes, adding up to (\d+)'),
                 dict(kind='quoted', lines=(331, 331)),
                 dict(sum=340, pattern=r'<> (\d+)'),
                 dict(sum=423, pattern=r'LoadCode fill\(\), (\d+)'),
                 dict(count=441, pattern=r'DATA (\d+),'),
                 dict(kind='quoted', lines=(441, 442))]),
    dict(name='ticks', file='ASM.TXT', style='table', header=391, lines=(392, 404), numbers='debug',
         claims=[dict(count=406, sum=406, pattern=r'(\d+) bytes, total (\d+)'),
                 dict(sum=424, pattern=r'LoadCode tick\(\), (\d+)'),
                 dict(count=444, pattern=r'DATA (\d+),'),
                 dict(kind='quoted', lines=(444, 445)),
                 dict(kind='data', lines=(258, 258), part=True)]),
    dict(name='module', file='ASM.TXT', style='masm', lines=(478, 523)),
    dict(name='row-offset-shifts', file='BITS.TXT', style='asm', lines=(234, 242)),
    dict(name='row-offset-bh', file='BITS.TXT', style='asm', lines=(251, 259)),
    dict(name='interrupt', file='BIOS.TXT', style='table', header=182, lines=(183, 207), numbers='debug',
         claims=[dict(count=175, pattern=r'These (\d+) bytes'),
                 dict(kind='quoted', lines=(216, 217)),
                 dict(sum=225, pattern=r'<> (\d+)')]),
    dict(name='scroll-up', file='CLIPING.TXT', style='bytes', lines=(54, 68),
         claims=[dict(count=70, pattern=r'the (\d+) bytes'),
                 dict(count=76, pattern=r'TO (\d+)', minus=1),
                 dict(kind='data', lines=(80, 81))]),
    dict(name='wait-retrace', file='FLICKER.TXT', style='bytes', lines=(185, 191)),
    dict(name='wait-blanking', file='FLICKER.TXT', style='bytes', lines=(209, 215)),
    dict(name='clock4', file='FLICKER.TXT', style='asm', lines=(566, 644), origin=0x100),
    dict(name='fine-time', file='FLICKER.TXT', style='offset-bytes', lines=(674, 706),
         claims=[dict(count=708, sum=708, pattern=r'(\d+) bytes; the byte sum is (\d+)'),
                 dict(kind='quoted', lines=(713, 715)),
                 dict(sum=722, pattern=r'<> (\d+)')]),
    dict(name='int9', file='KEYS.TXT', style='asm', lines=(381, 410), origin=0x100),
    dict(name='es-store', file='MEM.TXT', style='asm', lines=(244, 247)),
    dict(name='mouse', file='MOUSE.TXT', style='bytes', lines=(61, 85),
         claims=[dict(count=87, pattern=r'That is (\d+) bytes'),
                 dict(count=96, pattern=r'TO (\d+)'),
                 dict(kind='data', lines=(100, 103))]),
    dict(name='blit', file='OPTIMI~1.TXT', style='offset-bytes', lines=(360, 403),
         claims=[dict(count=405, pattern=r'(\d+) bytes\.'),
                 dict(count=416, pattern=r'TO (\d+)', minus=1),
                 dict(sum=421, pattern=r'<> (\d+)'),
                 dict(kind='data', lines=(423, 427)),
                 dict(count=429, sum=429, pattern=r'all (\d+) bytes is (\d+)')]),
    dict(name='move', file='SCROLL.TXT', style='offset-bytes', lines=(139, 170),
         claims=[dict(count=172, sum=172, pattern=r'(\d+) bytes; the byte sum is (\d+)'),
                 dict(count=181, pattern=r'TO (\d+)', minus=1),
                 dict(sum=186, pattern=r'<> (\d+)'),
                 dict(kind='data', lines=(188, 190))]),
    dict(name='debug-a', file='debug.txt', style='debug-a', lines=(171, 173), numbers='debug', origin=0x100,
         claims=[dict(kind='debug-u', lines=(195, 197))]),
    dict(name='hello', file='debug.txt', style='debug-a', lines=(251, 256), numbers='debug', origin=0x100,
         claims=[dict(kind='debug-u', lines=(276, 280), part=True),
                 dict(kind='debug-d', lines=(282, 283)),
                 dict(count=294, pattern=r':([0-9A-F]+)', base=16)]),
    dict(name='hello-script', file='debug.txt', style='asm', lines=(488, 493), numbers='debug', origin=0x100,
         claims=[dict(kind='debug-d', lines=(282, 283)),
                 dict(count=496, pattern=r'([0-9A-F]+)', base=16)]),
    # Texts that give bytes for one instruction named in their prose.
    dict(name='jump-to-reset', file='REBOOT.BAS', source='jmp 0xFFFF:0x0000', lines=(106, 106),
         claims=[dict(kind='chr', lines=(107, 107))]),
    dict(name='mov-ax', file='HEX-BIN.TXT', source='mov ax,1234h', lines=(163, 163),
         claims=[dict(kind='hexrow', lines=(165, 165))]),
]
