#pragma once
// The console, keyboard, clock and file services: the program's whole
// interface to the PC. Every operation that can fail ends the program
// through the error stop; the call's source location identifies the step.
#include <cstddef>
#include <source_location>
#include <string>
#include <string_view>

namespace tuvonel {

using Step = std::source_location;

enum class LineEnd { no, yes };

inline constexpr std::size_t kStringLimit = 32767;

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
std::string clockText();
void loadGlyph(int code, std::string_view rows);
void waitRetrace();

void openText(std::string_view name, Step step = Step::current());
std::string readLine(std::size_t keep = kStringLimit, Step step = Step::current());
bool atEnd(Step step = Step::current());
void openBinary(std::string_view name, Step step = Step::current());
std::string readByteAt(float position, Step step = Step::current());
void closeFile();

[[noreturn]] void endProgram();

}  // namespace tuvonel
