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
' ---- Beyond this example -----------------------------------------
' The notes at the end of this file, after the last SUB, go the rest
' of the way: the PC speaker through timer channel 2, sampled sound on
' it by pulse width, the DMA controller, the DSP's block commands with
' an IRQ handler (SBDMA.COM) and the FM chip (OPLTEST.COM).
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
'
' ==================================================================
' NOTES: SOUND BEYOND THIS EXAMPLE
' ==================================================================
' The program above stops where most sound programming begins. These
' notes go the rest of the way:
'
'   S1. The PC speaker: timer channel 2 and port 61h
'   S2. Sampled sound on the speaker, by pulse width
'   S3. The DMA controller (8237): mask, flip-flop, mode, page, count
'   S4. The DSP: reset, commands, single-cycle and auto-init
'   S5. The IRQ handler and its acknowledge: SBDMA.COM
'   S6. The FM chip (OPL2) at 388h/389h: detection and delays
'
' Every port number below is hex. The programs are for nasm (nasm -f bin
' -o NAME.COM NAME.ASM); they run as they stand, and ASM.TXT explains
' how such code gets into BASIC.
'
' S1. THE PC SPEAKER: TIMER CHANNEL 2 AND PORT 61h
' ------------------------------------------------
' The timer chip (8253 or 8254) counts down a clock of 1193182 Hz on
' three channels: 0 runs IRQ 0 (FLICKER.TXT), 1 refreshed the memory
' of old PCs, 2 drives the speaker. Port 43h takes a control word, port
' 42h channel 2's count. Port 61h joins them to the speaker:
'
'   bit 0   gate of channel 2: 1 lets it count
'   bit 1   speaker data: 1 passes channel 2's output to the speaker
'   bit 5   (read, AT and later) channel 2's output as it is now
'   bit 7   on a PC/XT: keyboard acknowledge (KEYS.TXT); on an AT: the
'           parity error latch (read), so never write blindly
'
' Always read port 61h, change bits 0 and 1, and write the rest back.
' A square wave of f Hz is mode 3 with the divisor 1193182 \ f:
'
'   d& = 1193182 \ f                    ' f from 19 Hz up
'   OUT &H43, &HB6                      ' channel 2, low then high, mode 3
'   OUT &H42, d& AND 255: OUT &H42, d& \ 256
'   OUT &H61, INP(&H61) OR 3            ' gate and speaker on
'   ...
'   OUT &H61, INP(&H61) AND &HFC        ' silence
'
' A divisor of 0 means 65536 (18.2 Hz). The control word B6h is 10 11
' 011 0: channel 2, low byte then high byte, mode 3, binary. One octave
' of divisors (equal temperament, A = 440 Hz); each octave up halves
' them, each octave down doubles them:
'
'   note    C4    D4    E4    F4    G4    A4    B4    C5
'   Hz     262   294   330   349   392   440   494   523
'   d&    4561  4063  3620  3417  3044  2712  2416  2280
'
' To change the note while it sounds, write only the new count (two
' OUTs to 42h): the old square wave ends its half period first, so
' there is no click. SOUND and PLAY use this very channel: after your
' own OUTs, the next PLAY sets it again, and a program stopped with
' Ctrl+Break while bit 1 is set keeps beeping until something clears
' it. Put the last OUT in your error handler and at every exit.
'
' The chip's read-back command (8254 only, AT and later) shows the
' channel at work: OUT &H43, &HE8 latches channel 2's status, and the
' next INP(&H42) gives it, bit 7 = the output now, bits 5-4 = the
' access (11 = low then high), bits 3-1 = the mode. Bit 5 of port 61h
' shows the same output, but some emulators toggle that bit on every
' read instead, so it is a poor test.
'
' S2. SAMPLED SOUND ON THE SPEAKER, BY PULSE WIDTH
' ------------------------------------------------
' The speaker is either pushed out or not; it has no volume. A sample
' can still be played by how long the cone is pushed in each short
' period: channel 2 in mode 0 ("interrupt on terminal count") sets its
' output low when a count is written and high when the count runs out,
' so the count is the width of the pulse. Channel 0 is set to the
' sample rate, and its interrupt writes one sample's count each time:
'
'   setting up                          OUT &H43, &H90: channel 2, low byte
'                                       only, mode 0; port 61h bits 0, 1 = 1
'   channel 0, 1193182 \ rate           OUT &H43, &H36, then the divisor
'   each IRQ 0 (machine code)           OUT 42h, sample \ 4 + 1; EOI; every
'                                       65536 / divisor calls, the old INT 8
'
' At 18643 Hz one period is 64 timer clocks, so a sample shifted right
' by 2 (0 to 63) fills it: about 6 bits, rough but recognisable. The
' rate must stay above hearing, 15 kHz or more, or the carrier whistles.
' The handler runs 18000 times a second: that is machine code, never
' BASIC (ON TIMER has a resolution of a second), and it must chain to
' the old INT 8 at the BIOS's rate as CLOCK4.COM in FLICKER.TXT does,
' or the clock stops. At the end: channel 0 back to 0 (65536) with 36h,
' channel 2 back to mode 3 with B6h, port 61h bits 0 and 1 cleared.
'
' S3. THE DMA CONTROLLER (8237): MASK, FLIP-FLOP, MODE, PAGE, COUNT
' ------------------------------------------------------------------
' Direct mode (the program above) costs the processor every sample. A
' Sound Blaster can fetch its samples from memory itself, by DMA: the
' 8237 controller hands it one byte each time it asks, counts them, and
' the card raises an interrupt at the end of the block. The 8-bit
' channels 0 to 3 have these ports (channel 1 is the card's usual one):
'
'   port       channel 0  1    2    3   what it holds
'   address     00h     02h  04h  06h   low 16 bits of the address
'   count       01h     03h  05h  07h   length - 1
'   page        87h     83h  81h  82h   bits 16-23 of the address
'   0Ah  single mask: bits 1-0 the channel, bit 2 = 1 masks (stops) it
'   0Bh  mode: bits 1-0 the channel, then (see below)
'   0Ch  any write clears the flip-flop: the next byte is the low one
'   08h  status (read): bits 3-0 = channel reached its terminal count
'
'   mode byte  bits 7-6   01 single transfer (what sound cards want)
'              bit 5      0 address counts up
'              bit 4      1 auto-init: address and count reload at the
'                           end, for a buffer that plays round and round
'              bits 3-2   10 read memory (playing), 01 write (recording)
'              bits 1-0   the channel
'   so 49h plays once on channel 1, 59h plays round and round, 45h and
'   55h record.
'
' The order is always: mask the channel, clear the flip-flop, write the
' mode, the address (low, high), the page, the count (low, high), and
' unmask. The address is physical, 20 bits (24 on an AT): segment * 16
' + offset. The page register supplies the top bits and never counts,
' so a buffer must not cross a 64K line (a physical address that is a
' multiple of 65536): past it the transfer wraps round to the start of
' the same 64K. In BASIC, for an INTEGER array in a $STATIC block and
' twice as long as the sound (VARSEG and VARPTR give signed numbers:
' AND &HFFFF& makes them 0 to 65535):
'
'   phys& = (VARSEG(buf%(0)) AND &HFFFF&) * 16& + (VARPTR(buf%(0)) AND &HFFFF&)
'   pg% = phys& \ 65536: ad& = phys& AND 65535
'   IF ad& + length& > 65536 THEN ad& = 0: pg% = pg% + 1  ' next 64K
'   OUT &HA, 5: OUT &HC, 0: OUT &HB, &H49
'   OUT 2, ad& AND 255: OUT 2, ad& \ 256: OUT &H83, pg%
'   OUT 3, (length& - 1) AND 255: OUT 3, (length& - 1) \ 256
'   OUT &HA, 1
'
' Watch out: strings and $DYNAMIC arrays move (BASIC compacts its
' memory when it likes), and a DMA channel goes on reading the old
' place. Use a $STATIC numeric array, or memory from DOS, and do not
' ERASE or REDIM it while it plays. The count register counts down and
' wraps to FFFFh after the last byte; read it by clearing the flip-flop
' and reading port 03h twice (low, high): that is how a program without
' an interrupt handler can tell that a block is done. The 16-bit channels
' 5 to 7 (ports C0h-DEh, pages 8Bh, 89h, 8Ah) count words and may not
' cross a 128K line. DMA reaches only the first 16 MB: below 1 MB, where
' a real-mode program's memory lies, that never matters.
'
' S4. THE DSP: RESET, COMMANDS, SINGLE-CYCLE AND AUTO-INIT
' --------------------------------------------------------
' The card's base port (220h, sometimes 240h) and its IRQ and DMA
' channels are in the BLASTER variable: SET BLASTER=A220 I7 D1 H5 T6
' (A port, I IRQ, D 8-bit DMA, H 16-bit DMA, T type; 6 = SB16). The
' reset is as the program above does it: 1 to base+6, at least 3
' microseconds, 0, then base+Eh bit 7 says a byte waits and base+Ah
' gives AAh, within about 100 microseconds. Each command or data byte
' goes to base+Ch when bit 7 there reads 0.
'
'   D1h            speaker on (the output stage: needed on the early
'                  cards, ignored by the SB16)
'   D3h            speaker off
'   E1h            version: two bytes follow, major and minor (1.xx,
'                  2.xx SB 2.0, 3.xx SB Pro, 4.xx SB16)
'   40h, tc        time constant: tc = 256 - 1000000 \ rate (mono)
'   41h, hi, lo    SB16: the rate itself, high byte first
'   14h, lo, hi    8-bit output by DMA, once: lo, hi = length - 1
'   48h, lo, hi    block size - 1 for the next auto-init command (2.xx+)
'   1Ch            8-bit auto-init output: an IRQ at each block's end
'   D0h / D4h      pause / continue 8-bit DMA
'   DAh            leave 8-bit auto-init at the end of this block
'
' Single-cycle (14h) plays one block and stops: to play on, the next
' 14h must come at once from the interrupt, and a tiny gap can click.
' Auto-init is what players use: the DMA channel runs round a buffer
' (mode 59h) whose length is twice the DSP's block size (48h), so the
' interrupt comes after each half; while the card plays one half the
' program fills the other. To stop: DAh (or D0h at once), then mask
' the channel.
'
' S5. THE IRQ HANDLER AND ITS ACKNOWLEDGE: SBDMA.COM
' -------------------------------------------------
' At the end of a block the DSP raises its IRQ (5 or 7) and keeps it up
' until the program reads base+Eh (base+Fh for 16-bit transfers on the
' SB16). IRQ 0-7 are vectors 08h-0Fh, so IRQ 5 is INT 0Dh and IRQ 7 INT
' 0Fh; IRQ 8-15 are 70h-77h and need an EOI to A0h and to 20h. ASM.TXT
' section 13 explains the interrupt controller. The handler must:
' acknowledge the DSP, send the end of interrupt (OUT 20h, 20h), save
' every register it uses and reach its own data through CS. IRQ 7 also
' comes as a spurious interrupt (a request that went away): such an
' IRQ 7 is not in service at the controller and gets no EOI.
'
' SBDMA.COM plays 256 samples of silence once (14h) at 8000 Hz, then
' round a buffer (59h, 48h, 1Ch) until its handler has counted six
' IRQs, and prints what it saw:
'
'           org  100h
' start:    mov  dx, 226h           ; DSP reset: 1, wait, then 0
'           mov  al, 1
'           out  dx, al
'           mov  cx, 100
' wait1:    in   al, dx             ; an IN takes about a microsecond
'           loop wait1
'           xor  al, al
'           out  dx, al
'           mov  cx, 1000
' poll:     mov  dx, 22Eh           ; bit 7: a byte waits at 22Ah
'           in   al, dx
'           test al, 80h
'           jnz  ready
'           loop poll
'           jmp  nodsp
' ready:    mov  dx, 22Ah
'           in   al, dx
'           cmp  al, 0AAh
'           jne  nodsp
'           mov  ax, 350Fh          ; DOS: the vector of IRQ 7 (INT 0Fh)
'           int  21h
'           mov  [old], bx
'           mov  [old+2], es
'           mov  dx, irq7
'           mov  ax, 250Fh          ; DOS: ours instead
'           int  21h
'           in   al, 21h            ; the 8259's mask: bit 7 = IRQ 7
'           mov  [mask], al
'           and  al, 7Fh            ; 0 lets it through
'           out  21h, al
'           mov  ax, ds             ; the buffer's 20-bit address:
'           mov  dx, ax             ; DL = bits 16-19, AX = the rest
'           mov  cl, 4
'           shl  ax, cl
'           mov  cl, 12
'           shr  dx, cl
'           add  ax, sound
'           adc  dl, 0
'           mov  bx, ax
'           add  bx, 255            ; would 256 bytes cross a 64K line?
'           jnc  inpage             ; then start at the line (the buffer
'           xor  ax, ax             ; is twice as long for this)
'           inc  dl
' inpage:   mov  [page], dl
'           mov  [addr], ax
'           mov  bl, 49h            ; single cycle, memory to card, ch 1
'           call dma
'           call count
'           mov  di, before
'           call hex4
'           mov  al, 0D1h           ; speaker on
'           call dsp
'           mov  al, 40h            ; time constant 256 - 1000000 / 8000
'           call dsp
'           mov  al, 131
'           call dsp
'           mov  al, 14h            ; 8-bit single-cycle output of
'           call dsp                ; 255 + 1 bytes, low byte first
'           mov  al, 255
'           call dsp
'           mov  al, 0
'           call dsp
'           mov  al, 1              ; wait for its IRQ
'           call waitirq
'           call count              ; the count has run down and wrapped
'           mov  di, after
'           call hex4
'           mov  bl, 59h            ; auto-init, memory to card, ch 1
'           call dma
'           mov  al, 48h            ; blocks of 127 + 1: half the buffer
'           call dsp
'           mov  al, 127
'           call dsp
'           mov  al, 0
'           call dsp
'           mov  al, 1Ch            ; 8-bit auto-init output
'           call dsp
'           mov  al, 5              ; two rounds of the buffer
'           call waitirq
'           mov  al, 0DAh           ; stop at the end of this block
'           call dsp
'           mov  al, 0D3h           ; speaker off
'           call dsp
'           mov  al, 6
'           call waitirq
'           mov  al, 05h            ; mask channel 1, then IRQ 7, and
'           out  0Ah, al            ; only then the old vector back
'           mov  al, [mask]
'           out  21h, al
'           push ds
'           lds  dx, [old]
'           mov  ax, 250Fh
'           int  21h
'           pop  ds
'           mov  al, [irqs]
'           add  al, '0'
'           mov  [count6], al
'           mov  dx, said
'           jmp  print
' nodsp:    mov  dx, none
' print:    mov  ah, 09h
'           int  21h
'           mov  ax, 4C00h
'           int  21h
'
' irq7:     push ax
'           push dx
'           mov  al, 0Bh            ; 8259: the next read of port 20h
'           out  20h, al            ; gives the in-service register
'           in   al, 20h
'           test al, 80h            ; IRQ 7 not in service: spurious,
'           jz   spurious           ; so no acknowledge and no EOI
'           mov  dx, 22Eh           ; acknowledge the DSP (8-bit)
'           in   al, dx
'           inc  byte [cs:irqs]
'           mov  al, 20h            ; end of interrupt to the 8259
'           out  20h, al
' spurious: pop  dx
'           pop  ax
'           iret
'
' dma:      mov  al, 05h            ; BL = mode; 256 bytes
'           out  0Ah, al            ; mask channel 1 while it is set
'           out  0Ch, al            ; flip-flop: low byte next
'           mov  al, bl
'           out  0Bh, al
'           mov  ax, [addr]
'           out  02h, al            ; address, low byte then high
'           mov  al, ah
'           out  02h, al
'           mov  al, [page]
'           out  83h, al            ; channel 1's page register
'           mov  al, 255
'           out  03h, al            ; count 255: low byte then high
'           mov  al, 0
'           out  03h, al
'           mov  al, 01h            ; unmask channel 1
'           out  0Ah, al
'           ret
'
' dsp:      mov  dx, 22Ch           ; AL to the DSP once bit 7 of
'           mov  ah, al             ; port 22Ch reads 0
' busy:     in   al, dx
'           test al, 80h
'           jnz  busy
'           mov  al, ah
'           out  dx, al
'           ret
'
' waitirq:  push es                 ; until AL IRQs, or 3 seconds
'           mov  bx, 40h
'           mov  es, bx
'           mov  bx, [es:6Ch]
'           add  bx, 55
' waiting:  cmp  [irqs], al
'           jae  came
'           cmp  [es:6Ch], bx
'           jne  waiting
' came:     pop  es
'           ret
'
' count:    out  0Ch, al            ; AX = channel 1's count
'           in   al, 03h
'           mov  ah, al
'           in   al, 03h
'           xchg al, ah
'           ret
'
' hex4:     mov  cx, 4              ; AX as four hex digits at DI
' digit:    push cx
'           mov  cl, 4
'           rol  ax, cl
'           pop  cx
'           mov  bx, ax
'           and  bx, 0Fh
'           mov  bl, [hex+bx]
'           mov  [di], bl
'           inc  di
'           loop digit
'           ret
'
' old       dd   0
' mask      db   0
' irqs      db   0
' page      db   0
' addr      dw   0
' hex       db   '0123456789ABCDEF'
' said      db   'DSP AA, count '
' before    db   '.... then '
' after     db   '...., IRQs '
' count6    db   '.', 13, 10, '$'
' none      db   'No DSP at 220h', 13, 10, '$'
' sound     times 512 db 128
'
' With the card at 220h, IRQ 7 and DMA 1 it prints "DSP AA, count 00FF
' then FFFF, IRQs 6": the count held 255 before the block and ran down
' past 0 to FFFFh, and the six interrupts were one single block and
' five auto-init halves (the last after DAh). For IRQ 5 use INT 0Dh and
' mask bit 5 (DFh); for DMA 0 or 3 the ports of the table. A BASIC
' program without a handler can keep the IRQ masked, start a block
' with 14h, wait until the count reads 65535 (FFFFh) and then read
' base+Eh once to clear the DSP's request before the next block.
'
' S6. THE FM CHIP (OPL2) AT 388h/389h: DETECTION AND DELAYS
' ---------------------------------------------------------
' Music on the AdLib and on every Sound Blaster comes from the OPL2, a
' synthesiser of 9 voices with two operators each. It has one address
' port, 388h (read: status), and one data port, 389h: write the number
' of a register to 388h, then its value to 389h. The OPL2 is slow: after
' the register number wait 3.3 microseconds, after the value 23 (the
' OPL3 of later cards needs far less). Reading the status port takes
' about a microsecond on the ISA bus, so the delays are 6 and 35 reads:
'
'   SUB Opl (r%, v%)
'     OUT &H388, r%: FOR i% = 1 TO 6: d% = INP(&H388): NEXT
'     OUT &H389, v%: FOR i% = 1 TO 35: d% = INP(&H388): NEXT
'   END SUB
'
' It is found by its timers. Register 4 controls them, register 2 is
' timer 1 (steps of 80 microseconds, counting up from its value to
' 256), and the status byte has bit 7 = an interrupt, bit 6 = timer 1
' ran out, bit 5 = timer 2 ran out (the low bits differ from chip to
' chip: always AND with E0h):
'
'   Opl 4, &H60: Opl 4, &H80            ' both timers off, flags cleared
'   s1% = INP(&H388) AND &HE0           ' must be 0
'   Opl 2, &HFF: Opl 4, &H21            ' timer 1 from 255: one step
'   FOR i% = 1 TO 200: d% = INP(&H388): NEXT   ' wait well over 80 us
'   s2% = INP(&H388) AND &HE0           ' must be C0h
'   Opl 4, &H60: Opl 4, &H80
'   fm% = (s1% = 0 AND s2% = &HC0)
'
' OPLTEST.COM does the same with the delays above and prints both
' status bytes:
'
'           org  100h
'           mov  bx, 6004h          ; timers off: register 4 = 60h
'           call opl
'           mov  bx, 8004h          ; flags cleared: register 4 = 80h
'           call opl
'           mov  dx, 388h
'           in   al, dx
'           and  al, 0E0h           ; the timer bits alone
'           mov  [s1], al
'           mov  bx, 0FF02h         ; timer 1 = FFh
'           call opl
'           mov  bx, 2104h          ; start timer 1, mask timer 2
'           call opl
'           mov  cx, 200            ; well over 80 microseconds
'           mov  dx, 388h
' tick:     in   al, dx
'           loop tick
'           and  al, 0E0h
'           mov  [s2], al
'           mov  bx, 6004h
'           call opl
'           mov  bx, 8004h
'           call opl
'           mov  al, [s1]
'           mov  di, text
'           call hex2
'           mov  al, [s2]
'           mov  di, text+8
'           call hex2
'           mov  dx, text
'           mov  ah, 09h
'           int  21h
'           mov  ax, 4C00h
'           int  21h
'
' opl:      mov  dx, 388h           ; BH to register BL
'           mov  al, bl
'           out  dx, al
'           mov  cx, 6              ; 3.3 microseconds
' wait1:    in   al, dx
'           loop wait1
'           inc  dx
'           mov  al, bh
'           out  dx, al
'           dec  dx
'           mov  cx, 35             ; 23 microseconds
' wait2:    in   al, dx
'           loop wait2
'           ret
'
' hex2:     mov  ah, al             ; AL as two hex digits at DI
'           mov  cl, 4
'           shr  al, cl
'           call nibble
'           mov  al, ah
'           and  al, 0Fh
' nibble:   add  al, '0'
'           cmp  al, '9'
'           jbe  put
'           add  al, 7
' put:      mov  [di], al
'           inc  di
'           ret
'
' s1        db   0
' s2        db   0
' text      db   '.. then ..', 13, 10, '$'
'
' On an OPL2 (or an OPL3) it prints "00 then C0"; without one, the
' status port of an empty bus reads FFh and the test fails. A note, A at 440
' Hz on voice 0: the frequency is F * 49716 / 2^(20 - block), so block
' 4 and F = 580 (244h):
'
'   Opl &H20, 1: Opl &H40, &H10: Opl &H60, &HF0: Opl &H80, &H77
'   Opl &H23, 1: Opl &H43, 0: Opl &H63, &HF0: Opl &H83, &H77
'   Opl &HA0, &H44                      ' the low 8 bits of F
'   Opl &HB0, &H32                      ' key on (20h), block 4, F's top 2
'   ...
'   Opl &HB0, &H12                      ' key off: the note dies away
'
' 20h-35h, 40h-55h, 60h-75h and 80h-95h set each operator's multiple,
' level (0 = loudest), attack and decay, sustain and release; voice 0's
' operators are 0 and 3. Clear all registers 1 to F5h at start and at
' exit, or the last note hangs.
