#pragma once
// The console, keyboard, clock and file services: the program's whole
// interface to the PC. Every operation that can fail ends the program
// through the error stop; the call's source location identifies the step.
#include <cstddef>
#include <source_location>
#include <string>
#include <string_view>

#include "console/machine/glyph_geometry.h"
#include "console/machine/pointer_event.h"

namespace tuvonel {

using Step = std::source_location;

enum class LineEnd { no, yes };

void setTextMode(Step step = Step::current());
void setViewport(int top, int bottom, Step step = Step::current());
void locate(int row, int column, Step step = Step::current());
// Colour numbers arrive as the program's single-precision values and are
// rounded to whole attribute numbers.
void setColour(float foreground, Step step = Step::current());
void setColour(float foreground, float background, Step step = Step::current());
void printText(std::string_view text, LineEnd end = LineEnd::no, Step step = Step::current());
void printNumber(float value, Step step = Step::current());
void copyPage(int source, int destination, Step step = Step::current());
void setPalette(int attribute, int colour, Step step = Step::current());
std::string pollKey();
// Never waits: what the pointer did next, or an event of kind none. A
// program that waits for keys and asks for the pointer after each empty
// look is woken by either.
PointerEvent pollPointer();
std::string clockText();
// One code's kGlyphRows row bytes, top row first.
void loadGlyph(int code, std::string_view rows);
void waitRetrace();

void openText(std::string_view name, Step step = Step::current());
// The next line, of which the first `keep` characters are kept.
std::string readLine(std::size_t keep, Step step = Step::current());
bool atEnd(Step step = Step::current());
void openBinary(std::string_view name, Step step = Step::current());
std::string readByteAt(float position, Step step = Step::current());
void closeFile();

[[noreturn]] void endProgram();

// Keys as pollKey returns them, for the program to compare against: one
// character for an ordinary key, byte 0 and the scan code for an extended key.
namespace keys {
inline const std::string kReturn = "\r";
inline const std::string kEscape = "\x1b";
inline std::string extended(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }
inline const std::string kUp = extended(72);
inline const std::string kDown = extended(80);
inline const std::string kPageUp = extended(73);
inline const std::string kPageDown = extended(81);
}  // namespace keys

// The system services the error stop is built of. A failing operation calls
// the failure handler with its failure number and the calling step.
using FailureHandler = void (*)(int number, Step step);
void setFailureHandler(FailureHandler handler);
// "Unprintable error" for numbers without a text of their own.
std::string_view failureText(int number);
// Standard input and standard output are both the console.
bool consoleIsInteractive();
// Writes through standard output: onto the screen at the print position,
// keeping the colours already there, when it is the console.
void writeStandardOutput(std::string_view text);
// Hands the failure line to the display, to repeat once it is given back.
void keepFailureLine(std::string_view line);
// The short fixed pause before the key prompt.
void idleCountdown();
void flushKeyboard();
void waitForKey();  // not echoed
void closeAllFiles();
// Restores the display when the program changed its state, then returns to
// the system with `exitCode`.
[[noreturn]] void returnToSystem(int exitCode);

}  // namespace tuvonel
