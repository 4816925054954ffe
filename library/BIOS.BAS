'
' BIOS.BAS - asking the BIOS about the PC with CALL INTERRUPT
'
' The BIOS, the ROM program that starts the PC, offers its services as
' software interrupts. CALL INTERRUPT(n, inRegs, outRegs) copies the
' fields of inRegs into the processor's registers, executes INT n and
' copies the registers back into outRegs. Each part below asks the
' BIOS one question. BIOS.TXT has the whole story.
'
' RegType fields are INTEGERs: 16 bits, but signed. A register holding
' 8000h or more arrives as a negative number, so the helper functions
' below take bytes out of a register safely.
'
' Needs CALL INTERRUPT: start QuickBASIC with  QB /L  (QBasic 1.1
' has no CALL INTERRUPT).
'
'$INCLUDE: 'QB.BI'
DECLARE FUNCTION Unsigned& (word AS INTEGER)
DECLARE FUNCTION HighByte% (word AS INTEGER)
DECLARE FUNCTION LowByte% (word AS INTEGER)
DECLARE FUNCTION YesNo$ (flag AS LONG)
DECLARE FUNCTION ModeName$ (mode AS INTEGER)

DIM regs AS RegType
CLS
COLOR 15: PRINT "BIOS.BAS - what the BIOS can tell us": COLOR 7
PRINT

' ---- INT 10h, AH=0Fh: current video mode --------------------------
' Out: AL = mode, AH = number of text columns, BH = active page.
regs.ax = &HF00
CALL INTERRUPT(&H10, regs, regs)
mode% = LowByte%(regs.ax)
page% = HighByte%(regs.bx)
PRINT "Video mode"; mode%; "("; ModeName$(mode%); "),";
PRINT HighByte%(regs.ax); "columns, page"; page%

' ---- INT 10h, AH=03h: cursor position and shape --------------------
' In: BH = page. Out: DH = row, DL = column (both counted from 0, where
' LOCATE counts from 1), CH/CL = first/last scan line of the cursor.
' BASIC moves the BIOS cursor along as it prints, so apart from the
' counting both answers should agree.
PRINT "The cursor stands after this arrow -->";
basicRow% = CSRLIN: basicColumn% = POS(0)
regs.ax = &H300
regs.bx = page% * 256
CALL INTERRUPT(&H10, regs, regs)
PRINT
PRINT "  BIOS: row"; HighByte%(regs.dx); "column"; LowByte%(regs.dx);
PRINT "  BASIC: row"; basicRow%; "column"; basicColumn%
PRINT "  Cursor shape: scan lines"; HighByte%(regs.cx);
PRINT "to"; LowByte%(regs.cx)

' ---- INT 11h: the equipment list -----------------------------------
' Out: AX = a bit field the BIOS fills in at start-up.
CALL INTERRUPT(&H11, regs, regs)
' Into a LONG first: bits 14-15 (printers) make the INTEGER negative.
equipment& = Unsigned&(regs.ax)
PRINT "Equipment word &H"; HEX$(equipment&); ":"
IF equipment& AND 1 THEN floppies% = ((equipment& \ 64) AND 3) + 1
PRINT "  Floppy drives (bit 0, bits 7-6):"; floppies%
PRINT "  Maths coprocessor (bit 1): "; YesNo$(equipment& AND 2)
PRINT "  PS/2 mouse port (bit 2, newer BIOSes): "; YesNo$(equipment& AND 4)
videoBits% = (equipment& \ 16) AND 3
PRINT "  Start-up video (bits 5-4):";
SELECT CASE videoBits%
    CASE 0: PRINT " EGA/VGA (with its own BIOS)"
    CASE 1: PRINT " 40x25 colour"
    CASE 2: PRINT " 80x25 colour"
    CASE 3: PRINT " 80x25 monochrome"
END SELECT
PRINT "  Serial ports (bits 11-9):"; (equipment& \ 512) AND 7;
PRINT "  printers (bits 15-14):"; (equipment& \ 16384) AND 3;
PRINT "  game port (bit 12): "; YesNo$(equipment& AND 4096)

' ---- INT 12h: conventional memory ----------------------------------
' Out: AX = kilobytes of memory from address 0 upwards (640 at most).
CALL INTERRUPT(&H12, regs, regs)
PRINT "Conventional memory:"; regs.ax; "KB";
' The BIOS keeps the same number in its data area at 0040:0013.
DEF SEG = &H40
PRINT "  (0040:0013 says"; PEEK(&H13) + 256 * PEEK(&H14); "KB)"
DEF SEG
' 639 instead of 640 usually means the BIOS took the top 1K for itself.

' ---- Clock ticks since midnight, from 0040:006C -------------------
' INT 1Ah AH=00h would give the same count in CX:DX, but it clears the
' midnight flag it returns in AL, and DOS needs that flag to move the
' date on. So read the BIOS's own 4-byte count (18.2 per second; the
' top byte is always 0, as a day has only 1800B0h ticks). A tick may
' come between the PEEKs and carry into the next byte: read until two
' readings agree.
DEF SEG = &H40
DO
    ticks& = PEEK(&H6C) + 256& * PEEK(&H6D) + 65536 * PEEK(&H6E)
    again& = PEEK(&H6C) + 256& * PEEK(&H6D) + 65536 * PEEK(&H6E)
LOOP UNTIL ticks& = again&
DEF SEG
' The timer chip runs at 1193182 Hz and the BIOS counts every 65536th
' pulse: 1193182 / 65536 = 18.2065 ticks per second.
seconds& = INT(ticks& / 18.2065)
hours% = seconds& \ 3600
minutes% = (seconds& \ 60) MOD 60
' STR$(100 + n) is " 1nn": its last two characters give leading zeros.
PRINT "Clock ticks:"; ticks&; "= "; RIGHT$(STR$(100 + hours%), 2); ":";
PRINT RIGHT$(STR$(100 + minutes%), 2); ":";
PRINT RIGHT$(STR$(100 + seconds& MOD 60), 2);
PRINT "  (TIME$ = "; TIME$; ")";
' The midnight flag itself is the byte at 0040:0070; PEEK leaves it set.
DEF SEG = &H40: midnight% = PEEK(&H70): DEF SEG
IF midnight% THEN PRINT " midnight flag is set" ELSE PRINT

' ---- INT 16h, AH=02h: keyboard shift flags -------------------------
' Out: AL = bit 0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt (held down),
' bit 4 Scroll Lock, 5 Num Lock, 6 Caps Lock, 7 Insert (switched on).
PRINT
PRINT "Hold Shift, Ctrl or Alt, switch the Locks; Esc ends."
flagRow% = CSRLIN
DO
    regs.ax = &H200
    CALL INTERRUPT(&H16, regs, regs)
    flags% = LowByte%(regs.ax)
    LOCATE flagRow%, 1
    PRINT "RShift "; YesNo$(flags% AND 1); "  LShift "; YesNo$(flags% AND 2);
    PRINT "  Ctrl "; YesNo$(flags% AND 4); "  Alt "; YesNo$(flags% AND 8)
    PRINT "Scroll "; YesNo$(flags% AND 16); "  Num "; YesNo$(flags% AND 32);
    PRINT "  Caps "; YesNo$(flags% AND 64); "  Ins "; YesNo$(flags% AND 128)
LOOP UNTIL INKEY$ = CHR$(27)
PRINT
END

FUNCTION HighByte% (word AS INTEGER)
    ' Make it unsigned first: (-1) \ 256 would give 0, not 255.
    HighByte% = Unsigned&(word) \ 256
END FUNCTION

FUNCTION LowByte% (word AS INTEGER)
    ' AND works on the bit pattern, so the sign does no harm here.
    LowByte% = word AND 255
END FUNCTION

FUNCTION ModeName$ (mode AS INTEGER)
    SELECT CASE mode
        CASE 0, 1: ModeName$ = "40x25 text"
        CASE 2, 3: ModeName$ = "80x25 text"
        CASE 4, 5: ModeName$ = "320x200, 4 colours"
        CASE 6: ModeName$ = "640x200, 2 colours"
        CASE 7: ModeName$ = "80x25 monochrome text"
        CASE &HD: ModeName$ = "320x200, 16 colours"
        CASE &HE: ModeName$ = "640x200, 16 colours"
        CASE &HF: ModeName$ = "640x350 monochrome"
        CASE &H10: ModeName$ = "640x350, 16 colours"
        CASE &H11: ModeName$ = "640x480, 2 colours"
        CASE &H12: ModeName$ = "640x480, 16 colours"
        CASE &H13: ModeName$ = "320x200, 256 colours"
        CASE ELSE: ModeName$ = "not a standard mode"
    END SELECT
END FUNCTION

FUNCTION Unsigned& (word AS INTEGER)
    ' -1 is FFFFh, -32768 is 8000h: add 65536 to negative values.
    IF word < 0 THEN Unsigned& = word + 65536 ELSE Unsigned& = word
END FUNCTION

FUNCTION YesNo$ (flag AS LONG)
    IF flag THEN YesNo$ = "yes" ELSE YesNo$ = "no "
END FUNCTION
