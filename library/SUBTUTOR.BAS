'
' SUBTUTOR.BAS - a guided tour of SUBs and FUNCTIONs
'
' Run it, and read this source alongside: every screen it prints is
' made by the lines just above the next "Pause".
'
' A SUB is a named part of the program that you CALL. A FUNCTION is
' the same, but it hands back a value, so it is used in expressions.
' In the editor each one lives in its own window (F2 lists them). The
' DECLARE lines tell the compiler the names and parameter types before
' the main program uses them; the editor writes them for you when you
' save, but you should know what they say.
'
DECLARE SUB Pause ()
DECLARE SUB Heading (title AS STRING)
DECLARE SUB DoubleIt (number AS INTEGER)
DECLARE SUB CountCalls ()
DECLARE SUB AddToTotal (amount AS INTEGER)
DECLARE SUB ShowTotal ()
DECLARE SUB ShowArray (values() AS INTEGER)
DECLARE FUNCTION Average! (a AS SINGLE, b AS SINGLE)
DECLARE FUNCTION Greeting$ (personName AS STRING)
DECLARE FUNCTION Largest% (values() AS INTEGER)
DECLARE FUNCTION Factorial& (n AS INTEGER)

' DIM SHARED makes a module-level variable visible inside every SUB
' and FUNCTION. Keep it for a few truly global things.
DIM SHARED total AS INTEGER

' ---- 1. Two ways to call a SUB ------------------------------------
' With CALL the arguments go in parentheses; without CALL they don't.
CALL Heading("1. Calling a SUB")
Heading "   (the same SUB, called without the word CALL)"
PRINT "Both lines above were printed by the SUB Heading, which gets"
PRINT "the text to print as its parameter, title."
Pause

' ---- 2. Arguments are passed by reference -------------------------
' BASIC hands the SUB the address of x%, not a copy of its value: the
' parameter "number" becomes a second name for the same memory, and
' whatever the SUB does to number happens to x%.
Heading "2. Passing by reference, and copies"
x% = 5
PRINT "x% ="; x%
CALL DoubleIt(x%)
PRINT "After CALL DoubleIt(x%)   x% ="; x%; " (the SUB changed it)"
' Extra parentheses turn x% into an expression. BASIC works out its
' value into a hidden temporary copy and passes that instead: this is
' how you get the effect of passing "by value".
CALL DoubleIt((x%))
PRINT "After CALL DoubleIt((x%)) x% ="; x%; " (only a copy doubled)"
' Careful without CALL: here the parentheses also make a copy.
DoubleIt (x%)
PRINT "After DoubleIt (x%)       x% ="; x%
DoubleIt x%
PRINT "After DoubleIt x%         x% ="; x%
' A variable of the wrong type, such as y!, is refused with "Parameter
' type mismatch"; an expression like (y!) is converted to INTEGER.
Pause

' ---- 3. Local and STATIC variables -------------------------------
Heading "3. Local variables forget, STATIC ones remember"
FOR i% = 1 TO 3
    CountCalls
NEXT
PRINT
PRINT "fresh% starts at 0 on every call; STATIC callCount keeps"
PRINT "its value from one call to the next."
Pause

' ---- 4. SHARED variables ------------------------------------------
Heading "4. Sharing variables with SUBs"
message$ = "  The total is now"
FOR i% = 1 TO 4
    AddToTotal i% * 10
    ShowTotal
NEXT
PRINT
PRINT "total is DIM SHARED: every SUB sees it. message$ is shared"
PRINT "only with ShowTotal, by a SHARED line inside that SUB."
Pause

' ---- 5. FUNCTIONs return values -----------------------------------
Heading "5. FUNCTIONs hand back a value"
PRINT "Average!(3, 4) ="; Average!(3, 4)
PRINT Greeting$("Ada")
PRINT "A FUNCTION can sit inside any expression:";
PRINT 10 * Average!(1, 2) + 1
PRINT
' Arrays are passed whole, with empty parentheses.
DIM scores(1 TO 6) AS INTEGER
FOR i% = 1 TO 6
    READ scores(i%)
NEXT
DATA 12, 7, 31, 4, 19, 25
ShowArray scores()
PRINT "The largest of them is"; Largest%(scores())
Pause

' ---- 6. Recursion --------------------------------------------------
Heading "6. A FUNCTION that calls itself"
' Each call gets its own n (on the stack), so Factorial& can call
' Factorial& with a smaller n until it reaches 1.
FOR k% = 0 TO 12
    ' In PRINT USING, _ prints the next character as it is: "!" on
    ' its own would mean "first letter of a string".
    PRINT USING "##_! = ###,###,###"; k%; Factorial&(k%)
NEXT
PRINT "13! is 6,227,020,800: too big for a LONG (at most 2,147,483,647)."
Pause

COLOR 7, 0
CLS
PRINT "End of the tour. Now change the SUBs and see what happens."
END

SUB AddToTotal (amount AS INTEGER)
    total = total + amount              ' total is DIM SHARED
END SUB

FUNCTION Average! (a AS SINGLE, b AS SINGLE)
    ' Give the function its result by assigning to its own name.
    Average! = (a + b) / 2
END FUNCTION

SUB CountCalls
    ' STATIC: made once, keeps its value between calls. (Writing
    ' "SUB CountCalls STATIC" would make ALL its variables STATIC.)
    STATIC callCount AS INTEGER
    callCount = callCount + 1
    fresh% = fresh% + 1                 ' an ordinary local: new each time
    PRINT "  callCount ="; callCount; "  fresh% ="; fresh%
END SUB

SUB DoubleIt (number AS INTEGER)
    number = number * 2
END SUB

FUNCTION Factorial& (n AS INTEGER)
    ' n! = n * (n - 1)!, and 0! = 1! = 1 ends the chain.
    IF n <= 1 THEN
        Factorial& = 1
    ELSE
        Factorial& = n * Factorial&(n - 1)
    END IF
END FUNCTION

FUNCTION Greeting$ (personName AS STRING)
    IF personName = "" THEN
        Greeting$ = "Hello, whoever you are."
        EXIT FUNCTION                   ' leave early, result already set
    END IF
    Greeting$ = "Hello, " + personName + "!"
END FUNCTION

SUB Heading (title AS STRING)
    ' A new heading clears the screen; a title that starts with a
    ' space is a sub-heading and is simply added below.
    STATIC headings AS INTEGER
    IF headings = 0 OR LEFT$(title, 1) <> " " THEN COLOR 7, 0: CLS
    headings = headings + 1
    COLOR 14: PRINT title: COLOR 7
    PRINT
END SUB

FUNCTION Largest% (values() AS INTEGER)
    ' LBOUND and UBOUND tell a SUB how big the array it was given is.
    best% = values(LBOUND(values))
    FOR i% = LBOUND(values) + 1 TO UBOUND(values)
        IF values(i%) > best% THEN best% = values(i%)
    NEXT
    Largest% = best%
END FUNCTION

SUB Pause
    PRINT
    COLOR 11: PRINT "Press a key to go on...": COLOR 7
    keyPressed$ = INPUT$(1)
END SUB

SUB ShowArray (values() AS INTEGER)
    PRINT "The array holds:";
    FOR i% = LBOUND(values) TO UBOUND(values)
        PRINT values(i%);
    NEXT
    PRINT
END SUB

SUB ShowTotal
    SHARED message$                     ' this SUB alone shares it
    PRINT message$; total
END SUB
