'
' REBOOT.BAS - three ways for a program to restart the PC
'
' *** WARNING: this program really restarts your computer. ***
'  - Save your work first. Anything not on disk is lost.
'  - A disk cache with delayed writes may still hold data for the
'    disk. The program closes its files (RESET) before it restarts,
'    but flush your cache yourself first (SMARTDRV: SMARTDRV /C).
'  - Under Windows or another multitasker these tricks are caught or
'    just crash the DOS window; run this from plain DOS.
' Nothing at all happens until you pick a method and type YES.
'
' The methods:
'  1. Warm boot: write 1234h to the word at 0040:0072 and jump to
'     FFFF:0000. After a reset the processor starts at FFFF:0000
'     (physical address FFFF0h, 16 bytes below 1 MB); the BIOS has a
'     jump to its start-up code there. The BIOS reads 0040:0072, and
'     1234h tells it to skip the memory test: like Ctrl+Alt+Del.
'  2. Cold boot: the same jump with 0 in 0040:0072, so the BIOS does
'     the full start-up with memory test, as after switching on.
'  3. Keyboard controller: command FEh to port 64h pulses the
'     processor's reset line, a real hardware reset. It usually works
'     even where the jump does not (for example when a memory manager
'     runs the processor in virtual 8086 mode). The flag at 0040:0072
'     still decides warm or cold; we set it to 1234h. It needs an
'     AT-class keyboard controller: a PC or XT has no port 64h.
' Methods 1 and 2 reset only what the BIOS start-up code resets; a card
' left in a strange state can stay that way. Method 3 is the cleaner.
'
' The jump is 5 bytes of machine code, run with CALL ABSOLUTE:
'   EA           JMP FAR: jump to the segment:offset that follows
'   00 00        offset 0000h (low byte first)
'   FF FF        segment FFFFh
' It is a jump, not a call, so it never comes back to BASIC.
' QBasic 1.1 has CALL ABSOLUTE built in; QuickBASIC 4.5 needs  QB /L.
'
DECLARE SUB SetBootFlag (flag AS INTEGER)
DECLARE SUB JumpToReset ()
DECLARE SUB KeyboardReset ()
DECLARE FUNCTION Countdown% ()

CLS
COLOR 12: PRINT "REBOOT.BAS - this program restarts your computer!": COLOR 7
PRINT
PRINT "Save your work and flush any disk cache before you go on."
PRINT
PRINT "  1  warm boot  (flag 1234h at 0040:0072, jump to FFFF:0000)"
PRINT "  2  cold boot  (flag 0, jump to FFFF:0000, full memory test)"
PRINT "  3  hardware reset through the keyboard controller (port 64h)"
PRINT "  anything else: leave without restarting"
PRINT
PRINT "Your choice: ";
choice$ = INPUT$(1)
PRINT choice$
IF choice$ < "1" OR choice$ > "3" THEN
    PRINT "Nothing done."
    END
END IF

PRINT
PRINT "Type YES (in capitals) and press Enter to restart now."
LINE INPUT "> "; answer$
IF answer$ <> "YES" THEN
    PRINT "Cancelled, nothing done."
    END
END IF
' One last chance, and time to read what is about to happen.
IF NOT Countdown% THEN
    PRINT "Stopped, nothing done."
    END
END IF

' Close all files: DOS writes its buffers to disk.
RESET
SELECT CASE choice$
    CASE "1"
        SetBootFlag &H1234
        JumpToReset
    CASE "2"
        SetBootFlag 0
        JumpToReset
    CASE "3"
        SetBootFlag &H1234
        KeyboardReset
END SELECT
' Only reached when the machine refused to restart.
PRINT "Still here: this method did not work on this machine (or under"
PRINT "this operating system). The flag at 0040:0072 is set back to 0."
SetBootFlag 0
END

FUNCTION Countdown%
    ' Counts down 5 seconds; any key stops. -1 = go ahead, 0 = stop.
    FOR secondsLeft% = 5 TO 1 STEP -1
        PRINT "Restarting in"; secondsLeft%; "seconds - any key stops it."
        start! = TIMER
        DO
            IF INKEY$ <> "" THEN Countdown% = 0: EXIT FUNCTION
            passed! = TIMER - start!
            IF passed! < 0 THEN passed! = passed! + 86400   ' midnight
        LOOP WHILE passed! < 1
    NEXT
    Countdown% = -1
END FUNCTION

SUB JumpToReset
    ' The five bytes of JMP FAR FFFF:0000, in a string.
    code$ = CHR$(&HEA) + CHR$(0) + CHR$(0) + CHR$(&HFF) + CHR$(&HFF)
    ' CALL ABSOLUTE runs the code at DEF SEG:offset. A string's bytes
    ' are in BASIC's data segment: VARSEG gives it, SADD the offset.
    DEF SEG = VARSEG(code$)
    CALL ABSOLUTE(SADD(code$))
    DEF SEG                             ' not reached
END SUB

SUB KeyboardReset
    ' Reading port 64h gives the controller's status; bit 1 is 1 while
    ' it has not yet taken the previous byte. Wait (not for ever) until
    ' it is free, then send FEh: "pulse output line 0", which is wired
    ' to the processor's reset pin.
    FOR tries& = 1 TO 100000
        IF (INP(&H64) AND 2) = 0 THEN EXIT FOR
    NEXT
    OUT &H64, &HFE
    ' The reset comes within microseconds. Wait a second to be sure
    ' before reporting that it did not happen.
    start! = TIMER
    DO
        passed! = TIMER - start!
    LOOP WHILE passed! >= 0 AND passed! < 1
END SUB

SUB SetBootFlag (flag AS INTEGER)
    ' The BIOS data area starts at segment 0040h. The word at offset
    ' 72h is the reset flag, stored low byte first.
    DEF SEG = &H40
    POKE &H72, flag AND &HFF
    POKE &H73, flag \ 256
    DEF SEG
END SUB
