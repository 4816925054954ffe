'
' 3SIMULAT.BAS - a rotating 3D wireframe cube or pyramid
'
' Keys:  Up / Down      spin faster or slower around the X axis
'        Left / Right   spin around the Y axis
'        < / >          spin around the Z axis
'        + / -          zoom in / out
'        O              other object (cube or pyramid)
'        Space          stop spinning           Esc  quit
'
' How it works (3D.TXT explains the maths in more detail):
'  - The object is a list of corner points (x, y, z) around (0,0,0)
'    and a list of edges, each joining two corners.
'  - Every frame each corner is turned around the X, Y and Z axes by
'    the current angles, using sine and cosine from tables.
'  - Depth: a point twice as far away looks half as big, so
'    screen x = centre + x * FOCAL / (z + distance), the same for y.
'  - Page flipping (FLICKER.TXT): SCREEN 7 has several pages. We draw
'    on a hidden one, then make it visible in one step, so a half-drawn
'    frame is never seen.
'
DECLARE SUB LoadObject ()
DECLARE SUB Transform (angleX%, angleY%, angleZ%, distance!)
DECLARE SUB DrawEdges ()

CONST MAXPOINTS = 16, MAXEDGES = 24
CONST FOCAL = 256           ' eye to screen distance, in pixels
' SCREEN 7 has 320x200 pixels on a 4:3 monitor, so a pixel is 1.2
' times as high as it is wide. Vertical sizes are scaled by 1 / 1.2.
CONST PIXELRATIO = .8333

DIM SHARED pointX(MAXPOINTS), pointY(MAXPOINTS), pointZ(MAXPOINTS)
DIM SHARED screenX(MAXPOINTS) AS INTEGER, screenY(MAXPOINTS) AS INTEGER
DIM SHARED edgeFrom(MAXEDGES) AS INTEGER, edgeTo(MAXEDGES) AS INTEGER
DIM SHARED edgeColour(MAXEDGES) AS INTEGER
DIM SHARED pointCount AS INTEGER, edgeCount AS INTEGER

' SIN and COS are slow, above all without a maths coprocessor. With a
' table for each whole degree, an angle costs one array read. (This
' program needs only six per frame, but a scene with many objects
' needs far more.) The angles are whole degrees 0-359.
DIM SHARED sine(359), cosine(359)
CONST PI = 3.141593
FOR degree% = 0 TO 359
    sine(degree%) = SIN(degree% * PI / 180)
    cosine(degree%) = COS(degree% * PI / 180)
NEXT

objectNumber% = 0
RESTORE CubeData
LoadObject
distance! = 300                     ' how far the object is from the eye
spinX% = 1: spinY% = 2: spinZ% = 0  ' degrees per frame

' SCREEN 7, , active page, visible page: draw on 1 while 0 is shown.
drawPage% = 1
SCREEN 7, , drawPage%, 0
DO
    ' Work on the hidden page: wipe it, then draw the new frame.
    LINE (0, 0)-(319, 199), 0, BF
    Transform angleX%, angleY%, angleZ%, distance!
    DrawEdges
    COLOR 8
    LOCATE 1, 1: PRINT "Arrows < > spin  + - zoom  O  Esc"
    ' Show it: the finished page becomes visible, the shown one active.
    ' The card takes the new start address only at the start of the
    ' next vertical retrace, so the old page stays on screen until
    ' then. Wait for that retrace (first for the end of any retrace
    ' going on) before drawing on the old page. This also keeps the
    ' speed steady: one frame per retrace at most.
    SCREEN 7, , 1 - drawPage%, drawPage%
    WAIT &H3DA, 8, 8
    WAIT &H3DA, 8
    drawPage% = 1 - drawPage%

    pressed$ = INKEY$
    SELECT CASE pressed$
        CASE CHR$(0) + "H": spinX% = spinX% - 1      ' Up arrow
        CASE CHR$(0) + "P": spinX% = spinX% + 1      ' Down arrow
        CASE CHR$(0) + "K": spinY% = spinY% - 1      ' Left arrow
        CASE CHR$(0) + "M": spinY% = spinY% + 1      ' Right arrow
        CASE ",", "<": spinZ% = spinZ% - 1
        CASE ".", ">": spinZ% = spinZ% + 1
        ' The nearest corner must stay in front of the eye (z +
        ' distance > 0), or the division would blow up. No corner is
        ' more than 100 units from the centre, so 150 is safe.
        CASE "+", "=": IF distance! > 150 THEN distance! = distance! - 10
        CASE "-", "_": IF distance! < 1000 THEN distance! = distance! + 10
        CASE " ": spinX% = 0: spinY% = 0: spinZ% = 0
        CASE "o", "O"
            objectNumber% = 1 - objectNumber%
            IF objectNumber% = 0 THEN
                RESTORE CubeData
            ELSE
                RESTORE PyramidData
            END IF
            LoadObject
        CASE CHR$(27): EXIT DO
    END SELECT
    ' Keep the spins within -10..10, so that adding 360 below always
    ' gives a positive number for MOD.
    IF spinX% < -10 THEN spinX% = -10
    IF spinX% > 10 THEN spinX% = 10
    IF spinY% < -10 THEN spinY% = -10
    IF spinY% > 10 THEN spinY% = 10
    IF spinZ% < -10 THEN spinZ% = -10
    IF spinZ% > 10 THEN spinZ% = 10
    angleX% = (angleX% + spinX% + 360) MOD 360
    angleY% = (angleY% + spinY% + 360) MOD 360
    angleZ% = (angleZ% + spinZ% + 360) MOD 360
LOOP

SCREEN 0
WIDTH 80
PRINT "3SIMULAT.BAS finished."
END

' Each object: number of corners, the corners (x, y, z), number of
' edges, then the edges (first corner, second corner, colour).
CubeData:
DATA 8
DATA -50,-50,-50,  50,-50,-50,  50,50,-50,  -50,50,-50
DATA -50,-50,50,   50,-50,50,   50,50,50,   -50,50,50
DATA 12
DATA 0,1,14, 1,2,14, 2,3,14, 3,0,14
DATA 4,5,11, 5,6,11, 6,7,11, 7,4,11
DATA 0,4,12, 1,5,12, 2,6,12, 3,7,12
PyramidData:
DATA 5
DATA -60,-50,-60,  60,-50,-60,  60,-50,60,  -60,-50,60,  0,70,0
DATA 8
DATA 0,1,10, 1,2,10, 2,3,10, 3,0,10
DATA 0,4,13, 1,4,13, 2,4,13, 3,4,13

SUB DrawEdges
    FOR e% = 0 TO edgeCount - 1
        a% = edgeFrom(e%): b% = edgeTo(e%)
        x1% = screenX(a%): y1% = screenY(a%)
        x2% = screenX(b%): y2% = screenY(b%)
        LINE (x1%, y1%)-(x2%, y2%), edgeColour(e%)
    NEXT
END SUB

SUB LoadObject
    ' Reads from wherever the main program's RESTORE pointed.
    READ pointCount
    FOR p% = 0 TO pointCount - 1
        READ pointX(p%), pointY(p%), pointZ(p%)
    NEXT
    READ edgeCount
    FOR e% = 0 TO edgeCount - 1
        READ edgeFrom(e%), edgeTo(e%), edgeColour(e%)
    NEXT
END SUB

SUB Transform (angleX%, angleY%, angleZ%, distance!)
    sinX = sine(angleX%): cosX = cosine(angleX%)
    sinY = sine(angleY%): cosY = cosine(angleY%)
    sinZ = sine(angleZ%): cosZ = cosine(angleZ%)
    FOR p% = 0 TO pointCount - 1
        x = pointX(p%): y = pointY(p%): z = pointZ(p%)
        ' Around the X axis: x stays, y and z turn.
        y1 = y * cosX - z * sinX
        z1 = y * sinX + z * cosX
        ' Around the Y axis: y stays, x and z turn.
        x2 = x * cosY + z1 * sinY
        z2 = z1 * cosY - x * sinY
        ' Around the Z axis: z stays, x and y turn.
        x3 = x2 * cosZ - y1 * sinZ
        y3 = x2 * sinZ + y1 * cosZ
        ' Projection. Screen y grows downwards, space y upwards: minus.
        scale = FOCAL / (z2 + distance!)
        screenX(p%) = 160 + x3 * scale
        screenY(p%) = 100 - y3 * scale * PIXELRATIO
    NEXT
END SUB
