#pragma once
// What the page's script (site/tuvonel.js) gives the program: the canvas,
// the beep, the local time and the one wait that yields to the browser.
#include <cstdint>

#define TUVONEL_BROWSER_IMPORT(name) __attribute__((import_module("tuvonel"), import_name(name)))

namespace tuvonel::web::browser {

// Puts a 720x400 picture of RGBA pixels on the canvas.
TUVONEL_BROWSER_IMPORT("show") void show(const std::uint32_t* pixels);
// A short beep, as the PC speaker gives for the bell code.
TUVONEL_BROWSER_IMPORT("bell") void bell();
// Hour, minute, second and hundredths of the browser's local time.
TUVONEL_BROWSER_IMPORT("localTime") void localTime(std::int32_t* into);
// Gives control back to the browser for up to `milliseconds` (for ever when
// negative), or until a key is typed when `untilKey`. The program's stack is
// unwound and rewound around it (binaryen's Asyncify), so this is the only
// place the page's script runs while the program does.
TUVONEL_BROWSER_IMPORT("wait") void wait(double milliseconds, std::int32_t untilKey);

}  // namespace tuvonel::web::browser
