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
