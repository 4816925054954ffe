'
' STARS.BAS - a star field flying towards you, in SCREEN 13
'
' Every star has a place in space: x (left/right), y (up/down) and z
' (how far ahead). Each frame z gets smaller, so the star comes nearer,
' and its place on the screen is found by dividing by the distance:
'     screen x = 160 + x * LENS / z
'     screen y = 100 + y * LENS / z
' Dividing by z makes near things spread out: as z shrinks, a star
' slides away from the centre faster and faster, as when you fly into
' it. Far stars are dim and near ones bright: colours 1 to 63 are set
' to 63 shades of grey, and the colour number comes from z.
' Each star is erased at its old place (drawn over in black) before
' it is drawn at the new one; we remember where that was, since
' working it out again would cost another division.
'
' Keys:  + / -  faster / slower      Esc  quit
'
DECLARE SUB NewStar (star AS INTEGER, distance AS INTEGER)

CONST STARCOUNT = 150
CONST LENS = 128            ' bigger = narrower view, stars spread less
CONST FARTHEST = 1024       ' new stars start this far away
' At z = 1024 a star lands within x * 128 / 1024 = x / 8 of the centre,
' so x from -1280 to 1280 and y from -800 to 800 fill the screen.
CONST XRANGE = 1280, YRANGE = 800

DIM SHARED starX(STARCOUNT - 1) AS INTEGER
DIM SHARED starY(STARCOUNT - 1) AS INTEGER
DIM SHARED starZ(STARCOUNT - 1) AS INTEGER
DIM oldX(STARCOUNT - 1) AS INTEGER, oldY(STARCOUNT - 1) AS INTEGER

RANDOMIZE TIMER
SCREEN 13
' A grey has equal red, green and blue. PALETTE wants
' red + 256 * green + 65536 * blue, so level * 65793 is the grey of
' that level (65793 = 65536 + 256 + 1).
FOR level% = 1 TO 63
    PALETTE level%, level% * 65793
NEXT

' Start with stars at every distance, so the sky is full at once.
FOR s% = 0 TO STARCOUNT - 1
    NewStar s%, 1 + INT(RND * FARTHEST)
    oldX(s%) = -1                       ' -1: not on the screen
NEXT
speed% = 8

DO
    ' One frame per vertical retrace keeps the speed steady.
    WAIT &H3DA, 8, 8
    WAIT &H3DA, 8
    FOR s% = 0 TO STARCOUNT - 1
        IF oldX(s%) >= 0 THEN PSET (oldX(s%), oldY(s%)), 0
        starZ(s%) = starZ(s%) - speed%
        ' Passed the viewer: a new star far away.
        IF starZ(s%) < 1 THEN NewStar s%, FARTHEST
        ' LONG arithmetic: 1280 * 128 does not fit in an INTEGER, and
        ' a very near star can land far outside the screen.
        x& = 160 + (starX(s%) * CLNG(LENS)) \ starZ(s%)
        y& = 100 + (starY(s%) * CLNG(LENS)) \ starZ(s%)
        IF x& < 0 OR x& > 319 OR y& < 0 OR y& > 199 THEN
            ' It flew off the edge of the screen: start a new one.
            NewStar s%, FARTHEST
            oldX(s%) = -1
        ELSE
            ' Near (small z) = bright (63), far = dim (1).
            shade% = 1 + ((FARTHEST - starZ(s%)) * 62&) \ FARTHEST
            PSET (x&, y&), shade%
            oldX(s%) = x&: oldY(s%) = y&
        END IF
    NEXT

    SELECT CASE INKEY$
        CASE "+", "=": IF speed% < 40 THEN speed% = speed% + 1
        CASE "-", "_": IF speed% > 1 THEN speed% = speed% - 1
        CASE CHR$(27): EXIT DO
    END SELECT
LOOP

SCREEN 0
WIDTH 80
PRINT "STARS.BAS finished."
END

SUB NewStar (star AS INTEGER, distance AS INTEGER)
    ' A random place across the whole view, at the given distance.
    starX(star) = INT(RND * (2 * XRANGE + 1)) - XRANGE
    starY(star) = INT(RND * (2 * YRANGE + 1)) - YRANGE
    starZ(star) = distance
END SUB
