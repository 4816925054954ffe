'
' WAV.BAS - play an 8-bit mono .WAV file through a Sound Blaster
'
' *** Needs a Sound Blaster or a card compatible with it. ***
' The DSP is looked for at port 220h, or at the address given by the
' BLASTER environment variable (SET BLASTER=A220 I5 D1). Without one
' the program says so and stops; nothing else is touched.
'
' This is the slow-but-simple way, "direct mode": for every sample we
' send DSP command 10h and then the sample byte, and the card puts that
' value on its output at once. The program itself must wait the right
' time between samples, with a counted delay loop measured at start.
' Interrupts, disk reads between blocks and the speed of BASIC make
' the pitch wobble a little; proper players let the DMA controller feed
' the card instead, which is far beyond this example. 8000-11025 Hz
' files suit it best. If your machine cannot keep up, the program says
' so and the sound plays slower and lower.
'
' Sound Blaster DSP ports, base = 220h:
'   base+6  (226h)  reset: write 1, wait 3 microseconds, write 0
'   base+Ah (22Ah)  read data
'   base+Ch (22Ch)  write command or data; reads bit 7 = 1 while busy
'   base+Eh (22Eh)  read status: bit 7 = 1 when data is waiting
' DSP commands used: 10h = direct 8-bit output, D1h = speaker on,
' D3h = speaker off.
'
' A .WAV file is a RIFF file: "RIFF", a 4-byte length, "WAVE", then
' chunks. Each chunk is a 4-letter ID, a 4-byte length and the data.
' "fmt " says what the sound is like, "data" holds the samples. 8-bit
' samples are unsigned, 128 = silence, just what the DSP expects.
'
' ---- What this example leaves out ---------------------------------
' The standard references of the time go further in three directions:
'  - The PC speaker, which every PC has. Channel 2 of the timer chip
'    (8253/8254, fed with 1193182 Hz) makes a square wave; bit 0 of
'    port 61h lets that channel count, bit 1 joins it to the speaker.
'    A tone of f Hz (f from 19 up), which is all that SOUND and PLAY do:
'      d& = 1193182 \ f
'      OUT &H43, &HB6                 ' channel 2, low byte first, mode 3
'      OUT &H42, d& AND 255: OUT &H42, d& \ 256
'      OUT &H61, INP(&H61) OR 3       ' speaker on
'      OUT &H61, INP(&H61) AND &HFC   ' ...and off again
'    Samples on the speaker use channel 2 in mode 0 ("interrupt on
'    terminal count": its output goes low when a count is written and
'    high when the count runs out), so each sample's count sets the
'    width of one pulse: rough, about 6 bits, but no card.
'  - Channel 0 (port 40h), which runs INT 8 at 18.2 Hz with the divisor
'    65536. A player writes the control word 36h to port 43h (channel
'    0, low byte then high byte, mode 3), then 1193182 \ rate to port
'    40h, low byte first, for one interrupt per sample. It still calls
'    the old INT 8 handler 18.2 times a second so that the clock keeps
'    time, and at the end writes 36h and then 0, 0 (65536) back.
'  - DMA, where the card fetches the samples itself: the 8237's channel
'    1 (ports 02h, 03h, 0Ah-0Ch, page register 83h) gets the address and
'    the length minus one of a buffer that must not cross a 64K
'    boundary; DSP command 40h sets the time constant
'    256 - 1000000 \ rate, and 14h followed by the length minus one
'    (low byte, then high byte) plays a block. At its end the card
'    raises IRQ 5 or 7 (read base+Eh to answer it, then OUT &H20, &H20).
'    The FM music chip (OPL2, 388h) is another subject again.
'
DECLARE FUNCTION FindBasePort% ()
DECLARE FUNCTION ResetDSP% ()
DECLARE SUB WriteDSP (value AS INTEGER)
DECLARE SUB PlayBlock (samples AS STRING, delay AS LONG)
DECLARE FUNCTION SamplesPerSecond! (delay AS LONG)
DECLARE SUB Fail (message AS STRING)

TYPE ChunkHeader
    id AS STRING * 4                ' "fmt ", "data", ...
    size AS LONG                    ' bytes of data after this header
END TYPE
TYPE WaveFormat                     ' the start of the "fmt " chunk
    formatTag AS INTEGER            ' 1 = PCM, plain samples
    channels AS INTEGER             ' 1 = mono, 2 = stereo
    sampleRate AS LONG              ' samples per second
    bytesPerSecond AS LONG
    blockAlign AS INTEGER
    bitsPerSample AS INTEGER        ' 8 or 16
END TYPE

CONST BLOCKSIZE = 4096              ' bytes read from disk at a time
DIM SHARED resetPort%, readPort%, writePort%, statusPort%
DIM SHARED openError AS INTEGER
DIM chunk AS ChunkHeader, info AS WaveFormat, waveId AS STRING * 4

basePort% = FindBasePort%
resetPort% = basePort% + 6: readPort% = basePort% + &HA
writePort% = basePort% + &HC: statusPort% = basePort% + &HE
PRINT "WAV.BAS - looking for the DSP at port &H"; HEX$(basePort%)
IF NOT ResetDSP% THEN Fail "No Sound Blaster DSP answers there."

INPUT "WAV file to play"; fileName$
' FOR BINARY would create a missing file; FOR INPUT fails instead.
ON ERROR GOTO OpenFailed
OPEN fileName$ FOR INPUT AS #1
ON ERROR GOTO 0
IF openError THEN Fail "Cannot open that file."
CLOSE #1
OPEN fileName$ FOR BINARY AS #1

GET #1, 1, chunk
GET #1, 9, waveId
IF chunk.id <> "RIFF" OR waveId <> "WAVE" THEN Fail "Not a WAVE file."
' Walk from chunk to chunk (there may be others, such as "LIST")
' until "data", reading "fmt " on the way.
position& = 13
haveFormat% = 0
DO
    IF position& + 7 > LOF(1) THEN Fail "No data chunk found."
    GET #1, position&, chunk
    IF chunk.id = "fmt " THEN GET #1, position& + 8, info: haveFormat% = -1
    IF chunk.id = "data" THEN EXIT DO
    ' Every chunk is padded to an even number of bytes.
    position& = position& + 8 + chunk.size + (chunk.size AND 1)
LOOP
IF NOT haveFormat% THEN Fail "No fmt chunk before the data."
IF info.formatTag <> 1 THEN Fail "Only plain PCM files are played."
IF info.channels <> 1 THEN Fail "Only mono files are played."
IF info.bitsPerSample <> 8 THEN Fail "Only 8-bit samples are played."
dataStart& = position& + 8
dataLength& = chunk.size
' A cut-off file may claim more data than it holds.
IF dataStart& + dataLength& - 1 > LOF(1) THEN
    dataLength& = LOF(1) - dataStart& + 1
END IF
rate& = info.sampleRate
IF rate& <= 0 THEN Fail "The sample rate in the file is 0."
PRINT rate&; "samples per second,"; dataLength&; "samples,";
PRINT USING " ###.# seconds"; dataLength& / rate&

' Timing. Play silence and measure: with no delay we learn the time one
' sample costs; with 200 delay counts, what one count costs. Then we
' can work out the count that makes one sample take 1 / rate seconds.
PRINT "Measuring the speed of this machine..."
WriteDSP &HD3                               ' speaker off meanwhile
fastest! = SamplesPerSecond!(0)
slower! = SamplesPerSecond!(200)
perCount! = (1 / slower! - 1 / fastest!) / 200
IF rate& > fastest! OR perCount! <= 0 THEN
    PRINT "This machine manages only"; INT(fastest!); "samples per";
    PRINT " second, so the sound will be slow."
    delay& = 0
ELSE
    delay& = (1 / rate& - 1 / fastest!) / perCount!
END IF

PRINT "Playing (any key stops)..."
WriteDSP &HD1                               ' speaker on
SEEK #1, dataStart&
remaining& = dataLength&
DO WHILE remaining& > 0
    thisBlock% = BLOCKSIZE
    IF remaining& < BLOCKSIZE THEN thisBlock% = remaining&
    block$ = SPACE$(thisBlock%)
    GET #1, , block$
    PlayBlock block$, delay&
    remaining& = remaining& - thisBlock%
    IF INKEY$ <> "" THEN EXIT DO
LOOP
' Leave the output at the middle (silence) before the speaker goes off,
' or the last sample value would end in a click.
WriteDSP &H10: WriteDSP 128
WriteDSP &HD3                               ' speaker off
CLOSE #1
PRINT "Done."
END

OpenFailed:
    openError = ERR
    RESUME NEXT

SUB Fail (message AS STRING)
    PRINT message
    CLOSE
    END
END SUB

FUNCTION FindBasePort%
    ' BLASTER looks like "A220 I5 D1 T3": after A comes the port in hex.
    blaster$ = UCASE$(ENVIRON$("BLASTER"))
    where% = INSTR(blaster$, "A")
    IF where% = 0 THEN
        FindBasePort% = &H220
    ELSE
        FindBasePort% = VAL("&H" + MID$(blaster$, where% + 1, 3))
    END IF
END FUNCTION

SUB PlayBlock (samples AS STRING, delay AS LONG)
    ' The inner loop is written out in full, with no SUB calls, because
    ' it runs thousands of times a second. PEEK reads the bytes straight
    ' from the string's memory, faster than ASC(MID$(...)).
    DEF SEG = VARSEG(samples)
    address& = SADD(samples)
    IF address& < 0 THEN address& = address& + 65536
    FOR i% = 0 TO LEN(samples) - 1
        sample% = PEEK(address& + i%)
        DO WHILE INP(writePort%) AND 128: LOOP   ' DSP busy?
        OUT writePort%, &H10                      ' direct 8-bit output
        DO WHILE INP(writePort%) AND 128: LOOP
        OUT writePort%, sample%                   ' the sample itself
        FOR count& = 1 TO delay: NEXT
    NEXT
    DEF SEG
END SUB

FUNCTION ResetDSP%
    OUT resetPort%, 1                           ' reset line on
    ' The DSP wants at least 3 microseconds; a port read takes about
    ' one on the ISA bus, so a few reads are plenty.
    FOR i% = 1 TO 10: dummy% = INP(statusPort%): NEXT
    OUT resetPort%, 0                           ' reset line off
    ' A working DSP then offers the byte AAh within 100 microseconds.
    FOR tries% = 1 TO 1000
        IF INP(statusPort%) AND 128 THEN
            IF INP(readPort%) = &HAA THEN ResetDSP% = -1: EXIT FUNCTION
        END IF
    NEXT
    ResetDSP% = 0
END FUNCTION

FUNCTION SamplesPerSecond! (delay AS LONG)
    ' Play silence (128) for at least a second and count the samples.
    ' TIMER only moves 18.2 times a second: start just after a tick.
    silence$ = STRING$(1000, 128)
    start! = TIMER
    DO: LOOP WHILE TIMER = start!
    start! = TIMER
    played& = 0
    DO
        PlayBlock silence$, delay
        played& = played& + 1000
        elapsed! = TIMER - start!
        IF elapsed! < 0 THEN elapsed! = elapsed! + 86400  ' midnight
    LOOP UNTIL elapsed! >= 1
    SamplesPerSecond! = played& / elapsed!
END FUNCTION

SUB WriteDSP (value AS INTEGER)
    ' Bit 7 of the write port reads 1 while the DSP is still busy.
    DO WHILE INP(writePort%) AND 128: LOOP
    OUT writePort%, value
END SUB
