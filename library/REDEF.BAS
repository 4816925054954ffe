'
' REDEF.BAS - give text characters new shapes and draw with them
'
' In VGA text mode the shapes of the 256 characters are not fixed in
' ROM: they are copied into video memory (plane 2) when the mode is set,
' and can be replaced. In the 80x25 mode a character is 8 pixels wide
' and 16 high, stored as 16 bytes, top line first, bit 7 = left pixel.
' The video BIOS loads new patterns for us with INT 10h, AX=1100h:
'   AH = 11h, AL = 00h   load user patterns
'   BH = 16              bytes per character
'   BL = 0               font block 0 (the one shown)
'   CX = 1               number of characters to load
'   DX = code            the (first) character code to change
'   ES:BP                address of the pattern bytes
' Every copy of the character already on the screen changes at once.
'
' We use codes 208-214 (D0h-D6h), which are box-drawing characters.
' The VGA draws text 9 pixels wide; for codes C0h-DFh only it repeats
' the 8th column in the 9th, so pictures made of these codes have no
' gaps between characters. With other codes you would see thin lines.
'
' Needs CALL INTERRUPTX: start QuickBASIC with  QB /L  (QBasic 1.1
' has no CALL INTERRUPT). BASIC versions with far strings need SSEG
' instead of VARSEG for a string's segment.
'
'$INCLUDE: 'QB.BI'
DECLARE SUB LoadCharacter (code AS INTEGER, pattern AS STRING)
DECLARE SUB RestoreFont ()
DECLARE FUNCTION RowToByte% (pixels AS STRING)

CONST FIRSTCODE = &HD0                  ' six codes for the house
CONST GRASSCODE = &HD6                  ' one for the grass

' The house picture: 3 characters wide (24 pixels) and 2 high (32).
DIM picture(0 TO 31) AS STRING
FOR row% = 0 TO 31
    READ picture(row%)
NEXT
' Cut it into six 8x16 pieces: piece (charRow, charCol) uses pixel
' rows charRow*16 to +15 and pixel columns charCol*8+1 to +8.
FOR charRow% = 0 TO 1
    FOR charCol% = 0 TO 2
        pattern$ = ""
        FOR scan% = 0 TO 15
            whole$ = picture(charRow% * 16 + scan%)
            pixels$ = MID$(whole$, charCol% * 8 + 1, 8)
            pattern$ = pattern$ + CHR$(RowToByte%(pixels$))
        NEXT
        LoadCharacter FIRSTCODE + charRow% * 3 + charCol%, pattern$
    NEXT
NEXT
' The grass: one character, 16 rows of 8.
pattern$ = ""
FOR scan% = 0 TO 15
    READ pixels$
    pattern$ = pattern$ + CHR$(RowToByte%(pixels$))
NEXT
LoadCharacter GRASSCODE, pattern$

' Draw a street: red roofs (top row), yellow walls (bottom row).
COLOR 7, 1
CLS
roof$ = CHR$(FIRSTCODE) + CHR$(FIRSTCODE + 1) + CHR$(FIRSTCODE + 2)
walls$ = CHR$(FIRSTCODE + 3) + CHR$(FIRSTCODE + 4) + CHR$(FIRSTCODE + 5)
FOR house% = 0 TO 5
    column% = 6 + house% * 12
    COLOR 12, 1: LOCATE 9, column%: PRINT roof$;
    COLOR 14, 1: LOCATE 10, column%: PRINT walls$;
NEXT
COLOR 10, 1
LOCATE 11, 1: PRINT STRING$(80, GRASSCODE);
COLOR 15, 1
LOCATE 2, 3: PRINT "REDEF.BAS - characters with new shapes"
COLOR 7, 1
LOCATE 14, 3: PRINT "Each house is six characters: "; roof$;
PRINT " over "; walls$
LOCATE 15, 3: PRINT "and the grass is character"; GRASSCODE;
PRINT ": "; CHR$(GRASSCODE)
LOCATE 17, 3: PRINT "They are ordinary characters: PRINT puts them anywhere,"
LOCATE 18, 3: PRINT "COLOR colours them, and they scroll with the text."
LOCATE 20, 3: PRINT "Press a key to bring back the normal shapes."
keyPressed$ = INPUT$(1)

RestoreFont
' SCREEN 0 and WIDTH 80 put BASIC back into a plain 80x25 text screen.
COLOR 7, 0
SCREEN 0
WIDTH 80
CLS
PRINT "REDEF.BAS finished; characters 208-214 look like this again: ";
FOR code% = FIRSTCODE TO GRASSCODE
    PRINT CHR$(code%);
NEXT
PRINT
END

' House, 24 x 32 pixels: # = pixel in the foreground colour.
DATA "...........##..........."
DATA "..........####...###...."
DATA ".........######..###...."
DATA "........########.###...."
DATA ".......#############...."
DATA "......##############...."
DATA ".....###############...."
DATA "....################...."
DATA "...##################..."
DATA "..####################.."
DATA ".######################."
DATA "########################"
DATA "########################"
DATA "########################"
DATA "########################"
DATA "########################"
DATA "..####################.."
DATA "..####################.."
DATA "..####################.."
DATA "..###..##..###########.."
DATA "..###..##..###########.."
DATA "..###..##..###.....###.."
DATA "..############.....###.."
DATA "..###..##..###.....###.."
DATA "..###..##..###.....###.."
DATA "..###..##..###.....###.."
DATA "..############...#.###.."
DATA "..############.....###.."
DATA "..############.....###.."
DATA "..############.....###.."
DATA "..############.....###.."
DATA "..############.....###.."
' Grass, 8 x 16 pixels.
DATA "........", "........", "........", "........"
DATA "...#....", "#..#..#.", "#.##.##.", "##.####."
DATA "########", "########", "########", "########"
DATA "########", "########", "########", "########"

SUB LoadCharacter (code AS INTEGER, pattern AS STRING)
    DIM regs AS RegTypeX
    regs.ax = &H1100                    ' AH=11h fonts, AL=00h load
    regs.bx = 16 * 256 + 0              ' BH=16 bytes each, BL=block 0
    regs.cx = 1                         ' one character
    regs.dx = code                      ' which character
    ' ES:BP must point at the 16 bytes themselves: VARSEG gives the
    ' string's segment, SADD the offset of its characters.
    regs.es = VARSEG(pattern)
    regs.bp = SADD(pattern)
    regs.ds = -1                        ' -1: keep BASIC's own DS
    CALL INTERRUPTX(&H10, regs, regs)
END SUB

SUB RestoreFont
    ' INT 10h AX=1104h copies the ROM's 8x16 font back into block 0
    ' (BL=0). Setting the mode again would do it too; this way is sure.
    DIM regs AS RegTypeX
    regs.ax = &H1104
    regs.bx = 0
    regs.ds = -1: regs.es = -1
    CALL INTERRUPTX(&H10, regs, regs)
END SUB

FUNCTION RowToByte% (pixels AS STRING)
    ' "#" is a set pixel. The first of the 8 marks is bit 7: doubling
    ' the value before each new bit pushes the earlier bits leftwards.
    value% = 0
    FOR i% = 1 TO 8
        value% = value% * 2
        IF MID$(pixels, i%, 1) = "#" THEN value% = value% + 1
    NEXT
    RowToByte% = value%
END FUNCTION
