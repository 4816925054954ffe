"""What each routine of the library is run with in DOS, and what its text
says it gives. Each case names the text and the listing (listings.py), says
its inputs in words, holds the harness code that calls it (nasm, with the
helpers of harness.inc; the routine is at r_<listing>) and the line it must
print. "kept", printed as the call returns, means the routine gave back SP,
BP, SI, DI, DS and DF as BASIC needs them. Programs (.COM files) are run on their own, output redirected."""

SCRATCH_SEG = '[scratch]'  # 64K above the harness: free memory in a .COM's block

# The dosbox sessions, each with its [dos] settings: the drivers the texts
# use, and none, for the paths a program takes on a machine without them.
# A case or program runs in 'drivers' unless it names its session.
SESSIONS = {
    'drivers': 'xms=true\nems=true',
    'no drivers': 'xms=false\nems=false',
}


def wait_then_status(routine, inputs, bit):
    """A wait of FLICKER.TXT, then port 3DAh read the moment it returns:
    the bit it waited for must be set."""
    return dict(file='FLICKER.TXT', routine=routine, inputs=inputs, expect=f'kept {bit:02X}', fragment=True,
                code=f'''
        callread 3DAh, r_{routine.replace('-', '_')}
        mov al, [port_after]
        and al, {bit}
        putb al''')


def fed_fine_time(low, high, request, expect):
    """The timing routine with its port reads fed: the latched count
    (low, high) and the interrupt controller's request register. Prints
    t& less the BIOS count it read, then part& (low, high word)."""
    return dict(file='FLICKER.TXT', routine='fine-time', fed=True, expect=expect,
                inputs=f'count {high:02X}{low:02X}h latched, IRQ 0 {"waiting" if request & 1 else "not waiting"}',
                code=f'''
        cli
        mov byte [FEED_fine_time_1], {low}
        mov byte [FEED_fine_time_2], {high}
        mov byte [FEED_fine_time_3], {request}
        mov ax, 40h
        mov es, ax
        mov ax, [es:6Ch]
        mov [v5], ax
        callabs r_fine_time_fed, v1, v3
        sti
        mov ax, [v1]
        sub ax, [v5]
        mov [v5], ax
        putw [v5]
        putw [v3]
        putw [v4]''')


CASES = [
    dict(file='ASMTUT.TXT', routine='double', inputs='n% = 21', expect='kept 002A', code='''
        mov word [v1], 21
        callabs r_double, v1
        putw [v1]'''),
    dict(file='ASMTUT.TXT', routine='larger', inputs='a% = -5, b% = 3', expect='kept 0003', code='''
        mov word [v1], -5
        mov word [v2], 3
        callabs r_larger, v1, v2, v3
        putw [v3]'''),
    dict(file='ASMTUT.TXT', routine='larger', inputs='a% = 700, b% = -700', expect='kept 02BC', code='''
        mov word [v1], 700
        mov word [v2], -700
        callabs r_larger, v1, v2, v3
        putw [v3]'''),
    dict(file='ASMTUT.TXT', routine='loop', inputs='the sum 1 + 2 + ... + 10', expect='0037', fragment=True,
         code='''
        push cs
        call r_loop
        putw ax'''),
    dict(file='ASM.TXT', routine='fill', inputs='5 words of 1F20h into a scratch segment', 
         expect='kept 1F20 1F20 1F20 1F20 1F20 AAAA', code=f'''
        mov ax, {SCRATCH_SEG}
        mov es, ax
        xor di, di
        mov ax, 0AAAAh
        mov cx, 6
        rep stosw
        mov ax, es
        mov [v1], ax
        mov word [v2], 0
        mov word [v3], 5
        mov word [v4], 1F20h
        callabs r_fill, v1, v2, v3, v4
        mov ax, {SCRATCH_SEG}
        mov es, ax
        xor bx, bx
        mov cx, 6
.each:  push cx
        putw [es:bx]
        pop cx
        add bx, 2
        loop .each'''),
    dict(file='ASM.TXT', routine='ticks', inputs='t& against 0040:006C read at once after',
         expect=r'kept 000[01] 0000', code='''
        callabs r_ticks, v1
        mov ax, 40h
        mov es, ax
        mov ax, [es:6Ch]
        mov dx, [es:6Eh]
        sub ax, [v1]
        sbb dx, [v2]
        mov [v3], ax
        mov [v4], dx
        putw [v3]
        putw [v4]'''),
    dict(file='ASM.TXT', routine='copy-screen', inputs='n% = 3 words from B800:0000',
         expect='kept 1741 1742 1743', code='''
        mov ax, 0B800h
        mov es, ax
        mov word [es:0], 1741h
        mov word [es:2], 1742h
        mov word [es:4], 1743h
        mov word [v1], 3
        callabs r_copy_screen, v1, v2
        putw [v2]
        putw [v3]
        putw [v4]'''),
    dict(file='ASM.TXT', routine='module', inputs='FillW 3 words of 2828h; PeekW; BiosTicks',
         expect='kept 2828 2828 2828 AAAA kept 2828 ticks', code=f'''
        mov ax, {SCRATCH_SEG}
        mov es, ax
        xor di, di
        mov ax, 0AAAAh
        mov cx, 4
        rep stosw
        byval FILLW, {SCRATCH_SEG}, 0, 3, 2828h
        mov ax, {SCRATCH_SEG}
        mov es, ax
        putw [es:0]
        putw [es:2]
        putw [es:4]
        putw [es:6]
        byval PEEKW, {SCRATCH_SEG}, 2
        mov [v1], ax
        push cs
        call BIOSTICKS
        mov [v2], ax
        mov [v3], dx
        putw [v1]
        mov ax, 40h
        mov es, ax
        mov ax, [es:6Ch]
        sub ax, [v2]
        cmp ax, 1
        ja .late
        mov si, .ticks
        call puts
.late:  jmp .done
.ticks: db ' ticks', 0
.done:'''),
    dict(file='BITS.TXT', routine='row-offset-shifts', inputs='y = 199, x = 319 (in BX, AX)', expect='F9FF',
         fragment=True, code='''
        mov bx, 199
        mov ax, 319
        push cs
        call r_row_offset_shifts
        putw di'''),
    dict(file='BITS.TXT', routine='row-offset-bh', inputs='y = 199, x = 319 (in BX, AX)', expect='F9FF',
         fragment=True, code='''
        mov bx, 199
        mov ax, 319
        push cs
        call r_row_offset_bh
        putw di'''),
    dict(file='BITS.TXT', routine='row-offset-bh', inputs='y = 1, x = 0 (in BX, AX)', expect='0140',
         fragment=True, code='''
        mov bx, 1
        xor ax, ax
        push cs
        call r_row_offset_bh
        putw di'''),
    dict(file='BITS.TXT', routine='count-bits', inputs='AL = B5h (10110101)', expect='05', fragment=True,
         code='''
        mov al, 0B5h
        push cs
        call r_count_bits
        putb bl'''),
    dict(file='BITS.TXT', routine='attribute', inputs='AH = 1Fh, BL = 4: background 1, then 4',
         expect='01 4F', fragment=True, code='''
        mov ah, 1Fh
        mov bl, 4
        push cs
        call r_attribute
        mov [v1], ax
        putb [v1]
        putb [v1 + 1]'''),
    dict(file='COLORS.txt', routine='dac-entry', inputs='DAC entry 1 read back through 3C7h/3C9h',
         expect='3F 20 00', fragment=True, code='''
        push cs
        call r_dac_entry
        mov dx, 3C7h
        mov al, 1
        out dx, al
        mov dx, 3C9h
        in al, dx
        mov [v1], al
        in al, dx
        mov [v1 + 1], al
        in al, dx
        mov [v2], al
        putb [v1]
        putb [v1 + 1]
        putb [v2]'''),
    dict(file='BIOS.TXT', routine='interrupt', inputs='INT 10h AH=03h with the cursor at row 5, column 7',
         expect='kept 0507', code='''
        mov ah, 02h
        mov bh, 0
        mov dx, 0507h
        int 10h
        mov word [v1], 0300h
        mov word [v2], 0
        mov word [v3], 0
        mov word [v4], 0
        callabs r_interrupt, v1, v2, v3, v4
        putw [v4]'''),
    dict(file='BIOS.TXT', routine='interrupt', inputs='byte 1Ah patched to 12h: INT 12h, memory size',
         expect='kept 0280', code='''
        mov byte [r_interrupt + 1Ah], 12h
        callabs r_interrupt, v1, v2, v3, v4
        mov byte [r_interrupt + 1Ah], 10h
        putw [v1]'''),
    dict(file='MOUSE.TXT', routine='mouse', inputs='function 0, reset: AX = 0', expect='kept FFFF 0003',
         code='''
        mov word [v1], 0
        mov word [v2], 0
        mov word [v3], 0
        mov word [v4], 0
        callabs r_mouse, v1, v2, v3, v4
        putw [v1]
        putw [v2]'''),
    dict(file='SCROLL.TXT', routine='move', inputs='5 bytes of ABCDEFGHIJ two places up (overlapping)',
         expect='kept ABABCDEHIJ', code='''
        call .fresh
        mov [v1], ds
        mov word [v2], buffer
        mov [v3], ds
        mov word [v4], buffer + 2
        mov word [v5], 5
        callabs r_move, v1, v2, v3, v4, v5
        puttext buffer, 10
        jmp .done
.fresh: mov si, letters
        mov di, buffer
        mov cx, 10
        push ds
        pop es
        rep movsb
        ret
.done:'''),
    dict(file='SCROLL.TXT', routine='move', inputs='5 bytes of ABCDEFGHIJ two places down (overlapping)',
         expect='kept CDEFGFGHIJ', code='''
        mov si, letters
        mov di, buffer
        mov cx, 10
        push ds
        pop es
        rep movsb
        mov word [v2], buffer + 2
        mov word [v4], buffer
        callabs r_move, v1, v2, v3, v4, v5
        puttext buffer, 10'''),
    dict(file='SCROLL.TXT', routine='move', inputs='a count of 0', expect='kept CDEFGFGHIJ', code='''
        mov word [v5], 0
        callabs r_move, v1, v2, v3, v4, v5
        puttext buffer, 10'''),
    dict(file='CLIPING.TXT', routine='scroll-up', inputs='mode 13h, marks on rows 0, 1 and 199',
         expect='kept 77 55 55', code='''
        mov ax, 0013h
        int 10h
        mov ax, 0A000h
        mov es, ax
        mov byte [es:0], 11h
        mov byte [es:320], 77h
        mov byte [es:199 * 320], 55h
        callabs r_scroll_up
        mov ax, 0A000h
        mov es, ax
        mov al, [es:0]
        mov ah, [es:198 * 320]
        mov bl, [es:199 * 320]
        mov [v1], ax
        mov [v2], bl
        mov ax, 0003h
        int 10h
        putb [v1]
        putb [v1 + 1]
        putb [v2]'''),
    dict(file='OPTIMI~1.TXT', routine='blit', inputs='a 3x2 GET array with one 0 pixel at (10, 5) over EEh',
         expect='kept 01 EE 03 00 04 05 06 00', code='''
        mov ax, 0013h
        int 10h
        mov ax, 0A000h
        mov es, ax
        mov byte [es:5 * 320 + 11], 0EEh
        mov [v1], ds
        mov word [v2], sprite
        mov word [v3], 10
        mov word [v4], 5
        callabs r_blit, v1, v2, v3, v4
        mov ax, 0A000h
        mov es, ax
        mov si, 5 * 320 + 10
        mov di, result
        mov cx, 4
.row5:  mov al, [es:si]
        mov [di], al
        inc si
        inc di
        loop .row5
        mov si, 6 * 320 + 10
        mov cx, 4
.row6:  mov al, [es:si]
        mov [di], al
        inc si
        inc di
        loop .row6
        mov ax, 0003h
        int 10h
        mov bx, result
        mov cx, 8
.each:  push cx
        push bx
        putb [bx]
        pop bx
        pop cx
        inc bx
        loop .each'''),
    wait_then_status('wait-retrace', 'the wait for a new vertical retrace, then 3DAh', 8),
    wait_then_status('wait-blanking', 'the wait for horizontal blanking, then 3DAh', 1),
    dict(file='FLICKER.TXT', routine='fine-time', inputs='two readings in mode 2, a short loop apart',
         expect=r'kept kept later 0000 0000 000[01]', code='''
        mov al, 34h
        out 43h, al
        xor al, al
        out 40h, al
        out 40h, al
        callabs r_fine_time, v1, v3
        mov cx, 3000
.delay: loop .delay
        callabs r_fine_time, v5, v7
        mov al, 36h
        out 43h, al
        xor al, al
        out 40h, al
        out 40h, al
        mov ax, [v5]
        mov dx, [v6]
        sub ax, [v1]
        sbb dx, [v2]
        jnz .order
        or ax, ax
        jnz .order
        mov ax, [v7]
        cmp ax, [v3]
.order: mov si, .later
        ja .said
        mov si, .not
.said:  call puts
        putw [v4]
        putw [v8]
        mov ax, 40h
        mov es, ax
        mov ax, [es:6Ch]
        sub ax, [v5]
        mov [v1], ax
        putw [v1]
        jmp .done
.later: db ' later', 0
.not:   db ' not later', 0
.done:'''),
    dict(file='FLICKER.TXT', routine='fine-time', inputs='mode 2, called while IRQ 0 waits behind a CLI',
         expect='kept 0001 0000 0000 soon', code='''
        mov al, 34h
        out 43h, al
        xor al, al
        out 40h, al
        out 40h, al
        cli
.wait:  mov al, 0Ah
        out 20h, al
        in al, 20h
        test al, 1
        jz .wait
        mov ax, 40h
        mov es, ax
        mov ax, [es:6Ch]
        mov [v5], ax
        callabs r_fine_time, v1, v3
        mov al, 36h
        out 43h, al
        xor al, al
        out 40h, al
        out 40h, al
        mov ax, [v1]
        sub ax, [v5]
        mov [v5], ax
        mov ax, 40h
        mov es, ax
        mov ax, [es:6Ch]
        sub ax, [v1]
        mov [v6], ax
        putw [v5]
        putw [v6]
        putw [v4]
        cmp word [v3], 8000h
        jae .done
        mov si, .soon
        call puts
        jmp .done
.soon:  db ' soon', 0
.done:'''),
    # The missed-tick test, fed every case that matters: a count of 0 is
    # 65536, the tick that has just ended.
    fed_fine_time(0x00, 0x00, 1, 'kept 0001 0000 0000'),
    fed_fine_time(0x00, 0xF0, 1, 'kept 0001 1000 0000'),
    fed_fine_time(0x00, 0x80, 1, 'kept 0000 8000 0000'),
    fed_fine_time(0x00, 0x01, 1, 'kept 0000 FF00 0000'),
    fed_fine_time(0x00, 0x00, 0, 'kept 0000 0000 0000'),
    fed_fine_time(0x34, 0x12, 0, 'kept 0000 EDCC 0000'),
    dict(file='MEM.TXT', routine='interrupt', inputs='patched to INT 67h: the EMS name, status, frame, '
         'allocate 4 pages, map page 3, write, release',
         expect=r'EMMXXXX0 kept 00 kept [0-9A-F]{4} kept 00 kept 00 2A kept 00', code='''
        mov byte [r_interrupt + 1Ah], 67h
        push ds
        xor ax, ax
        mov ds, ax
        mov ds, [67h * 4 + 2]
        mov si, 0Ah
        mov cx, 8
        call puttextn
        pop ds
        mov word [v1], 4000h
        callabs r_interrupt, v1, v2, v3, v4
        putb [v1 + 1]
        mov word [v1], 4100h
        callabs r_interrupt, v1, v2, v3, v4
        mov ax, [v2]
        mov [v6], ax
        putw [v6]
        mov word [v1], 4300h
        mov word [v2], 4
        callabs r_interrupt, v1, v2, v3, v4
        putb [v1 + 1]
        mov ax, [v4]
        mov [v5], ax
        mov word [v1], 4401h
        mov word [v2], 3
        callabs r_interrupt, v1, v2, v3, v4
        putb [v1 + 1]
        mov ax, [v6]
        add ax, 400h
        mov es, ax
        mov byte [es:0], 42
        putb [es:0]
        mov word [v1], 4500h
        mov ax, [v5]
        mov [v4], ax
        callabs r_interrupt, v1, v2, v3, v4
        putb [v1 + 1]
        mov byte [r_interrupt + 1Ah], 10h'''),
    dict(file='MEM.TXT', routine='interrupt', inputs='the EMS driver found as the text looks for it',
         expect='EMMXXXX0', code='''
        emscheck'''),
    dict(file='MEM.TXT', routine='interrupt', inputs='no EMS driver: the name is not there', session='no drivers',
         expect='none', code='''
        emscheck'''),
    dict(file='MEM.TXT', routine='xms', inputs='no XMS driver: ax% = 0, entry& stays 0', session='no drivers',
         expect='kept 0000 0000 0000', code='''
        mov word [v7], 0
        mov word [v8], 0
        mov word [v1], 0
        callabs r_xms, v1, v2, v3, v4, v7
        putw [v1]
        putw [v7]
        putw [v8]'''),
    dict(file='MEM.TXT', routine='xms', inputs='version, allocate 1 KB, 10 bytes there and back, free',
         expect=r'kept [0-9A-F]{4} kept 0001 kept 0001 kept 0001 ABCDEFGHIJ kept 0001', code='''
        mov word [v7], 0
        mov word [v8], 0
        mov word [v1], 0
        callabs r_xms, v1, v2, v3, v4, v7
        putw [v1]
        mov word [v1], 0900h
        mov word [v3], 1
        callabs r_xms, v1, v2, v3, v4, v7
        putw [v1]
        mov ax, [v3]
        mov [v5], ax
        mov di, buffer
        mov cx, 10
        push ds
        pop es
        xor al, al
        rep stosb
        mov word [record], 10
        mov word [record + 2], 0
        mov word [record + 4], 0
        mov word [record + 6], letters
        mov [record + 8], ds
        mov ax, [v5]
        mov [record + 10], ax
        mov word [record + 12], 0
        mov word [record + 14], 0
        mov word [v1], 0B00h
        mov word [v4], record
        callabs r_xms, v1, v2, v3, v4, v7
        putw [v1]
        mov ax, [v5]
        mov [record + 4], ax
        mov word [record + 6], 0
        mov word [record + 8], 0
        mov word [record + 10], 0
        mov word [record + 12], buffer
        mov [record + 14], ds
        mov word [v1], 0B00h
        callabs r_xms, v1, v2, v3, v4, v7
        putw [v1]
        puttext buffer, 10
        mov word [v1], 0A00h
        mov ax, [v5]
        mov [v3], ax
        callabs r_xms, v1, v2, v3, v4, v7
        putw [v1]'''),
]

# Whole programs: saved from the text's bytes and run, their output compared.
PROGRAMS = [
    dict(file='debug.txt', routine='hello', program='HELLO.COM', expect='Hello, world!\r\n'),
    dict(file='FLICKER.TXT', routine='clock4', program='CLOCK4.COM', expect='73 game steps, 18 BIOS ticks\r\n'),
    dict(file='ASM.TXT', routine='irqs', program='IRQS.COM',
         expect='In service: 01 in the handler, 00 outside, BIOS ticks 18\r\n'),
    dict(file='POKE.TXT', routine='uart', program='UART.COM',
         expect='Scratch 55, divisor 0C, IIR C1, MSR F0, echo A\r\n'),
    dict(file='KEYS.TXT', routine='kbdset', program='KBDSET.COM', expect='FA FA FA FA\r\n'),
    dict(file='FONT.BAS', routine='textrows', program='TEXTROWS.COM',
         expect='Rows 50 of 8 dots, map 04, at 350 lines 43, then 25\r\n'),
    dict(file='WAV.BAS', routine='pulse', program='PULSE.COM', expect='BIOS ticks 18, pulse 0 then 1\r\n'),
    dict(file='WAV.BAS', routine='sbdma', program='SBDMA.COM', expect='DSP AA, count 00FF then FFFF, IRQs 6\r\n'),
    dict(file='WAV.BAS', routine='opltest', program='OPLTEST.COM', expect='00 then C0\r\n'),
]

DATA = '''
letters: db 'ABCDEFGHIJ'
buffer:  times 10 db 0
sprite:  dw 3 * 8, 2
         db 1, 0, 3
         db 4, 5, 6
result:  times 8 db 0
record:  times 16 db 0
'''
