"""Every machine-code listing in the library, where it is and what the text
claims about it.

Kept beside the tests rather than marked in the texts, so that the reader
sees exactly the text as written. A listing is a file and a line range with
its layout ('style'): 'table' (columns under a dashed header), 'bytes' (bytes
left, assembly right, ; comments), 'offset-bytes' (an offset column first),
'asm' (assembly alone), 'first-column' (a table of instructions and what
they do), 'masm' (a module with segment directives) or
'debug-a' (DEBUG's A command). Numbers are 'debug' (all hex, no h) or
assembler style. Claims name the lines that give its bytes again (hex
strings, DATA lines, CHR$ lists, DEBUG's U and D output) and the lines that
state its length or byte sum ('same_as': a routine another text lists); 'start' gives where in the routine a partial
claim begins. A line or range moved by an edit shows up as a failure that
names it.

A new listing goes into LISTINGS. The check finds every line shaped like
machine code (a byte column beside instructions, a quoted hex string, a
DATA line of hex bytes) and fails on one no listing covers; a line of that
shape that is no code (a glyph's bitmap, a table of vector numbers) goes
into NOT_CODE with the reason, named by a piece of its text so that edits
above it do not move it."""

LISTINGS = [
    dict(name='first-instructions', file='ASMTUT.TXT', style='first-column', lines=(141, 156)),
    dict(name='flags-examples', file='ASMTUT.TXT', style='first-column', lines=(199, 206)),
    dict(name='loop', file='ASMTUT.TXT', style='table', header=260, lines=(261, 264)),
    dict(name='push-pop', file='ASMTUT.TXT', style='first-column', lines=(289, 290)),
    dict(name='save-restore', file='ASMTUT.TXT', style='asm', lines=(294, 298)),
    dict(name='opening', file='ASMTUT.TXT', style='asm', lines=(321, 322)),
    dict(name='overrides', file='ASMTUT.TXT', style='asm', lines=(352, 353)),
    dict(name='sizes', file='ASMTUT.TXT', style='asm', lines=(358, 359)),
    dict(name='double', file='ASMTUT.TXT', style='table', header=427, lines=(428, 435),
         claims=[dict(kind='quoted', lines=(458, 458)),
                 dict(count=437, pattern=r'(\d+) bytes in all'),
                 dict(sum=481, pattern=r'\((\d+) for this')]),
    dict(name='larger', file='ASMTUT.TXT', style='table', header=496, lines=(497, 509),
         claims=[dict(kind='quoted', lines=(519, 519)),
                 dict(sum=528, pattern=r'<> (\d+)')]),
    dict(name='string-descriptor', file='ASM.TXT', style='asm', lines=(116, 118)),
    dict(name='result', file='ASM.TXT', style='asm', lines=(204, 205)),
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
    dict(name='logic', file='BITS.TXT', style='asm', lines=(78, 81)),
    dict(name='shifts', file='BITS.TXT', style='asm', lines=(215, 219)),
    dict(name='shift-by-cl', file='BITS.TXT', style='asm', lines=(223, 224)),
    dict(name='row-offset-shifts', file='BITS.TXT', style='asm', lines=(234, 242)),
    dict(name='row-offset-bh', file='BITS.TXT', style='asm', lines=(251, 259)),
    dict(name='attribute', file='BITS.TXT', style='asm', lines=(352, 360)),
    dict(name='count-bits', file='BITS.TXT', style='asm', lines=(519, 524)),
    dict(name='dac-entry', file='COLORS.txt', style='asm', lines=(494, 503)),
    dict(name='interrupt', file='BIOS.TXT', style='table', header=183, lines=(184, 208), numbers='debug',
         claims=[dict(count=176, pattern=r'These (\d+) bytes'),
                 dict(kind='quoted', lines=(217, 218)),
                 dict(sum=226, pattern=r'<> (\d+)')]),
    dict(name='scroll-up', file='CLIPING.TXT', style='bytes', lines=(60, 74),
         claims=[dict(count=76, pattern=r'the (\d+) bytes'),
                 dict(count=82, pattern=r'TO (\d+)', minus=1),
                 dict(kind='data', lines=(86, 87))]),
    dict(name='wait-retrace', file='FLICKER.TXT', style='bytes', lines=(193, 199)),
    dict(name='wait-blanking', file='FLICKER.TXT', style='bytes', lines=(217, 223)),
    dict(name='clock4', file='FLICKER.TXT', style='asm', lines=(579, 657), origin=0x100),
    dict(name='fine-time', file='FLICKER.TXT', style='offset-bytes', lines=(691, 723),
         claims=[dict(count=725, sum=725, pattern=r'(\d+) bytes; the byte sum is (\d+)'),
                 dict(kind='quoted', lines=(730, 732)),
                 dict(sum=739, pattern=r'<> (\d+)')]),
    dict(name='int9', file='KEYS.TXT', style='asm', lines=(381, 410), origin=0x100),
    dict(name='ems-wrapper', file='MEM.TXT', same_as='interrupt', lines=(255, 256),
         claims=[dict(kind='quoted', lines=(255, 256)),
                 dict(sum=263, pattern=r'<> (\d+)')]),
    dict(name='xms', file='MEM.TXT', style='offset-bytes', lines=(323, 362),
         claims=[dict(count=364, sum=364, pattern=r'(\d+) bytes; the byte sum is (\d+)'),
                 dict(kind='quoted', lines=(369, 372)),
                 dict(sum=379, pattern=r'<> (\d+)')]),
    dict(name='es-read', file='MEM.TXT', style='asm', lines=(421, 421)),
    dict(name='es-store', file='MEM.TXT', style='asm', lines=(426, 429)),
    dict(name='mouse', file='MOUSE.TXT', style='bytes', lines=(61, 85),
         claims=[dict(count=87, pattern=r'That is (\d+) bytes'),
                 dict(count=96, pattern=r'TO (\d+)'),
                 dict(kind='data', lines=(100, 103))]),
    dict(name='mask-words', file='OPTIMI~1.TXT', style='asm', lines=(209, 212)),
    dict(name='blit', file='OPTIMI~1.TXT', style='offset-bytes', lines=(360, 403),
         claims=[dict(count=405, pattern=r'(\d+) bytes\.'),
                 dict(count=416, pattern=r'TO (\d+)', minus=1),
                 dict(sum=421, pattern=r'<> (\d+)'),
                 dict(kind='data', lines=(423, 427)),
                 dict(count=429, sum=429, pattern=r'all (\d+) bytes is (\d+)')]),
    dict(name='move', file='SCROLL.TXT', style='offset-bytes', lines=(147, 178),
         claims=[dict(count=180, sum=180, pattern=r'(\d+) bytes; the byte sum is (\d+)'),
                 dict(count=189, pattern=r'TO (\d+)', minus=1),
                 dict(sum=194, pattern=r'<> (\d+)'),
                 dict(kind='data', lines=(196, 198))]),
    dict(name='debug-a', file='debug.txt', style='debug-a', lines=(171, 173), numbers='debug', origin=0x100,
         claims=[dict(kind='debug-u', lines=(195, 197))]),
    dict(name='db-dw', file='debug.txt', style='first-column', lines=(180, 181), numbers='debug'),
    dict(name='hello', file='debug.txt', style='debug-a', lines=(251, 256), numbers='debug', origin=0x100,
         claims=[dict(kind='debug-u', lines=(276, 280), part=True),
                 dict(kind='debug-d', lines=(282, 283)),
                 dict(count=294, pattern=r':([0-9A-F]+)', base=16)]),
    dict(name='hello-script', file='debug.txt', style='asm', lines=(488, 493), numbers='debug', origin=0x100,
         claims=[dict(kind='debug-d', lines=(282, 283)),
                 dict(count=496, pattern=r'([0-9A-F]+)', base=16)]),
    dict(name='irqs', file='ASM.TXT', style='asm', lines=(694, 765), origin=0x100),
    dict(name='uart', file='POKE.TXT', style='asm', lines=(615, 692), origin=0x100),
    dict(name='pulse', file='WAV.BAS', style='asm', lines=(293, 398), origin=0x100),
    dict(name='sbdma', file='WAV.BAS', style='asm', lines=(494, 678), origin=0x100),
    dict(name='kbdset', file='KEYS.TXT', style='asm', lines=(555, 613), origin=0x100),
    dict(name='textrows', file='FONT.BAS', style='asm', lines=(259, 321), origin=0x100),
    dict(name='opltest', file='WAV.BAS', style='asm', lines=(721, 782), origin=0x100),
    # Texts that give bytes for one instruction named in their prose.
    dict(name='jump-to-reset', file='REBOOT.BAS', source='jmp 0xFFFF:0x0000', lines=(107, 107),
         claims=[dict(kind='chr', lines=(108, 108))]),
    dict(name='mov-ax', file='HEX-BIN.TXT', source='mov ax,1234h', lines=(163, 163),
         claims=[dict(kind='hexrow', lines=(165, 165))]),
]

# Lines shaped like machine code that are none: (file, a piece of the line, why).
NOT_CODE = [
    ('BIOS.TXT', 'DATA &H08,&H09,&H10,&H13,&H16,&H1A,&H1C,&H21,&H33', 'interrupt numbers to list'),
    ('BIOS.TXT', 'DATA &H00,&H00,&H18,&H3C,&H7E,&HDB,&HFF,&HFF', 'a glyph\'s bitmap'),
    ('BIOS.TXT', 'DATA &H7E,&H24,&H5A,&HA5,&H00,&H00,&H00,&H00', 'a glyph\'s bitmap'),
    ('BITS.TXT', 'DATA &H18, &H3C, &H7E, &HFF, &H18, &H18, &H18, &H00', 'an arrow\'s bitmap'),
    ('MEM.TXT', 'DATA &H08, &H09, &H10, &H16, &H21, &H33', 'interrupt numbers to list'),
    ('HEX.TXT', '"0123456789ABCDEF"', 'the hex digits, looked up'),
    ('HEX.TXT', 'HEX$(-1&) is "FFFFFFFF"', 'what HEX$ prints'),
]
