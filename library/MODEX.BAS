'
' MODEX.BAS - unchained 320x240 with 256 colours ("mode X")
'
' Mode 13h hides the VGA's four memory planes behind "chain-4": the
' lowest two bits of each address choose the plane. It is easy, but it
' uses only 64000 of the 256K bytes. With chain-4 switched off we get:
'   - 240 lines instead of 200, so pixels are square on a 4:3 monitor,
'   - room for three 320x240 pages, for flicker-free page flipping,
'   - four pixels with one POKE when all four planes are enabled.
' The price is that each pixel needs its plane chosen first:
'   plane  = x AND 3             (four neighbours, four planes)
'   offset = y * 80 + x \ 4      (each plane holds 80 bytes per line)
' The map mask (sequencer register 2) says which planes a write goes to.
' BASIC's own PSET, LINE, PRINT and PUT know nothing of this layout, so
' after the switch only our own POKE routines may draw.
' Copying inside video memory goes four pixels a byte through the VGA's
' latches and write mode 1 (SCROLL.TXT, section 12), which this example
' leaves out.
'
' Keys: any key ends the program.
'
DECLARE SUB SetModeX ()
DECLARE SUB ClearVideoMemory ()
DECLARE SUB PlotPixel (x%, y%, colour%)
DECLARE SUB FillBlock (x%, y%, wide%, high%, colour%)
DECLARE SUB DrawBackground ()
DECLARE SUB ShowPage (pageStart&)

CONST SEQINDEX = &H3C4, SEQDATA = &H3C5      ' sequencer
CONST CRTCINDEX = &H3D4, CRTCDATA = &H3D5    ' CRT controller (colour)
CONST MISCOUT = &H3C2                        ' miscellaneous output
CONST STATUS1 = &H3DA                        ' input status 1
CONST PAGEBYTES = 19200                      ' 320 * 240 / 4 planes

DIM SHARED drawPage AS LONG                  ' offset of the page drawn on
DIM SHARED planeBit(0 TO 3) AS INTEGER       ' map mask value per plane
planeBit(0) = 1: planeBit(1) = 2: planeBit(2) = 4: planeBit(3) = 8
DIM lastX(0 TO 1) AS INTEGER                 ' block position per page

SetModeX

' Page 0 starts at offset 0, page 1 at 19200. (A third page would fit
' at 38400; 3 * 19200 = 57600 is less than 65536.)
FOR page% = 0 TO 1
    drawPage = page% * CLNG(PAGEBYTES)
    DrawBackground
    lastX(page%) = -1                        ' no block drawn here yet
NEXT
ShowPage 0
shownPage% = 0

blockX% = 0: stepX% = 4
DO
    ' Always draw on the page that is NOT on the screen.
    hidden% = 1 - shownPage%
    drawPage = hidden% * CLNG(PAGEBYTES)
    ' This page last showed the block two frames ago: erase it there,
    ' then draw it at its new place.
    IF lastX(hidden%) >= 0 THEN FillBlock lastX(hidden%), 112, 16, 16, 0
    FillBlock blockX%, 112, 16, 16, 40
    lastX(hidden%) = blockX%
    ' Flip: the finished page becomes the visible one.
    ShowPage drawPage
    shownPage% = hidden%
    ' FillBlock wants x in steps of 4, so the block moves 4 at a time.
    blockX% = blockX% + stepX%
    IF blockX% < 0 OR blockX% > 304 THEN
        stepX% = -stepX%
        blockX% = blockX% + 2 * stepX%
    END IF
LOOP WHILE INKEY$ = ""

' SCREEN 0 makes the BIOS set text mode 3, which programs every
' register again, so nothing of mode X is left behind.
DEF SEG
SCREEN 0
WIDTH 80
PRINT "MODEX.BAS finished."
END

SUB ClearVideoMemory
    ' Map mask = 0Fh (all four planes): each POKE writes the same byte
    ' into all four planes, so 65536 POKEs clear all 256K.
    OUT SEQINDEX, 2: OUT SEQDATA, &HF        ' sequencer 2 = map mask
    DEF SEG = &HA000
    FOR offset& = 0 TO 65535
        POKE offset&, 0
    NEXT
    ' The sequencer index stays at 2 from now on; PlotPixel and
    ' FillBlock only write the data port.
END SUB

SUB DrawBackground
    ' 240 rows of colour stripes (colours 32-55 are the bright rainbow
    ' of the default palette), a black band for the moving block, and a
    ' white frame round all 320x240 pixels: all 240 lines are there.
    FOR y% = 0 TO 239
        FillBlock 0, y%, 320, 1, 32 + y% \ 10
    NEXT
    FillBlock 0, 100, 320, 40, 0
    FOR x% = 0 TO 319
        PlotPixel x%, 0, 15: PlotPixel x%, 239, 15
    NEXT
    FOR y% = 0 TO 239
        PlotPixel 0, y%, 15: PlotPixel 319, y%, 15
    NEXT
END SUB

SUB FillBlock (x%, y%, wide%, high%, colour%)
    ' With all planes enabled, one byte covers four pixels side by side.
    ' Only for x% and wide% that are multiples of 4.
    OUT SEQDATA, &HF                         ' map mask: all planes
    FOR row% = y% TO y% + high% - 1
        lineStart& = drawPage + row% * 80& + x% \ 4
        FOR column% = 0 TO wide% \ 4 - 1
            POKE lineStart& + column%, colour%
        NEXT
    NEXT
END SUB

SUB PlotPixel (x%, y%, colour%)
    OUT SEQDATA, planeBit(x% AND 3)          ' map mask: this pixel's plane
    POKE drawPage + y% * 80& + x% \ 4, colour%
END SUB

SUB SetModeX
    ' Start from mode 13h: the BIOS sets the palette, the 320-pixel
    ' horizontal timing and the 256-colour attribute controller for us.
    SCREEN 13

    ' Sequencer register 4 (memory mode) = 06h: chain-4 (bit 3) off,
    ' odd/even off (bit 2 set), all 256K in use (bit 1 set).
    OUT SEQINDEX, 4: OUT SEQDATA, 6          ' sequencer 4 = memory mode

    ' A new dot clock may only be chosen with the sequencer halted.
    OUT SEQINDEX, 0: OUT SEQDATA, 1          ' reset reg.: synchronous reset
    ' Misc output E3h: colour ports at 3Dxh, 25 MHz dot clock, both
    ' sync pulses negative: the monitor's sign for 480 lines. (Mode 13h
    ' has 63h here, which means 400 lines.)
    OUT MISCOUT, &HE3                        ' misc output register
    OUT SEQINDEX, 0: OUT SEQDATA, 3          ' reset reg.: run again

    ' CRTC registers 0-7 are write-protected while bit 7 of register
    ' 11h is set: clear that bit, keep the other bits as they are.
    OUT CRTCINDEX, &H11                      ' CRTC 11h = vert. retrace end
    OUT CRTCDATA, INP(CRTCDATA) AND &H7F     ' ... protect bit off

    ' Vertical timing of the 480-line modes. Register 9 shows every
    ' pixel row twice, so the screen has 480 / 2 = 240 rows.
    OUT CRTCINDEX, 6: OUT CRTCDATA, &HD      ' vertical total
    OUT CRTCINDEX, 7: OUT CRTCDATA, &H3E     ' overflow (high bits)
    OUT CRTCINDEX, 9: OUT CRTCDATA, &H41     ' max scan line: 2 per row
    OUT CRTCINDEX, &H10: OUT CRTCDATA, &HEA  ' vertical retrace start
    OUT CRTCINDEX, &H11: OUT CRTCDATA, &HAC  ' retrace end, protect on
    OUT CRTCINDEX, &H12: OUT CRTCDATA, &HDF  ' display end: line 479
    OUT CRTCINDEX, &H14: OUT CRTCDATA, 0     ' underline: dword mode off
    OUT CRTCINDEX, &H15: OUT CRTCDATA, &HE7  ' vertical blank start
    OUT CRTCINDEX, &H16: OUT CRTCDATA, 6     ' vertical blank end
    OUT CRTCINDEX, &H17: OUT CRTCDATA, &HE3  ' mode control: byte mode
    ' With doubleword mode off and byte mode on, the CRTC reads plane
    ' memory byte after byte: 80 bytes per line (the offset register,
    ' 13h, keeps its mode 13h value of 28h = 40 units of 2 bytes).

    ' The old mode 13h picture now looks scrambled: wipe all of it.
    ClearVideoMemory
END SUB

SUB ShowPage (pageStart&)
    ' The CRTC start address (0Ch high byte, 0Dh low byte) says at
    ' which offset in the planes the picture begins. The VGA takes
    ' (latches) it once a frame, at the start of the vertical retrace,
    ' and we write it in two halves. So write both while a line of the
    ' picture is being painted (bit 0 of status 1 is 0): the retrace is
    ' then at least a few lines away. Only a few: if the wait ends on
    ' the last picture line the latch comes 11-13 lines (0.35-0.4 ms)
    ' later. Machine code writes the bytes in microseconds; interpreted
    ' BASIC needs tens of microseconds an OUT, so on a slow machine a
    ' rare frame may take the new high byte with the old low one. (Where
    ' that shows, wait for the end of a retrace first: WAIT STATUS1, 8
    ' then WAIT STATUS1, 8, 8 leaves nearly a frame, about 14 ms.)
    ' WAIT STATUS1, 8, 8 alone is not enough: outside a retrace it
    ' returns at once, also just before the next one starts. Then wait
    ' for the next retrace: from its start the new page is on the
    ' screen and the old one can be drawn on.
    DO: LOOP WHILE INP(STATUS1) AND 1        ' until pixels are painted
    OUT CRTCINDEX, &HC                       ' CRTC 0Ch = start high
    OUT CRTCDATA, pageStart& \ 256           ' ... its high byte
    OUT CRTCINDEX, &HD                       ' CRTC 0Dh = start low
    OUT CRTCDATA, pageStart& AND 255         ' ... its low byte
    WAIT STATUS1, 8                          ' latched as the next starts
END SUB
