"""Reading the library's texts and turning their listings into nasm source.

A listing is named by file and line range in listings.py; its style says how
its lines are laid out (byte column, offset column, comment column) and how
its numbers are written (DEBUG's bare hex or an assembler's decimal)."""
import os
import re

LIBRARY = os.path.join(os.path.dirname(__file__), '..', '..', '..', 'library')


def text_lines(name):
    with open(os.path.join(LIBRARY, name), encoding='ascii', newline='') as f:
        return f.read().split('\r\n')


def line(name, number):
    return text_lines(name)[number - 1]


def listing_lines(name):
    """The text's lines as a listing reads them: in a BASIC program a
    listing sits in remarks, so each line's leading ' goes."""
    lines = text_lines(name)
    if name.upper().endswith('.BAS'):
        lines = [text[1:] if text.startswith("'") else text for text in lines]
    return lines


HEX_BYTES = r'[0-9A-F]{2}(?: [0-9A-F]{2})*'
REGISTERS = {'al', 'ah', 'bl', 'bh', 'cl', 'ch', 'dl', 'dh', 'ax', 'bx', 'cx', 'dx',
             'si', 'di', 'bp', 'sp', 'cs', 'ds', 'es', 'ss'}


class Row:
    """One line of a listing: where it is, the bytes it shows, its assembly."""
    def __init__(self, number, shown, asm, offset=None):
        self.number, self.shown, self.asm, self.offset = number, shown, asm, offset


def debug_numbers(asm):
    """DEBUG reads every number as hex: B800, 0C, 10 become 0xB800, 0x0C, 0x10."""
    parts = asm.split(None, 1)
    if len(parts) < 2:
        return asm
    def hexify(m):
        word = m.group(0)
        if word.lower() in REGISTERS or not re.fullmatch(r'[0-9A-Fa-f]+', word):
            return word
        return '0x' + word
    operands = re.sub(r'"[^"]*"|\b\w+\b', lambda m: m.group(0) if m.group(0).startswith('"') else hexify(m),
                      parts[1])
    return parts[0] + ' ' + operands


def to_nasm(asm, numbers):
    """The few spellings nasm reads differently from the texts' assemblers."""
    asm = asm.strip()
    if numbers == 'debug':
        asm = debug_numbers(asm)
    asm = re.sub(r'\b(byte|word|dword)\s+ptr\b', r'\1', asm, flags=re.I)
    asm = re.sub(r'\b([cdes]s):\[', r'[\1:', asm, flags=re.I)
    return asm


def masm_to_nasm(asm):
    """A module with simplified segment directives: keep the code, name the
    procedures as labels."""
    stripped = asm.strip()
    if not stripped or re.match(r'(\.model|\.code|public|end\b)', stripped, re.I):
        return ''
    m = re.match(r'(\w+)\s+proc\b', stripped, re.I)
    if m:
        return m.group(1) + ':'
    if re.match(r'\w+\s+endp\b', stripped, re.I):
        return ''
    return to_nasm(asm, 'masm')


def rows(listing):
    """The listing's lines as rows: shown bytes (if any) and nasm source."""
    name, (first, last) = listing['file'], listing['lines']
    lines = listing_lines(name)
    style, numbers = listing['style'], listing.get('numbers', 'masm')
    columns = None
    if style == 'table':
        header = lines[listing['header'] - 1]
        columns = [m.start() for m in re.finditer(r'-+', header)]
    out = []
    first_indent = None
    for number in range(first, last + 1):
        text = lines[number - 1]
        if not text.strip():
            continue
        shown, offset, asm = None, None, text
        if style == 'table':
            # Columns as the dashed header draws them: offset, bytes, assembly, comment.
            cut = columns + [len(text) + 1]
            fields = [text[cut[i]:cut[i + 1]].strip() for i in range(len(columns))]
            offset, shown, asm = fields[0], fields[1], fields[2]
            if not offset and not shown:
                continue  # a comment carried on to a second line
            offset = int(offset, 16)
        elif style in ('bytes', 'offset-bytes'):
            pattern = (r'\s*([0-9A-F]{2,4})\s+' if style == 'offset-bytes' else r'\s*') + \
                      r'(' + HEX_BYTES + r')(?:\s{2,}(.*))?$'
            m = re.match(pattern, text)
            if not m:
                raise ValueError(f'{name}:{number}: not a line of bytes and assembly: {text!r}')
            if style == 'offset-bytes':
                offset, shown, asm = int(m.group(1), 16), m.group(2), m.group(3) or ''
            else:
                shown, asm = m.group(1), m.group(2) or ''
        elif style == 'debug-a':
            m = re.match(r'\s*[0-9A-F]{4}:[0-9A-F]{4} ?(.*)$', text)
            if not m:
                raise ValueError(f'{name}:{number}: not a line of DEBUG\'s A: {text!r}')
            asm = m.group(1)
        elif style == 'first-column':  # a table of instructions: the assembly comes first
            if first_indent is None:
                first_indent = len(text) - len(text.lstrip())
            if len(text) - len(text.lstrip()) > first_indent:
                continue  # the other columns carried on to a second line
            asm = re.split(r'\s{3,}', text.strip())[0]
        asm = asm.split(';', 1)[0]
        if asm.strip() == '...':
            continue  # a placeholder for code the example leaves out
        asm = masm_to_nasm(asm) if style == 'masm' else to_nasm(asm, numbers)
        if shown is not None:
            shown = bytes(int(b, 16) for b in shown.split())
        out.append(Row(number, shown, asm, offset))
    return out


def claimed_bytes(name, first, last, kind):
    """The bytes a text gives for a routine on lines first..last."""
    lines = text_lines(name)[first - 1:last]
    found = []
    for number, text in enumerate(lines, first):
        if kind == 'quoted':  # hex strings: "558BEC..."
            digits = ''.join(re.findall(r'"([0-9A-F]*)"', text))
        elif kind == 'data':  # DATA 55,8B,EC or DATA &H55,&H8B
            body = re.sub(r'^\s*DATA\s+', '', text)
            digits = ''.join(item.strip().replace('&H', '').rjust(2, '0') for item in body.split(','))
        elif kind == 'chr':  # CHR$(&HEA) + CHR$(0)
            found += [(number, int(v[2:], 16) if v.startswith('&H') else int(v))
                      for v in re.findall(r'CHR\$\((&H[0-9A-F]+|\d+)\)', text)]
            continue
        elif kind == 'debug-u':  # 0B3E:0100 B409          MOV     AH,09
            digits = text.split()[1]
        elif kind == 'debug-d':  # 0B3E:0100  B4 09 BA 0C-01 ...   text
            digits = re.split(r'\s{3,}', text.strip())[0][10:].replace('-', ' ').replace(' ', '')
        elif kind == 'hexrow':  # B8 34 12   (a note)
            digits = re.match(r'\s*(' + HEX_BYTES + ')', text).group(1).replace(' ', '')
        else:
            raise ValueError(kind)
        if len(digits) % 2 or not re.fullmatch(r'[0-9A-F]*', digits):
            raise ValueError(f'{name}:{number}: not a string of hex bytes: {digits!r}')
        found += [(number, int(digits[i:i + 2], 16)) for i in range(0, len(digits), 2)]
    return found
