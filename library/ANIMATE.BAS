'
' ANIMATE.BAS - a bouncing ball in SCREEN 13, without flicker
'
' Three things keep the picture steady:
'  1. The ball is drawn only once, with CIRCLE and PAINT, and stored
'     with GET. Each frame it is copied back with PUT, which is fast.
'  2. A mask makes the corners of the ball's square see-through.
'     PUT with AND and the mask cuts a ball-shaped hole (colour 0)
'     into the background; PUT with OR then fills in the ball.
'  3. Before each frame we wait for the vertical retrace, the moment
'     the monitor's beam jumps back to the top. Drawing then, we never
'     change a part of the screen the beam is showing.
' The background under the ball is saved with GET before the ball is
' put down, and put back with PUT ... PSET before it moves on.
' FLICKER.TXT, GETPUT13.TXT and OPTIMI~1.TXT tell more.
'
DECLARE SUB MakeSprites ()
DECLARE SUB DrawBackground ()
DECLARE SUB WaitRetrace ()

CONST BALLSIZE = 16                 ' the ball fits in a 16x16 square
' A GET array needs 4 bytes for width and height plus one byte per
' pixel in SCREEN 13: 4 + 16 * 16 = 260 bytes = 130 INTEGERs (0-129).
CONST ARRAYTOP = (4 + BALLSIZE * BALLSIZE) \ 2 - 1

DIM SHARED ball(ARRAYTOP) AS INTEGER    ' the ball, 0 around it
DIM SHARED mask(ARRAYTOP) AS INTEGER    ' 0 on the ball, 255 around it
DIM behind(ARRAYTOP) AS INTEGER         ' background under the ball

SCREEN 13
MakeSprites
DrawBackground

x% = 40: y% = 30                        ' top left corner of the ball
dx% = 2: dy% = 1                        ' pixels moved per frame
' Save what is under the first position, then draw the ball there.
GET (x%, y%)-(x% + BALLSIZE - 1, y% + BALLSIZE - 1), behind
PUT (x%, y%), mask, AND
PUT (x%, y%), ball, OR

DO
    oldX% = x%: oldY% = y%
    x% = x% + dx%: y% = y% + dy%
    ' Bounce: reverse the direction when the ball would leave the
    ' screen, and step back inside at once.
    IF x% < 0 OR x% > 320 - BALLSIZE THEN dx% = -dx%: x% = x% + 2 * dx%
    IF y% < 0 OR y% > 200 - BALLSIZE THEN dy% = -dy%: y% = y% + 2 * dy%

    WaitRetrace
    ' The old place gets its background back. PSET copies the stored
    ' pixels exactly, whatever is on the screen.
    PUT (oldX%, oldY%), behind, PSET
    ' Only now save the new place: the old ball is gone from it, so the
    ' saved pixels are pure background even where the squares overlap.
    GET (x%, y%)-(x% + BALLSIZE - 1, y% + BALLSIZE - 1), behind
    PUT (x%, y%), mask, AND
    PUT (x%, y%), ball, OR
LOOP WHILE INKEY$ = ""

SCREEN 0
WIDTH 80
PRINT "ANIMATE.BAS finished."
END

SUB DrawBackground
    ' A chequered floor of two greys (colours 16-31 of the standard
    ' palette run from black to white), so that you can see the ball
    ' leave the background behind it untouched.
    FOR tileY% = 0 TO 199 STEP 20
        FOR tileX% = 0 TO 319 STEP 20
            shade% = 18 + 3 * (((tileX% + tileY%) \ 20) MOD 2)
            LINE (tileX%, tileY%)-(tileX% + 19, tileY% + 19), shade%, BF
        NEXT
    NEXT
    ' Some thin coloured lines (48 is green, 52 cyan by default).
    FOR lineY% = 60 TO 140 STEP 40
        LINE (0, lineY%)-(319, lineY%), 48
        LINE (lineY%, 0)-(lineY%, 199), 52
    NEXT
    COLOR 15
    LOCATE 25, 1: PRINT "Press any key to stop";
END SUB

SUB MakeSprites
    ' Our own colours 1 to 4 for the ball. In SCREEN 13 PALETTE takes
    ' red + 256 * green + 65536 * blue, each from 0 to 63.
    PALETTE 1, 30                           ' dark red (outline)
    PALETTE 2, 55 + 256 * 8 + 65536 * 8     ' red
    PALETTE 3, 63 + 256 * 35 + 65536 * 35   ' pink
    PALETTE 4, 63 + 256 * 63 + 65536 * 63   ' white (the shine)

    ' The mask: the whole square 255 (all bits set), the ball shape 0.
    ' Background AND 255 keeps the background; AND 0 makes a hole.
    LINE (0, 0)-(BALLSIZE - 1, BALLSIZE - 1), 255, BF
    CIRCLE (7, 7), 7, 0
    PAINT (7, 7), 0, 0
    GET (0, 0)-(BALLSIZE - 1, BALLSIZE - 1), mask

    ' The ball: colour 0 around it, so that OR leaves the background.
    ' CIRCLE corrects for the screen's tall pixels, so this ball is
    ' 15 pixels wide and about 12 high, and looks round on a monitor.
    LINE (0, 0)-(BALLSIZE - 1, BALLSIZE - 1), 0, BF
    CIRCLE (7, 7), 7, 1
    PAINT (7, 7), 2, 1
    CIRCLE (5, 5), 2, 3
    PAINT (5, 5), 3, 3
    PSET (4, 5), 4
    GET (0, 0)-(BALLSIZE - 1, BALLSIZE - 1), ball
    CLS
END SUB

SUB WaitRetrace
    ' Bit 3 of port 3DAh is 1 while the vertical retrace is going on.
    ' First wait until any retrace in progress is over, then until the
    ' next one begins. This way we start at the very beginning of the
    ' retrace and have all of it for drawing.
    WAIT &H3DA, 8, 8
    WAIT &H3DA, 8
END SUB
