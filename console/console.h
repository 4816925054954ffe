#pragma once
// The console, keyboard, clock and file services: the program's whole
// interface to the PC. Every operation that can fail ends the program
// through the error stop; the call's source location identifies the step.
#include <cstddef>
#include <string>
#include <string_view>

#include "console/machine/glyph_geometry.h"
#include "console/machine/pointer_event.h"
#include "console/step.h"
#include "console/system_services.h"

namespace tuvonel {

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

}  // namespace tuvonel
