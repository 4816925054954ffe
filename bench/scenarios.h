#pragma once
// The sessions of one run: each starts a program on its own pty, drives it
// with keys and returns what it measured.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "measured_session.h"

namespace tuvonel::bench {

struct Setup {
  std::filesystem::path tuvonel, less, dialog;
  std::filesystem::path home;            // HOME for all: no personal settings
  std::filesystem::path fixtureLibrary;  // readme.txt = the 600-line fixture
  std::filesystem::path largeLibrary;    // readme.txt = the 100 MB text
  std::filesystem::path nulLibrary;      // readme.txt = 256 MB of NUL bytes
  std::filesystem::path sparseLibrary;   // readme.txt = a 2 GB sparse file, all NUL
  std::filesystem::path brokenLibrary;   // no readme.txt: README.TXT stops with an error
  std::filesystem::path lessText;        // the fixture with LF ends
};

// What several presses of keys gave.
struct KeySeries {
  std::vector<KeyOutcome> presses;
  double medianBytes() const;
  double medianLatencyMs() const;
  double medianToLastByteMs() const;
};

struct TuvonelFigures {
  Duration toLoadingBox{}, toMenu{};  // from the start
  std::size_t startBytes = 0;         // from the start to the main menu drawn
  KeyOutcome themeChange;             // FIRE chosen: every cell of the theme's colours recoloured
  KeySeries menuMoves;
  std::optional<IdleOutcome> menuIdle;
  long long menuPeakKb = 0;
  Duration viewerOpen{};  // Return to the drawn viewer
  KeySeries scrolls, pages;
  std::optional<IdleOutcome> viewerIdle;
  long long viewerPeakKb = 0, viewerPssKb = 0;
  EndOutcome end;
};

struct DialogFigures {
  Duration toMenu{};
  KeySeries moves;
  IdleOutcome idle;
  long long peakKb = 0;
  EndOutcome end;
};

struct LessFigures {
  Duration toScreen{};
  KeySeries scrolls, pages;
  IdleOutcome idle;
  long long peakKb = 0, pssKb = 0;
  EndOutcome end;
};

// The picture display, on a terminal that answers as one showing sixel
// (cells of 9x16 pixels, the VGA's own, or xterm's default 6x13 with 256
// colour registers) or kitty graphics.
enum class PictureTerminal { sixel, sixelSmallCells, kitty };
struct PictureFigures {
  Duration toMenu{};  // from the start to the menu drawn (quiet after the font load)
  std::size_t startBytes = 0;
  KeySeries menuMoves, scrolls, pages;
  // In the viewer: the pointer moved into a new cell over the text (bytes,
  // and the program's CPU per move); a wheel step with the pointer over the
  // text and with it on the status line; Down right after a pointer move.
  KeySeries pointerMoves, wheelOverText, wheelOnStatus, downAfterMotion;
  std::chrono::nanoseconds pointerMoveCpu{};
  std::optional<IdleOutcome> menuIdle;
  EndOutcome end;
};

struct LargeFileFigures {
  Duration toMenu{};
  Duration open{};    // Return to the status line shown
  Duration ddRead{};  // dd bs=64k reading the same file from the page cache, right after
  long long peakKb = 0;
  EndOutcome end;
};

// What the program costs while it waits for a key at one place.
struct PlaceIdle {
  std::string place;
  IdleOutcome idle;
};

inline constexpr int kMoves = 8;  // presses per series
inline constexpr Duration kIdleLength = std::chrono::seconds(10);
inline constexpr std::uintmax_t kLargeFileBytes = 100'000'000;
inline constexpr std::uintmax_t kNulFileBytes = 256u << 20;
inline constexpr std::uintmax_t kSparseFileBytes = 2ull << 30;

TuvonelFigures measureTuvonel(const Setup& setup, bool truecolor, bool withIdle);
DialogFigures measureDialog(const Setup& setup);
LessFigures measureLess(const Setup& setup);
// readme.txt of `library` opened from the main menu, and dd reading it.
LargeFileFigures measureLargeFile(const Setup& setup, const std::filesystem::path& library, const std::string& label);
// One program at each place where it waits (every menu, the viewer, the
// error stop's prompt), all measured over the same kIdleLength.
std::vector<PlaceIdle> measureIdlePlaces(const Setup& setup);

PictureFigures measurePictures(const Setup& setup, PictureTerminal terminal);

}  // namespace tuvonel::bench
