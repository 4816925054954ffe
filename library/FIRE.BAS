'
' FIRE.BAS - the fire effect in SCREEN 13
'
' The fire is a grid of "heat" values from 0 to 255, and the colour of
' a cell is simply its heat, with a palette that runs from black via
' red and yellow to white. Every frame:
'   1. The two bottom rows, which are not shown, get random hot and
'      cold spots: the fuel.
'   2. Every visible cell becomes the average of the three cells just
'      below it and the one below those, minus DECAY. So heat rises,
'      spreads sideways a little and cools on its way up.
'   3. The grid is copied to the screen with POKE at segment A000h,
'      where mode 13h keeps its pixels: offset = y * 320 + x.
' We work through the grid from the top down, so each cell is computed
' from cells that still hold last frame's values, and no second grid
' is needed.
'
' BASIC is slow at this, so the grid is 80 x 50 cells and each cell is
' drawn as 2 x 2 pixels. Change the CONSTs to experiment; compiled
' QuickBASIC runs far faster than the QBasic interpreter.
'
' Any key ends the program.
'
DECLARE SUB SetFirePalette ()

CONST FIREWIDTH = 80, FIREHEIGHT = 50   ' cells in the visible grid
CONST FIRELEFT = 80, FIRETOP = 100      ' screen pixel of cell (0, 0)
CONST DECAY = 2                         ' more = shorter flames
CONST FUEL = .5                         ' share of hot fuel cells

' Rows FIREHEIGHT and FIREHEIGHT + 1 are the hidden fuel rows.
DIM heat(0 TO FIREWIDTH - 1, 0 TO FIREHEIGHT + 1) AS INTEGER

RANDOMIZE TIMER
SCREEN 13
SetFirePalette
COLOR 255
LOCATE 2, 15: PRINT "FIRE.BAS"
LOCATE 4, 10: PRINT "press any key to stop"
DEF SEG = &HA000

DO
    ' 1. New fuel: each cell either burning hot or cold.
    FOR x% = 0 TO FIREWIDTH - 1
        FOR y% = FIREHEIGHT TO FIREHEIGHT + 1
            IF RND < FUEL THEN heat(x%, y%) = 255 ELSE heat(x%, y%) = 0
        NEXT
    NEXT

    ' 2. Let the heat rise. The edge columns stay 0: they have no
    '    neighbour on one side.
    FOR y% = 0 TO FIREHEIGHT - 1
        FOR x% = 1 TO FIREWIDTH - 2
            sum% = heat(x% - 1, y% + 1) + heat(x%, y% + 1)
            sum% = sum% + heat(x% + 1, y% + 1) + heat(x%, y% + 2)
            value% = sum% \ 4 - DECAY
            IF value% < 0 THEN value% = 0
            heat(x%, y%) = value%
        NEXT
    NEXT

    ' 3. Copy to the screen, each cell as 2 x 2 pixels. The LONG offset
    '    is needed because offsets above 32767 do not fit an INTEGER.
    FOR y% = 0 TO FIREHEIGHT - 1
        offset& = (FIRETOP + y% * 2) * 320& + FIRELEFT
        FOR x% = 0 TO FIREWIDTH - 1
            colour% = heat(x%, y%)
            POKE offset&, colour%
            POKE offset& + 1, colour%
            POKE offset& + 320, colour%
            POKE offset& + 321, colour%
            offset& = offset& + 2
        NEXT
    NEXT
LOOP WHILE INKEY$ = ""

DEF SEG
SCREEN 0
WIDTH 80
PRINT "FIRE.BAS finished."
END

SUB SetFirePalette
    ' Port 3C8h takes the number of the first colour to change; then
    ' port 3C9h takes red, green and blue (0-63 each) for that colour,
    ' then for the next one, and so on: the VGA counts on by itself.
    '    0- 63  black to red        (red rises)
    '   64-127  red to yellow       (green rises)
    '  128-191  yellow to white     (blue rises)
    '  192-255  white
    OUT &H3C8, 0
    FOR colour% = 0 TO 255
        SELECT CASE colour%
            CASE 0 TO 63
                red% = colour%: green% = 0: blue% = 0
            CASE 64 TO 127
                red% = 63: green% = colour% - 64: blue% = 0
            CASE 128 TO 191
                red% = 63: green% = 63: blue% = colour% - 128
            CASE ELSE
                red% = 63: green% = 63: blue% = 63
        END SELECT
        OUT &H3C9, red%
        OUT &H3C9, green%
        OUT &H3C9, blue%
    NEXT
END SUB
