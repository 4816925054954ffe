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
' The notes after the last SUB go further: the speaker, pulse-width
' samples, DMA, the DSP with an IRQ handler, and the FM chip.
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
'   S1. The PC speaker: timer channel 2 and port 61h
'   S2. Sampled sound on the speaker, by pulse width
'   S3. The DMA controller (8237): mask, flip-flop, mode, page, count
'   S4. The DSP: reset, commands, single-cycle and auto-init
'   S5. The IRQ handler and its acknowledge: SBDMA.COM
'   S6. The FM chip (OPL2) at 388h/389h: detection and delays
'
' Port numbers are hex. The programs are for nasm (nasm -f bin -o
' NAME.COM NAME.ASM); ASM.TXT shows how such code gets into BASIC.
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
' A divisor of 0 is 65536 (18.2 Hz); B6h is 10 11 011 0: channel 2, low
' then high byte, mode 3, binary. One octave (A = 440 Hz; an octave up
' halves the divisors, one down doubles them):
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
' The speaker has no volume, but a sample can be played by how long the
' cone is pushed in each short period. Channel 2 in mode 0 ("interrupt
' on terminal count") sets its output low when a count is written and
' high when the count runs out: the count is the pulse's width. Channel
' 0 runs at the sample rate, and its interrupt writes each sample's
' count. At 18643 Hz a period is 64 clocks, so a sample shifted right by
' 2 fills it: about 6 bits, rough but recognisable; below 15 kHz the
' carrier itself whistles. The handler runs 18643 times a second, so it
' is machine code, never BASIC, and it chains to the old INT 8 every
' 1024th call (65536 / 64), as CLOCK4.COM in FLICKER.TXT does, or the
' clock stops. PULSE.COM plays one second of a saw tooth, then watches
' one pulse through the read-back command:
'
'           org  100h
'           mov  ax, 3508h          ; DOS: vector 8 into ES:BX
'           int  21h
'           mov  [old8], bx
'           mov  [old8+2], es
'           in   al, 61h            ; timer gate and speaker on
'           mov  [port61], al
'           or   al, 03h
'           out  61h, al
'           mov  al, 90h            ; channel 2: low byte only, mode 0
'           out  43h, al
'           xor  ax, ax
'           mov  es, ax
'           cli                     ; the vector and the rate together
'           mov  word [es:8*4], irq0
'           mov  [es:8*4+2], cs
'           mov  bx, 64             ; channel 0 at 1193182 / 64 Hz
'           call rate
'           sti
'           mov  ax, 40h
'           mov  es, ax
'           mov  ax, [es:6Ch]       ; the BIOS's count now
'           mov  [bios], ax
' play:     cmp  word [played], 18643   ; one second of samples
'           jb   play
'           cli
'           mov  ax, [es:6Ch]
'           sub  ax, [bios]         ; ticks the BIOS counted meanwhile
'           mov  [bios], ax
'           xor  bx, bx             ; 0 = 65536: the BIOS's rate again
'           call rate
'           xor  ax, ax
'           mov  es, ax
'           mov  ax, [old8]         ; and its vector
'           mov  [es:8*4], ax
'           mov  ax, [old8+2]
'           mov  [es:8*4+2], ax
'           sti
'           mov  al, 64             ; one pulse of 64 clocks, watched:
'           out  42h, al
'           mov  al, 0E8h           ; read back channel 2's status
'           out  43h, al
'           in   al, 42h            ; bit 7, the output: low at once
'           call bit7
'           mov  [low], al
'           mov  cx, 200            ; some 200 microseconds later
' later:    in   al, 61h
'           loop later
'           mov  al, 0E8h
'           out  43h, al
'           in   al, 42h            ; high again: the pulse is over
'           call bit7
'           mov  [high], al
'           mov  al, [port61]       ; the speaker as it was, and channel
'           out  61h, al            ; 2 back to square waves
'           mov  al, 0B6h
'           out  43h, al
'           mov  al, [bios]
'           aam                     ; two decimal digits
'           add  ax, 3030h
'           xchg al, ah
'           mov  [ticks], ax
'           mov  dx, said
'           mov  ah, 09h
'           int  21h
'           mov  ax, 4C00h
'           int  21h
'
' irq0:     push ax
'           mov  ax, [cs:played]    ; the sample: a rising saw, 0-255
'           shr  al, 1              ; (a player reads its buffer here)
'           shr  al, 1              ; 0-63 clocks of the 64
'           inc  al                 ; 1-64: a count of 0 would be 256
'           out  42h, al            ; low now, high after AL clocks
'           inc  word [cs:played]
'           add  word [cs:phase], 64    ; a carry every 1024 calls:
'           jc   tick               ; the BIOS's 18.2 Hz
'           mov  al, 20h            ; not its turn: our own EOI
'           out  20h, al
'           pop  ax
'           iret
' tick:     pop  ax
'           jmp  far [cs:old8]      ; the BIOS counts and sends the EOI
'
' rate:     mov  al, 36h            ; BX to channel 0, mode 3
'           out  43h, al
'           mov  al, bl
'           out  40h, al
'           mov  al, bh
'           out  40h, al
'           ret
'
' bit7:     rol  al, 1              ; bit 7 of AL as the digit 0 or 1
'           and  al, 1
'           add  al, '0'
'           ret
'
' old8      dd   0
' played    dw   0
' phase     dw   0
' bios      dw   0
' port61    db   0
' said      db   'BIOS ticks '
' ticks     db   '.., pulse '
' low       db   '. then '
' high      db   '.', 13, 10, '$'
'
' It prints "BIOS ticks 18, pulse 0 then 1": 18643 interrupts made one
' second of the clock, and a written count sent the output low at once
' and high when it ran out. (The CLI: no tick between vector and rate.)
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
'   so 49h plays once on channel 1, 59h round and round; 45h, 55h record
'
' The order: mask the channel, clear the flip-flop, then the mode, the
' address (low, high), the page, the count (low, high), and unmask. The
' address is physical, segment * 16 + offset. The page register never
' counts, so a buffer must not cross a 64K line (a multiple of 65536):
' the transfer would wrap round to the start of the same 64K. In BASIC,
' for an INTEGER array in a $STATIC block, twice as long as the sound
' (VARSEG and VARPTR are signed: AND &HFFFF& makes them 0 to 65535):
'
'   phys& = (VARSEG(buf%(0)) AND &HFFFF&) * 16& + (VARPTR(buf%(0)) AND &HFFFF&)
'   pg% = phys& \ 65536: ad& = phys& AND 65535
'   IF ad& + length& > 65536 THEN ad& = 0: pg% = pg% + 1  ' next 64K
'   OUT &HA, 5: OUT &HC, 0: OUT &HB, &H49
'   OUT 2, ad& AND 255: OUT 2, ad& \ 256: OUT &H83, pg%
'   OUT 3, (length& - 1) AND 255: OUT 3, (length& - 1) \ 256
'   OUT &HA, 1
'
' Watch out: strings and $DYNAMIC arrays move when BASIC compacts its
' memory, and DMA goes on reading the old place: use a $STATIC numeric
' array or memory from DOS, and no ERASE or REDIM while it plays. The
' count runs down and wraps to FFFFh after the last byte; clear the
' flip-flop and read port 03h twice (low, high) to see whether a block
' is done. The 16-bit channels 5 to 7 (ports C0h-DEh, pages 8Bh, 89h,
' 8Ah) count words and cross no 128K line; no channel reaches past 16 MB.
'
' S4. THE DSP: RESET, COMMANDS, SINGLE-CYCLE AND AUTO-INIT
' --------------------------------------------------------
' The card's port, IRQ and DMA channels are in the BLASTER variable: SET
' BLASTER=A220 I7 D1 H5 T6 (A port, I IRQ, D 8-bit DMA, H 16-bit DMA, T
' type; 6 = SB16). Reset as the program above: 1 to base+6, 3 or more
' microseconds, 0; then base+Eh bit 7 says a byte waits, and base+Ah
' gives AAh within about 100 microseconds. Each command or data byte
' goes to base+Ch when bit 7 there reads 0.
'
'   D1h / D3h      speaker on / off (early cards; the SB16 ignores them)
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
' Single-cycle (14h) plays one block and stops: the next 14h must come
' at once from the interrupt, or a gap clicks. Players use auto-init:
' the DMA runs round a buffer (mode 59h) twice the DSP's block size
' (48h), so the interrupt comes after each half, and while the card
' plays one half the program fills the other. To stop: DAh (or D0h at
' once), then mask the channel.
'
' S5. THE IRQ HANDLER AND ITS ACKNOWLEDGE: SBDMA.COM
' --------------------------------------------------
' At a block's end the DSP raises its IRQ (5 or 7) and holds it until
' the program reads base+Eh (base+Fh after 16-bit transfers, SB16).
' IRQ 5 is INT 0Dh, IRQ 7 INT 0Fh (ASM.TXT section 13 explains the
' interrupt controller). The handler acknowledges the DSP, sends the
' end of interrupt (OUT 20h, 20h), saves every register it uses and
' reaches its data through CS. A spurious IRQ 7 (a request that went
' away) is not in service at the controller and gets no EOI.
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
'           int  0Fh                ; as a spurious IRQ 7 comes: not in
'                                   ; service, so the handler skips it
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
'           mov  si, single
'           mov  cx, 6
'           call dsps
'           mov  al, 1              ; wait for its IRQ
'           call waitirq
'           call count              ; the count has run down and wrapped
'           mov  di, after
'           call hex4
'           mov  bl, 59h            ; auto-init, memory to card, ch 1
'           call dma
'           mov  si, auto
'           mov  cx, 4
'           call dsps
'           mov  al, 5              ; two rounds of the buffer
'           call waitirq
'           mov  si, stop
'           mov  cx, 2
'           call dsps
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
' dsps:     mov  dx, 22Ch           ; CX bytes from SI to the DSP, each
' busy:     in   al, dx             ; once bit 7 of port 22Ch reads 0
'           test al, 80h
'           jnz  busy
'           lodsb
'           out  dx, al
'           loop dsps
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
' single    db   0D1h, 40h, 131     ; speaker on; 256 - 1000000 / 8000
'           db   14h, 255, 0        ; 8-bit single cycle, 255 + 1 bytes
' auto      db   48h, 127, 0, 1Ch   ; blocks of 127 + 1, 8-bit auto-init
' stop      db   0DAh, 0D3h         ; end after this block; speaker off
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
' five auto-init halves (the last after DAh); the INT 0Fh was not
' counted. IRQ 5: INT 0Dh, mask bit 5 (DFh); DMA 0 or 3: the ports of
' the table. Without a handler, BASIC can keep the IRQ masked, start a
' block with 14h, wait for the count to read 65535 (FFFFh), then read
' base+Eh once to clear the DSP's request before the next block.
'
' S6. THE FM CHIP (OPL2) AT 388h/389h: DETECTION AND DELAYS
' ---------------------------------------------------------
' Music on the AdLib and the Sound Blasters comes from the OPL2 (or
' the OPL3 that contains it): 9 voices of two operators each. Write
' the number of a register to port 388h (which reads as the status),
' then its value to port 389h. The OPL2 is slow: after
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
' hex2:     mov  cl, 4              ; AL, a multiple of 20h, as two hex
'           shr  al, cl             ; digits at DI (the second one is 0)
'           add  al, '0'
'           cmp  al, '9'
'           jbe  put
'           add  al, 7
' put:      mov  [di], al
'           ret
'
' s1        db   0
' s2        db   0
' text      db   '.0 then .0', 13, 10, '$'
'
' On an OPL2 (or an OPL3) it prints "00 then C0"; without one, the
' status port of an empty bus reads FFh and it prints "E0 then E0".
' A note, A at 440 Hz on voice 0: the frequency is F * 49716 /
' 2^(20 - block), so block 4 and F = 580 (244h):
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
