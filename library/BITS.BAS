'
' BITS.BAS - bit operations: print, set, clear, toggle and test bits
'
' A byte holds eight bits, numbered 0 (worth 1) up to 7 (worth 128).
' BASIC has no statements for single bits, but AND, OR, XOR and NOT
' work on all 16 bits of an INTEGER at once. Combine the value with a
' "mask" that has only one bit set, and only that bit is affected:
'   value OR mask         sets the bit        (1 OR anything = 1)
'   value AND NOT mask    clears the bit      (0 AND anything = 0)
'   value XOR mask        flips the bit
'   value AND mask        is 0 if the bit is clear, mask if it is set
' BITS.TXT and HEX-BIN.TXT explain the background.
'
DECLARE FUNCTION BinStr$ (value AS INTEGER, digits AS INTEGER)
DECLARE FUNCTION SetBit% (value AS INTEGER, bit AS INTEGER)
DECLARE FUNCTION ClearBit% (value AS INTEGER, bit AS INTEGER)
DECLARE FUNCTION ToggleBit% (value AS INTEGER, bit AS INTEGER)
DECLARE FUNCTION TestBit% (value AS INTEGER, bit AS INTEGER)
DECLARE SUB ShowValue (caption AS STRING, value AS INTEGER)
DECLARE SUB ShowAttribute (attr AS INTEGER)

' bitMask(n) is the number with only bit n set: 1, 2, 4, ... 16384.
' The table is filled once, so the FUNCTIONs need no 2 ^ n, which
' works in floating point and is slow.
DIM SHARED bitMask(0 TO 15) AS INTEGER
FOR bit% = 0 TO 14
    bitMask(bit%) = 2 ^ bit%
NEXT
' 32768 does not fit in an INTEGER (-32768 to 32767). The pattern with
' only bit 15 set is written in hex; BASIC stores it as -32768.
bitMask(15) = &H8000

CLS
' The title goes in yellow on blue; later we read its colour back.
COLOR 14, 1: PRINT " BITS.BAS - bit operations "; : COLOR 7, 0
PRINT
PRINT
' A fixed value first, so every line can be checked by hand:
' 77 = 64 + 8 + 4 + 1, which is 0100 1101 in binary.
value% = 77
ShowValue "Start value", value%
ShowValue "Set bit 1", SetBit%(value%, 1)
ShowValue "Clear bit 6", ClearBit%(value%, 6)
ShowValue "Toggle bit 7", ToggleBit%(value%, 7)
PRINT "Bit 3 is"; TestBit%(value%, 3); " and bit 4 is"; TestBit%(value%, 4)
' Dividing by 2 moves every bit one place right (the lowest falls off);
' multiplying by 2 moves them left. \ is integer division.
ShowValue "Shift right 2", value% \ 4
ShowValue "Shift left 1", value% * 2
' The sign bit: bit 15 set makes an INTEGER negative.
PRINT "Bit 15 alone: "; BinStr$(bitMask(15), 16); " ="; bitMask(15)
PRINT

' A text screen attribute byte packs three fields:
'   bit 7 = blink, bits 6-4 = background (0-7), bits 3-0 = foreground
ShowAttribute &H1E
' Screen memory holds such bytes too: at B800h each cell is two bytes,
' the character and then its attribute. Cell 1 (top left) is at 0 and 1.
DEF SEG = &HB800
screenAttr% = PEEK(1)
DEF SEG
PRINT "The title's attribute, read from B800:0001:"
ShowAttribute screenAttr%
PRINT

' Now try your own numbers. VAL understands hex typed as &H1F.
DO
    PRINT
    INPUT "A number 0-255 (e.g. 200 or &HC8; Enter alone ends)"; answer$
    IF answer$ = "" THEN EXIT DO
    ' Into a DOUBLE first: VAL gives one, and a huge number typed in
    ' (99999999999) would overflow an INTEGER and even a LONG.
    number# = VAL(answer$)
    IF number# < 0 OR number# > 255 THEN
        PRINT "Please keep to one byte: 0 to 255."
    ELSE
        n% = number#
        ShowValue "Your number", n%
        INPUT "Which bit (0-7)"; b%
        IF b% < 0 OR b% > 7 THEN
            PRINT "Bits of a byte are numbered 0 to 7."
        ELSE
            ShowValue "Set", SetBit%(n%, b%)
            ShowValue "Cleared", ClearBit%(n%, b%)
            ShowValue "Toggled", ToggleBit%(n%, b%)
            PRINT "Bit"; b%; "is"; TestBit%(n%, b%)
        END IF
        PRINT "As a colour attribute:"
        ShowAttribute n%
    END IF
LOOP

COLOR 7, 0
PRINT "Bye."
END

FUNCTION BinStr$ (value AS INTEGER, digits AS INTEGER)
    ' Work from bit 0 upwards, adding each digit on the left, so the
    ' highest bit comes first, as binary numbers are written.
    result$ = ""
    FOR bit% = 0 TO digits - 1
        IF value AND bitMask(bit%) THEN
            result$ = "1" + result$
        ELSE
            result$ = "0" + result$
        END IF
        ' A space after every four bits (one hex digit) eases reading.
        IF bit% MOD 4 = 3 AND bit% < digits - 1 THEN result$ = " " + result$
    NEXT
    BinStr$ = result$
END FUNCTION

FUNCTION ClearBit% (value AS INTEGER, bit AS INTEGER)
    ' NOT turns the mask round: all bits 1 except the one to clear.
    ClearBit% = value AND NOT bitMask(bit)
END FUNCTION

FUNCTION SetBit% (value AS INTEGER, bit AS INTEGER)
    SetBit% = value OR bitMask(bit)
END FUNCTION

SUB ShowAttribute (attr AS INTEGER)
    foreground% = attr AND 15            ' bits 3-0, no shift needed
    background% = (attr \ 16) AND 7      ' bits 6-4, moved down 4 places
    blink% = TestBit%(attr, 7)           ' bit 7
    PRINT "  "; BinStr$(attr, 8); " = blink"; blink%;
    PRINT " background"; background%; " foreground"; foreground%; "  ";
    ' COLOR adds 16 to the foreground number to ask for blinking. (Some
    ' programs switch bit 7 to mean "bright background" instead.)
    COLOR foreground% + 16 * blink%, background%
    PRINT " Sample ";
    COLOR 7, 0
    PRINT
END SUB

SUB ShowValue (caption AS STRING, value AS INTEGER)
    PRINT caption; TAB(16); BinStr$(value, 8); "  ="; value;
    PRINT TAB(40); "= &H"; HEX$(value)
END SUB

FUNCTION TestBit% (value AS INTEGER, bit AS INTEGER)
    ' BASIC counts -1 as true; we return 1 or 0, the value of the bit.
    IF value AND bitMask(bit) THEN TestBit% = 1 ELSE TestBit% = 0
END FUNCTION

FUNCTION ToggleBit% (value AS INTEGER, bit AS INTEGER)
    ToggleBit% = value XOR bitMask(bit)
END FUNCTION
