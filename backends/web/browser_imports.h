#pragma once
// What the page's script (site/tuvonel.js) gives the program: the canvas,
// the beep, the local time and the one wait that yields to the browser.
#include <cstdint>

#define TUVONEL_BROWSER_IMPORT(name) __attribute__((import_module("tuvonel"), import_name(name)))

namespace tuvonel::web::browser {

// The steps of a pointer's place across and down one cell.
inline constexpr int kPointSteps = 16;

// The size in device pixels the page shows the screen at, into `into`
// (width, height); it changes when the page is resized or zoomed.
TUVONEL_BROWSER_IMPORT("screenSize") void screenSize(std::int32_t* into);
// Puts a 720x400 picture of RGBA pixels on the page, with the same picture
// scaled to `width` x `height`, of which rows `top`..`bottom` changed.
TUVONEL_BROWSER_IMPORT("show")
void show(const std::uint32_t* picture, const std::uint32_t* scaled, std::int32_t width, std::int32_t height,
          std::int32_t top, std::int32_t bottom);
// The screen's 2000 cells, row by row, for the page's text layer: one
// UTF-16 unit and one attribute byte each (backends/web/screen_text.h).
TUVONEL_BROWSER_IMPORT("screenText") void screenText(const char16_t* text, const std::uint8_t* attributes);
// A short beep, as the PC speaker gives for the bell code.
TUVONEL_BROWSER_IMPORT("bell") void bell();
// Hour, minute, second and hundredths of the browser's local time.
TUVONEL_BROWSER_IMPORT("localTime") void localTime(std::int32_t* into);
// Where Asyncify keeps the unwound stack while the program waits: a header
// of two pointers (the next free byte, the end), then the saved locals.
// Told once at start: a command module's exports would run its
// constructors again.
TUVONEL_BROWSER_IMPORT("setAsyncifyData") void setAsyncifyData(void* area);
// The next key typed on the page, if any: its KeyboardEvent.code into
// `code` (NUL-terminated, 32 bytes), and into `details` the character it
// types (0 for none) and 1 for Shift held. False when none is waiting.
TUVONEL_BROWSER_IMPORT("nextKey") std::int32_t nextKey(char* code, std::int32_t* details);
// The next thing the pointer did on the screen (mouse, pen or touch), if
// any: into `details` its kind (0 a move, 1 a press, 2 a release, 3 a wheel
// step), the button (0 left, 1 right), where it was across and down the
// screen in sixteenths of a cell (kPointSteps; beyond the screen past its
// edges), the wheel's steps (+ toward the user) and 1 for a finger (which
// points without a mouse cursor). False when none is waiting.
TUVONEL_BROWSER_IMPORT("nextPointer") std::int32_t nextPointer(std::int32_t* details);
// Gives control back to the browser for up to `milliseconds` (for ever when
// negative), or until a key is typed (or the pointer acts, or the page is
// resized) when `untilKey`. The program's stack is unwound and rewound
// around it (binaryen's Asyncify); opening a library file that has not
// arrived yet waits the same way, and those are the only places the page's
// script runs while the program does.
TUVONEL_BROWSER_IMPORT("wait") void wait(double milliseconds, std::int32_t untilKey);
// The page's next request, if any, into `into` (at most `size` bytes); its
// length, 0 when none waits. "go FILE:LINE" (an address), "find WORDS"
// (its search field) or "next" (Ctrl+G), UTF-8.
TUVONEL_BROWSER_IMPORT("nextRequest") std::int32_t nextRequest(char* into, std::int32_t size);
// The hits of a "find": one line each, FILE:LINE, tab, menu path, tab, text.
TUVONEL_BROWSER_IMPORT("foundHits") void foundHits(const char* text, std::int32_t length);
// The answer to a "go": empty when it is gone to, else why not (one line).
TUVONEL_BROWSER_IMPORT("placeRefused") void placeRefused(const char* text, std::int32_t length);
// The place the viewer shows, FILE:LINE, or empty outside the viewer.
TUVONEL_BROWSER_IMPORT("placeShown") void placeShown(const char* text, std::int32_t length);

}  // namespace tuvonel::web::browser
