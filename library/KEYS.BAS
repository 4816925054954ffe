'
' KEYS.BAS - watch the keyboard the way the BIOS sees it
'
' Shown live on the screen:
'   - the shift flag bytes at 0040:0017 and 0040:0018, bit by bit
'   - the last key read with INKEY$, with its extended code if any
'   - the BIOS key buffer (0040:001E-003D) with its head and tail
'
' Turn Scroll Lock ON and the program stops reading keys: type a few
' and watch the tail run ahead of the head as keys pile up (after 15
' keys the BIOS beeps: the buffer is full). Turn Scroll Lock OFF and
' the waiting keys are read one by one. Esc quits (Scroll Lock off).
' Plain PEEKs only, so it runs in QBasic and QuickBASIC alike.
'
DECLARE SUB DrawScreen ()
DECLARE SUB ShowFlags (row%, col%, title$, flags%, names$())
DECLARE SUB ShowKey (k$, count&)
DECLARE SUB ShowBuffer ()
DECLARE FUNCTION Bin8$ (value%)
DECLARE FUNCTION Hex4$ (value&)
DECLARE FUNCTION KeyText$ (k$)
DECLARE FUNCTION ExtName$ (code%)
DECLARE FUNCTION PeekWord& (offset%)

DEFINT A-Z

CONST BIOSDATA = &H40           ' segment of the BIOS data area
CONST BUFSTART = &H1E           ' first byte of the key buffer (usual)

' Names of the flag bits; element 7 is the top bit
DIM names17$(7), names18$(7)
FOR bit = 7 TO 0 STEP -1: READ names17$(bit): NEXT
FOR bit = 7 TO 0 STEP -1: READ names18$(bit): NEXT

SCREEN 0: WIDTH 80, 25
COLOR 7, 0: CLS
LOCATE , , 0                    ' hide the blinking cursor
DrawScreen

keysRead& = 0
DO
  ' Take both bytes together so the picture is consistent
  DEF SEG = BIOSDATA
  flags17 = PEEK(&H17)
  flags18 = PEEK(&H18)
  DEF SEG
  ShowFlags 4, 3, "0040:0017", flags17, names17$()
  ShowFlags 4, 42, "0040:0018", flags18, names18$()

  ' Scroll Lock (bit 4 of 0040:0017) decides whether we read keys
  holding = (flags17 AND &H10) <> 0
  LOCATE 22, 3
  IF holding THEN
    COLOR 14: PRINT "Scroll Lock is ON: keys stay in the buffer.  ";
  ELSE
    COLOR 10: PRINT "Scroll Lock is off: keys are read by INKEY$. ";
  END IF
  COLOR 7

  k$ = ""
  IF NOT holding THEN
    k$ = INKEY$                 ' takes the key at the head, if any
    IF k$ <> "" THEN
      keysRead& = keysRead& + 1
      ShowKey k$, keysRead&
    END IF
  END IF

  ShowBuffer
LOOP UNTIL k$ = CHR$(27)

' Leave the screen as we found it
COLOR 7, 0: CLS
LOCATE , , 1                    ' cursor back on
PRINT "KEYS.BAS read"; keysRead&; "keys."
END

' Bit names for 0040:0017, from bit 7 down to bit 0
DATA "Insert mode on", "Caps Lock on", "Num Lock on", "Scroll Lock on"
DATA "Alt held", "Ctrl held", "Left Shift held", "Right Shift held"
' Bit names for 0040:0018, from bit 7 down to bit 0
DATA "Insert held", "Caps Lock held", "Num Lock held"
DATA "Scroll Lock held", "Pause active", "SysRq held"
DATA "Left Alt held", "Left Ctrl held"

FUNCTION Bin8$ (value%)
  ' The eight bits of a byte as "0" and "1", top bit first
  b$ = ""
  mask = 128
  DO WHILE mask > 0
    IF value% AND mask THEN b$ = b$ + "1" ELSE b$ = b$ + "0"
    mask = mask \ 2
  LOOP
  Bin8$ = b$
END FUNCTION

SUB DrawScreen
  ' The parts of the screen that never change
  COLOR 15
  LOCATE 1, 3: PRINT "KEYS.BAS - the keyboard as the BIOS sees it";
  COLOR 7
  LOCATE 2, 3: PRINT STRING$(76, "-");
  LOCATE 13, 3: PRINT "Last key read with INKEY$:";
  LOCATE 17, 3
  PRINT "BIOS key buffer, 16 slots of offset:word (scan * 256 + char)";
  LOCATE 24, 3
  PRINT "Esc quits (Scroll Lock off).  Scroll Lock on: stop reading.";
END SUB

FUNCTION ExtName$ (code%)
  ' Names for the second byte of CHR$(0) + CHR$(code)
  SELECT CASE code%
    CASE 3: n$ = "Ctrl+2 (the NUL character)"
    CASE 15: n$ = "Shift+Tab"
    CASE 16 TO 25: n$ = "Alt+" + MID$("QWERTYUIOP", code% - 15, 1)
    CASE 30 TO 38: n$ = "Alt+" + MID$("ASDFGHJKL", code% - 29, 1)
    CASE 44 TO 50: n$ = "Alt+" + MID$("ZXCVBNM", code% - 43, 1)
    CASE 59 TO 68: n$ = "F" + LTRIM$(STR$(code% - 58))
    CASE 71: n$ = "Home"
    CASE 72: n$ = "Up"
    CASE 73: n$ = "PgUp"
    CASE 75: n$ = "Left"
    CASE 77: n$ = "Right"
    CASE 79: n$ = "End"
    CASE 80: n$ = "Down"
    CASE 81: n$ = "PgDn"
    CASE 82: n$ = "Ins"
    CASE 83: n$ = "Del"
    CASE 84 TO 93: n$ = "Shift+F" + LTRIM$(STR$(code% - 83))
    CASE 94 TO 103: n$ = "Ctrl+F" + LTRIM$(STR$(code% - 93))
    CASE 104 TO 113: n$ = "Alt+F" + LTRIM$(STR$(code% - 103))
    CASE 114: n$ = "Ctrl+PrtSc"
    CASE 115: n$ = "Ctrl+Left"
    CASE 116: n$ = "Ctrl+Right"
    CASE 117: n$ = "Ctrl+End"
    CASE 118: n$ = "Ctrl+PgDn"
    CASE 119: n$ = "Ctrl+Home"
    CASE 120 TO 131: n$ = "Alt+" + MID$("1234567890-=", code% - 119, 1)
    CASE 132: n$ = "Ctrl+PgUp"
    CASE 133: n$ = "F11"
    CASE 134: n$ = "F12"
    CASE ELSE: n$ = "(not in this program's table)"
  END SELECT
  ExtName$ = n$
END FUNCTION

FUNCTION Hex4$ (value&)
  ' Four hex digits with leading zeros
  Hex4$ = RIGHT$("000" + HEX$(value&), 4)
END FUNCTION

FUNCTION KeyText$ (k$)
  ' Describe a key the way INKEY$ handed it to us
  IF LEN(k$) = 2 THEN
    code = ASC(MID$(k$, 2, 1))
    t$ = "extended: CHR$(0) + CHR$(" + LTRIM$(STR$(code)) + ")  = "
    KeyText$ = t$ + ExtName$(code)
  ELSE
    c = ASC(k$)
    t$ = "ordinary: CHR$(" + LTRIM$(STR$(c)) + "), hex " + HEX$(c) + " = "
    SELECT CASE c
      CASE 8: n$ = "Backspace (or Ctrl+H)"
      CASE 9: n$ = "Tab (or Ctrl+I)"
      CASE 13: n$ = "Enter (or Ctrl+M)"
      CASE 27: n$ = "Esc"
      CASE 1 TO 31: n$ = "Ctrl+" + CHR$(c + 64)
      CASE 32: n$ = "Space"
      CASE 33 TO 126: n$ = CHR$(34) + k$ + CHR$(34)
      CASE 127: n$ = "Ctrl+Backspace"
      CASE ELSE: n$ = "above 127 (Alt + digits on the keypad)"
    END SELECT
    KeyText$ = t$ + n$
  END IF
END FUNCTION

FUNCTION PeekWord& (offset%)
  ' A word from the BIOS data area, low byte first
  DEF SEG = BIOSDATA
  PeekWord& = PEEK(offset%) + 256& * PEEK(offset% + 1)
  DEF SEG
END FUNCTION

SUB ShowBuffer
  ' The pointers are offsets in segment 0040h. This assumes the usual
  ' buffer place, 001Eh-003Dh, as nearly every BIOS uses.
  head& = PeekWord&(&H1A)
  tail& = PeekWord&(&H1C)
  used = ((tail& - head& + 32) MOD 32) \ 2      ' keys waiting, 0-15
  LOCATE 18, 3
  PRINT "Head (0040:001A) = "; Hex4$(head&);
  PRINT "   Tail (0040:001C) = "; Hex4$(tail&);
  PRINT "   Keys waiting:"; used; " ";
  ' Two rows of eight slots. H marks the head, T the tail, * both
  ' (an empty buffer). Slots holding waiting keys are yellow.
  FOR slot = 0 TO 15
    offset = BUFSTART + 2 * slot
    LOCATE 19 + slot \ 8, 3 + 9 * (slot MOD 8)
    mark$ = " "
    IF offset = head& THEN mark$ = "H"
    IF offset = tail& THEN mark$ = "T"
    IF offset = head& AND offset = tail& THEN mark$ = "*"
    IF ((offset - head& + 32) MOD 32) \ 2 < used THEN COLOR 14 ELSE COLOR 8
    PRINT mark$; RIGHT$(HEX$(offset), 2); ":"; Hex4$(PeekWord&(offset));
  NEXT
  COLOR 7
END SUB

SUB ShowFlags (row%, col%, title$, flags%, names$())
  ' A title line, then one line per bit, top bit first
  LOCATE row% - 1, col%
  COLOR 15
  PRINT title$; " = "; Bin8$(flags%); "b = ";
  PRINT RIGHT$("0" + HEX$(flags%), 2); "h";
  mask = 128
  FOR bit = 7 TO 0 STEP -1
    LOCATE row% + 7 - bit, col%
    IF flags% AND mask THEN
      COLOR 14: PRINT "bit"; bit; "1  ";
    ELSE
      COLOR 8: PRINT "bit"; bit; "0  ";
    END IF
    PRINT LEFT$(names$(bit) + SPACE$(20), 20);
    mask = mask \ 2
  NEXT
  COLOR 7
END SUB

SUB ShowKey (k$, count&)
  ' The key just read, and how many keys we have read so far
  LOCATE 14, 3
  COLOR 15
  PRINT LEFT$(KeyText$(k$) + SPACE$(74), 74);
  COLOR 7
  LOCATE 15, 3
  PRINT "Keys read so far:"; count&;
END SUB
