'
' FONT.BAS - load a whole 8x16 screen font from a .FNT file
'
' A headerless .FNT file holds nothing but the patterns: 256 glyphs of
' 16 bytes each, 4096 bytes in all. Glyph c starts at byte 16 * c
' (counting from 0); each byte is one pixel row, top row first, bit 7
' the leftmost pixel. BINARY file positions count from 1, so glyph c
' is read with
'     GET #1, 16 * c + 1, glyph$          (glyph$ is 16 bytes long)
' and handed to the video BIOS with INT 10h AX=1100h (see REDEF.BAS).
' We load glyph by glyph (CX=1) so that a progress bar can show how
' far we are; one call with CX=256, DX=0 and ES:BP pointing at all
' 4096 bytes would load the whole font at once.
'
' No .FNT file at hand? Answer M: the program writes ITALIC.FNT, a
' slanted copy of the BIOS's own 8x16 font, and loads that.
'
' The notes at the end of this file, after the last SUB, show 43 and
' 50 rows (the 8x8 font) and 512 characters on one screen (two font
' blocks), with TEXTROWS.COM.
'
' Needs CALL INTERRUPTX: start QuickBASIC with  QB /L.
'
'$INCLUDE: 'QB.BI'
DECLARE SUB LoadGlyph (code AS INTEGER, pattern AS STRING)
DECLARE SUB RestoreFont ()
DECLARE SUB DrawProgress (done AS INTEGER, total AS INTEGER)
DECLARE SUB ShowAllGlyphs ()
DECLARE SUB MakeItalicFont (fileName AS STRING)

CONST GLYPHBYTES = 16, GLYPHCOUNT = 256
CONST BARROW = 12, BARCOLUMN = 10, BARWIDTH = 60
DIM SHARED openError AS INTEGER

CLS
PRINT "FONT.BAS - load an 8x16 font from a headerless .FNT file"
PRINT
PRINT "Type the name of a .FNT file, or M to make ITALIC.FNT from the"
PRINT "ROM font first."
INPUT "File"; fileName$
IF fileName$ = "" THEN END
IF UCASE$(fileName$) = "M" THEN
    fileName$ = "ITALIC.FNT"
    MakeItalicFont fileName$
    PRINT "Wrote "; fileName$
END IF

' OPEN ... FOR BINARY quietly creates a file that is not there, so
' first check that it exists: OPEN FOR INPUT fails if it does not.
openError = 0
ON ERROR GOTO OpenFailed
OPEN fileName$ FOR INPUT AS #1
ON ERROR GOTO 0
IF openError THEN
    PRINT "Cannot open "; fileName$; " (error"; openError; ")"
    END
END IF
CLOSE #1

OPEN fileName$ FOR BINARY AS #1
IF LOF(1) <> GLYPHBYTES * GLYPHCOUNT THEN
    PRINT fileName$; " has"; LOF(1); "bytes; an 8x16 font has 4096."
    CLOSE #1
    END
END IF

CLS
LOCATE BARROW - 2, BARCOLUMN: PRINT "Loading "; fileName$
LOCATE BARROW + 3, BARCOLUMN
PRINT "Watch the letters change as their glyphs arrive."
glyph$ = SPACE$(GLYPHBYTES)
FOR code% = 0 TO GLYPHCOUNT - 1
    GET #1, GLYPHBYTES * code% + 1, glyph$
    LoadGlyph code%, glyph$
    DrawProgress code% + 1, GLYPHCOUNT
NEXT
CLOSE #1

ShowAllGlyphs
LOCATE 15, 8: PRINT "The quick brown fox jumps over the lazy dog. 0123456789"
LOCATE 16, 8: PRINT "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG. (+-*/=)"
LOCATE 18, 8: PRINT "Press a key to bring back the normal font."
keyPressed$ = INPUT$(1)

RestoreFont
SCREEN 0
WIDTH 80
CLS
PRINT "FONT.BAS finished: the ROM font is back."
END

OpenFailed:
    ' Reached when OPEN fails. ERR tells why (53 = file not found).
    openError = ERR
    RESUME NEXT

SUB DrawProgress (done AS INTEGER, total AS INTEGER)
    ' The bar is made of spaces in two background colours, not of
    ' block characters: glyphs are being replaced while it is drawn, so
    ' a block character might change its shape half way, but a space
    ' shows only background colour in any sensible font.
    filled% = (done * BARWIDTH) \ total
    LOCATE BARROW, BARCOLUMN
    COLOR 15, 1: PRINT SPACE$(filled%);
    COLOR 0, 7: PRINT SPACE$(BARWIDTH - filled%);
    COLOR 7, 0
    LOCATE BARROW + 1, BARCOLUMN
    PRINT (done * 100&) \ total; "% ";
END SUB

SUB LoadGlyph (code AS INTEGER, pattern AS STRING)
    DIM regs AS RegTypeX
    regs.ax = &H1100                    ' AH=11h fonts, AL=00h load
    regs.bx = GLYPHBYTES * 256          ' BH=16 bytes each, BL=block 0
    regs.cx = 1                         ' one glyph
    regs.dx = code                      ' its character code
    regs.es = VARSEG(pattern)           ' ES:BP -> the 16 bytes
    regs.bp = SADD(pattern)
    regs.ds = -1                        ' -1: keep BASIC's own DS
    CALL INTERRUPTX(&H10, regs, regs)
END SUB

SUB MakeItalicFont (fileName AS STRING)
    DIM regs AS RegTypeX
    ' INT 10h AX=1130h tells where a ROM font is: BH=6 asks for the
    ' 8x16 one, and the answer comes back in ES:BP.
    regs.ax = &H1130
    regs.bx = &H600
    regs.ds = -1: regs.es = -1
    CALL INTERRUPTX(&H10, regs, regs)
    ' Registers are 16-bit unsigned, but INTEGERs are signed: segment
    ' C000h arrives as -16384. Add 65536 to get the real number.
    fontSeg& = regs.es: IF fontSeg& < 0 THEN fontSeg& = fontSeg& + 65536
    fontOff& = regs.bp: IF fontOff& < 0 THEN fontOff& = fontOff& + 65536

    font$ = ""
    DEF SEG = fontSeg&
    FOR code% = 0 TO 255
        FOR scan% = 0 TO 15
            pattern% = PEEK(fontOff& + code% * 16& + scan%)
            ' The slant: the top rows move one pixel right (shift the
            ' byte right: bit 7 is the left pixel), the bottom rows one
            ' pixel left. Box-drawing characters will not join any more,
            ' as in every italic font.
            SELECT CASE scan%
                CASE 0 TO 4
                    pattern% = pattern% \ 2
                CASE 11 TO 15
                    pattern% = (pattern% * 2) AND 255
            END SELECT
            font$ = font$ + CHR$(pattern%)
        NEXT
    NEXT
    DEF SEG

    ' OUTPUT first empties an old file of that name; then BINARY
    ' writes the 4096 bytes exactly as they are.
    fileNumber% = FREEFILE
    OPEN fileName FOR OUTPUT AS #fileNumber%
    CLOSE #fileNumber%
    OPEN fileName FOR BINARY AS #fileNumber%
    PUT #fileNumber%, 1, font$
    CLOSE #fileNumber%
END SUB

SUB RestoreFont
    ' INT 10h AX=1104h copies the ROM 8x16 font back into block 0.
    DIM regs AS RegTypeX
    regs.ax = &H1104
    regs.bx = 0                         ' BL = block 0
    regs.ds = -1: regs.es = -1
    CALL INTERRUPTX(&H10, regs, regs)
END SUB

SUB ShowAllGlyphs
    ' PRINT would obey control codes (7 beeps, 13 is Enter), so the 256
    ' glyphs go straight into screen memory at B800h: two bytes per cell,
    ' the character code and then the colour attribute.
    CLS
    LOCATE 2, 8: PRINT "All 256 glyphs of the new font:"
    DEF SEG = &HB800
    FOR code% = 0 TO 255
        row% = 4 + code% \ 32                   ' 8 rows of 32 glyphs
        column% = 8 + (code% MOD 32) * 2        ' a gap after each one
        offset% = (row% - 1) * 160 + (column% - 1) * 2
        POKE offset%, code%
        POKE offset% + 1, &H1F                  ' white on blue
    NEXT
    DEF SEG
END SUB
'
' ==================================================================
' NOTES: MORE ROWS, AND 512 CHARACTERS
' ==================================================================
' The character generator does more than hold one font of 8x16
' glyphs. These notes show the two other things games and editors of
' the time did with it: more rows on the screen, and a second font.
'
' F1. 43 AND 50 ROWS
' ------------------
' A row of text is as tall as its font. The VGA's text mode shows 400
' lines, so 25 rows of 16 or 50 rows of 8; the EGA showed 350 lines, 25
' rows of 14 or 43 rows of 8. The BIOS makes the change when it loads
' its own 8x8 font with INT 10h, AX = 1112h, BL = 0 (block 0): it sets
' the cell height, the number of rows and the cursor, and notes them at
' 0040:0084 (rows - 1) and 0040:0085 (dots per row). For 43 rows on a
' VGA, first INT 10h AX = 1201h, BL = 30h (350 lines; the next mode set
' uses it), then mode 3, then 1112h. AX = 1202h, BL = 30h and mode 3
' put back 400 lines and 25 rows; AX = 1114h loads the 8x16 font back.
' Call 1112h (and 1111h, 1114h) just after a mode set: they reprogram
' the CRT controller for the new height, and the BIOS expects a screen
' fresh from the mode set.
'
' In BASIC, WIDTH does it all: WIDTH 80, 43 (EGA or VGA) and WIDTH 80,
' 50 (VGA) in SCREEN 0, WIDTH 80, 25 to go back. What changes for the
' program:
'
'   - Rows 26 to 50 exist for LOCATE, and the screen buffer is bigger:
'     80 * 50 * 2 = 8000 bytes from B800:0000, row r (from 0) at offset
'     r * 160. A POKE loop written for 25 rows fills half the screen.
'   - Read the size, do not assume it: PEEK(&H84) + 1 rows and PEEK(&H4A)
'     columns with DEF SEG = &H40.
'   - The cursor is the height of the cell: LOCATE , , 1, 6, 7 is the
'     usual underline in an 8-dot cell (13, 14 in a 16-dot one).
'   - A font of your own (this program's) must have as many bytes per
'     glyph as the cell is tall: 8 in 50 rows, and BH = 8 in the 1100h
'     call, or the glyphs come out cut or doubled.
'
' F2. 512 CHARACTERS: TWO FONTS ON ONE SCREEN
' -------------------------------------------
' The VGA holds eight font blocks (the EGA four). Normally the screen
' shows block 0 for every cell. Register 3 of the sequencer (port 3C4h
' index 3, data 3C5h), which INT 10h AX = 1103h sets to BL, names two
' blocks: bits 1, 0 and 4 the one for cells whose attribute has bit 3
' clear, bits 3, 2 and 5 the one for cells with bit 3 set. When the two
' differ, bit 3 picks the font instead of only the bright colour. So
' BL = 04h shows block 0 in the colours 0 to 7 and block 1 in 8 to 15:
' 256 characters each, 512 on one screen.
'
'   1. Load the second font into block 1: INT 10h AX = 1100h as in this
'      program, but BL = 1 (the block), BH = 16, CX = 256, DX = 0.
'   2. INT 10h AX = 1103h, BL = 04h: block 0 and block 1 shown together.
'   3. Colours: bit 3 still counts as a colour bit as well. INT 10h
'      AX = 1000h, BX = 0712h (the attribute controller's colour plane
'      enable, register 12h, set to 07h) makes it choose the font only;
'      or set palette registers 8-15 to the colours of 0-7.
'   4. At the end: AX = 1103h, BL = 0, and AX = 1000h, BX = 0F12h (or
'      set mode 3 again, which puts back all of it).
'
' With 512 glyphs a program can show a second alphabet, or draw its own
' box pieces and icons without giving up any of the 256 that DOS and
' the other programs need. COLOR f, b with f from 8 to 15 writes in
' the second font (the blink bit, COLOR f + 16, stays what it was).
'
' TEXTROWS.COM goes to 50 rows, reads what the BIOS noted, shows two
' blocks at once and reads the sequencer back, tries 43 rows at 350
' lines, and returns to 25:
'
'           org  100h
'           mov  ax, 0003h          ; mode 3, then at once
'           int  10h
'           mov  ax, 1112h          ; the 8x8 font in block 0: 50 rows
'           mov  bl, 0
'           int  10h
'           mov  di, rows50
'           call rows
'           mov  al, [es:85h]       ; dots per row
'           add  al, '0'
'           mov  [dots], al
'           mov  ax, 1103h          ; block 0 for 0-7, 1 for 8-15
'           mov  bl, 04h
'           int  10h
'           mov  dx, 3C4h           ; the sequencer's register 3
'           mov  al, 3
'           out  dx, al
'           inc  dx
'           in   al, dx
'           add  al, '0'            ; 0 to 9 is enough here
'           mov  [map], al
'           mov  ax, 1103h          ; one font again
'           mov  bl, 0
'           int  10h
'           mov  ax, 1201h          ; 350 lines at the next mode set
'           mov  bl, 30h
'           int  10h
'           mov  ax, 0003h
'           int  10h
'           mov  ax, 1112h
'           mov  bl, 0
'           int  10h
'           mov  di, rows43
'           call rows
'           mov  ax, 1202h          ; 400 lines again, and mode 3
'           mov  bl, 30h
'           int  10h
'           mov  ax, 0003h
'           int  10h
'           mov  di, rows25
'           call rows
'           mov  dx, text
'           mov  ah, 09h
'           int  21h
'           mov  ax, 4C00h
'           int  21h
'
' rows:     mov  ax, 40h            ; the BIOS's rows - 1, plus 1, as
'           mov  es, ax             ; two decimal digits at DI
'           mov  al, [es:84h]
'           inc  al
'           aam
'           add  ax, 3030h
'           mov  [di], ah
'           mov  [di+1], al
'           ret
'
' text      db   'Rows '
' rows50    db   '.. of '
' dots      db   '. dots, map 0'
' map       db   '., at 350 lines '
' rows43    db   '.., then '
' rows25    db   '..', 13, 10, '$'
'
' On a VGA it prints "Rows 50 of 8 dots, map 04, at 350 lines 43, then
' 25". An EGA has no 400-line mode (nor function 1201h) and gives 43
' rows at once; a CGA or MDA has no font functions and stays at 25 (and
' BASIC's WIDTH 80, 43 there stops with "Illegal function call").
