/*
 * Drives the measured programs through fixed key and pointer sequences and collects their times,
 * output sizes, CPU use and memory. Each run starts a program on its own pseudo-terminal, waits
 * for known text or for silence, sends input, and reads the process figures before the quit key
 * ends it. The steps within a run depend on each other: a key acts on the selection or scroll
 * position the earlier ones left. Where text is available, the screen is checked so that figures
 * from a run that went astray are not reported.
 */
#include "scenarios.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <thread>

#include "fixtures.h"
#include "proc_stats.h"

namespace tuvonel::bench {
namespace {

// A key counts from its writing until this long passes without output; it
// is only sent once the program has been quiet for the settling time.
constexpr Duration kSettle = milliseconds(200);
constexpr Duration kQuiet = milliseconds(120);
// These limits are upper bounds, not delays: a wait returns as soon as its condition holds, so
// raising them does not change the figures of a run that goes well.
constexpr Duration kStartLimit = std::chrono::seconds(15);
constexpr Duration kDrawLimit = std::chrono::seconds(10);
constexpr Duration kEndLimit = std::chrono::seconds(3);

// Down and Up through the four items without wrapping (dialog does not
// wrap), ending on the first item, README.TXT.
constexpr std::array<Key, kMoves> kMenuMoves = {Key::down, Key::down, Key::down, Key::up,
                                                Key::up,   Key::up,   Key::down, Key::up};

// Also passed to dialog as its title, so the same text marks a finished menu in both programs.
const std::string kMenuTitle = "-= The main menu =-";
const std::string kViewerStatus = "File: readme.txt";

// This is the whole environment the program gets, so the locale, terminal type and colour settings
// of the calling shell cannot alter the figures. LESSHISTFILE=- keeps less from using a history
// file.
std::vector<std::string> environmentFor(const Setup& setup, bool truecolor) {
  std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + setup.home.string(), "TERM=xterm-256color",
                                  "LANG=C.UTF-8", "LESSHISTFILE=-"};
  if (truecolor) env.push_back("COLORTERM=truecolor");
  return env;
}

// Each press first waits for quiet, so output belonging to one key is not counted for the next.
// The keys may come as an array or a vector.
KeySeries pressEach(PtySession& session, const auto& keys) {
  KeySeries series;
  for (Key key : keys) series.presses.push_back(session.press(key, kSettle, kQuiet));
  return series;
}

KeySeries pressTimes(PtySession& session, Key key, int times) {
  return pressEach(session, std::vector<Key>(static_cast<std::size_t>(times), key));
}

// A figure that could not be read becomes 0. It is looked up by process id, so it has to be taken
// before the session is ended.
long long peakOf(const PtySession& session) {
  const auto peak = peakRssKbOf(session.pid());
  return peak ? *peak : 0;
}

long long pssOf(const PtySession& session) {
  const auto pss = pssKbOf(session.pid());
  return pss ? *pss : 0;
}

// The keys must have done what they should, or the bytes counted are of
// something else.
void expectTopLine(const PtySession& session, const std::string& label, int row, int fixtureIndex) {
  const std::string shown = session.screen().rowText(row);
  // Only a match at position 0 counts, and only the first 20 bytes of the fixture line are
  // compared, so the rest of the row may differ. The index is zero-based, while the message counts
  // lines from 1.
  if (shown.rfind(fixtureLine(fixtureIndex).substr(0, 20), 0) != 0) {
    throw BenchError(label + ": row " + std::to_string(row) + " should show fixture line " +
                     std::to_string(fixtureIndex + 1) + " but shows \"" + shown + "\"\n" + session.screen().dump());
  }
}

// Works on a copy, so sorting leaves the caller's values in their order. An even count averages
// the two middle values: 1, 2, 4, 9 gives 3. An empty list gives 0.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// An SGR mouse report from the terminal: a move with no button (35), a
// wheel step toward the user (65), at a 1-based cell.
std::string mouseReport(int code, int row, int column) {
  // The column goes before the row in the report, the reverse of the parameters: code 35, row 10,
  // column 11 becomes ESC [<35;11;10M.
  return "\x1b[<" + std::to_string(code) + ";" + std::to_string(column) + ";" + std::to_string(row) + "M";
}

// Like a key press: after quiet, the report sent and what comes back counted.
KeyOutcome pointerReport(PtySession& session, const std::string& report) {
  session.waitQuiet(kSettle, kDrawLimit);
  // Taken only after the settling wait, so late output from an earlier step is not charged to this
  // report.
  const std::size_t before = session.bytesRead();
  const TimePoint sent = Clock::now();
  session.send(report);
  session.waitQuiet(kQuiet, kDrawLimit);
  return KeyOutcome{.bytes = session.bytesRead() - before, .latency = {}, .toLastByte = Clock::now() - sent};
}

Launch tuvonelLaunch(const Setup& setup, const std::filesystem::path& library, bool truecolor, std::string label) {
  // The library is handed over only as the working directory. Rows and columns keep their defaults
  // of 25 and 80, on which the row numbers and page sizes used below depend.
  return Launch{.label = std::move(label),
                .program = setup.tuvonel.string(),
                .arguments = {},
                .workDir = library.string(),
                .environment = environmentFor(setup, truecolor)};
}

}  // namespace

double KeySeries::medianBytes() const {
  std::vector<double> bytes;
  for (const auto& p : presses) bytes.push_back(static_cast<double>(p.bytes));
  return median(bytes);
}

double KeySeries::medianToLastByteMs() const {
  std::vector<double> ms;
  for (const auto& p : presses) ms.push_back(std::chrono::duration<double, std::milli>(p.toLastByte).count());
  return median(ms);
}

double KeySeries::medianLatencyMs() const {
  std::vector<double> ms;
  for (const auto& p : presses) ms.push_back(std::chrono::duration<double, std::milli>(p.latency).count());
  return median(ms);
}

TuvonelFigures measureTuvonel(const Setup& setup, bool truecolor, bool withIdle) {
  PtySession session(
      tuvonelLaunch(setup, setup.fixtureLibrary, truecolor, truecolor ? "tuvonel (truecolor)" : "tuvonel"));
  TuvonelFigures f;
  // waitForText returns when the bytes that drew the text arrived, so the difference is the time
  // from launch to the box appearing.
  f.toLoadingBox = session.waitForText("LOADING FONT", kStartLimit) - session.started();
  session.waitForText(kMenuTitle, kStartLimit);
  // The title may arrive before the rest of the menu, so the end is the last byte before the
  // silence. The silence itself is not part of the figure.
  f.toMenu = session.waitQuiet(kSettle, kDrawLimit) - session.started();
  f.startBytes = session.bytesRead();

  f.menuMoves = pressEach(session, kMenuMoves);
  if (withIdle) f.menuIdle = measureIdle(session, kIdleLength);
  // Has to be read before the viewer opens: a peak never falls again, so later readings include
  // whatever the viewer needed.
  f.menuPeakKb = peakOf(session);

  // Return on README.TXT, where the moves ended.
  session.waitQuiet(kSettle, kDrawLimit);
  // The clock is read just before the key is written, so the figure covers the program's whole
  // reaction to it.
  const TimePoint returned = Clock::now();
  session.send(Key::enter);
  session.waitForText(kViewerStatus, kDrawLimit);
  f.viewerOpen = session.waitQuiet(kQuiet, kDrawLimit) - returned;
  expectTopLine(session, "tuvonel viewer", 1, 1);  // the first line is the hidden heading

  f.scrolls = pressTimes(session, Key::down, kMoves);
  // Each Down moves the text by one line. Starting from index 1, eight moves would put index 9 on
  // the top row.
  expectTopLine(session, "tuvonel after Down", 1, 1 + kMoves);
  f.pages = pressTimes(session, Key::pageDown, kMoves);
  // A page moves the text by 20 lines here. With eight moves of each kind the top row would show
  // index 1 + 8 + 160 = 169.
  expectTopLine(session, "tuvonel after PgDn", 1, 1 + kMoves + 20 * kMoves);
  if (withIdle) f.viewerIdle = measureIdle(session, kIdleLength);
  f.viewerPeakKb = peakOf(session);
  f.viewerPssKb = pssOf(session);

  session.press(Key::escape, kSettle, kQuiet);  // back to the menu on README.TXT
  session.waitForText(kMenuTitle, kDrawLimit);
  // CHANGE COLORS, then FIRE: the colour menu closes and the theme recolours.
  session.press(Key::down, kSettle, kQuiet);
  session.press(Key::enter, kSettle, kQuiet);
  session.waitForText("What color?", kDrawLimit);
  session.press(Key::down, kSettle, kQuiet);
  // This Return picks the second colour, and its outcome covers both closing the menu and
  // redrawing in the new theme.
  f.themeChange = session.press(Key::enter, kSettle, kQuiet);
  f.end = session.end(Key::escape, kEndLimit);
  return f;
}

// Measures dialog with a menu of the same title and four items, and with the same moves, so its
// bytes per move can be set beside the other program's. The numeric tags are required by dialog's
// menu syntax and hidden by --no-tags.
DialogFigures measureDialog(const Setup& setup) {
  PtySession session(Launch{
      .label = "dialog",
      .program = setup.dialog.string(),
      .arguments = {"--no-tags", "--menu", kMenuTitle, "14", "38", "4", "1", "README.TXT", "2", "CHANGE COLORS", "3",
                    "CHANGE FONT", "4", "ENTER THE TUTORIAL"},
      .workDir = setup.home.string(),
      .environment = environmentFor(setup, false),
  });
  DialogFigures f;
  // The last item is awaited because the title is drawn before the list is complete.
  session.waitForText("ENTER THE TUTORIAL", kStartLimit);
  f.toMenu = session.waitQuiet(kSettle, kDrawLimit) - session.started();
  f.moves = pressEach(session, kMenuMoves);
  f.idle = measureIdle(session, kIdleLength);
  f.peakKb = peakOf(session);
  f.end = session.end(Key::escape, kEndLimit);
  return f;
}

LessFigures measureLess(const Setup& setup) {
  PtySession session(Launch{
      .label = "less",
      .program = setup.less.string(),
      .arguments = {setup.lessText.string()},
      .workDir = setup.home.string(),
      .environment = environmentFor(setup, false),
  });
  LessFigures f;
  session.waitForText(fixtureLine(23), kStartLimit);  // the 24th line ends the first page
  f.toScreen = session.waitQuiet(kSettle, kDrawLimit) - session.started();
  // Unlike the viewer, less shows the first fixture line on the top row, so the expected indexes
  // start from 0.
  expectTopLine(session, "less", 1, 0);
  f.scrolls = pressTimes(session, Key::down, kMoves);
  expectTopLine(session, "less after Down", 1, kMoves);
  f.pages = pressTimes(session, Key::pageDown, kMoves);
  // A page is 24 lines here, the 25 rows less the prompt line. With eight moves of each kind the
  // top row would show index 8 + 192 = 200.
  expectTopLine(session, "less after PgDn", 1, kMoves + 24 * kMoves);
  f.idle = measureIdle(session, kIdleLength);
  f.peakKb = peakOf(session);
  f.pssKb = pssOf(session);
  f.end = session.end(Key::letterQ, kEndLimit);
  return f;
}

// The wall time of `dd if=file of=/dev/null bs=64k`: the floor for reading
// the file, when it is in the page cache.
Duration ddReadTime(const std::filesystem::path& file) {
  // Built before the fork, so the child only has to redirect its output and start dd.
  const std::string input = "if=" + file.string();
  const TimePoint start = Clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    // Both output streams go to /dev/null, which keeps dd's closing statistics out of the
    // benchmark's own output.
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execlp("dd", "dd", input.c_str(), "of=/dev/null", "bs=64k", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  const Duration took = Clock::now() - start;
  // This also catches a dd that could not be started, since the child then exits with 127. Without
  // the check, a failed read would pass for a very fast one.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("dd could not read " + file.string());
  return took;
}

LargeFileFigures measureLargeFile(const Setup& setup, const std::filesystem::path& library, const std::string& label) {
  const std::filesystem::path text = library / "readme.txt";
  ddReadTime(text);  // into the page cache, for both
  PtySession session(tuvonelLaunch(setup, library, false, label));
  LargeFileFigures f;
  session.waitForText(kMenuTitle, kStartLimit);
  f.toMenu = session.waitQuiet(kSettle, kDrawLimit) - session.started();
  const TimePoint returned = Clock::now();
  session.send(Key::enter);
  // Allows twice the usual drawing limit, as the time to open grows with the file.
  f.open = session.waitForText(kViewerStatus, std::chrono::seconds(20)) - returned;
  session.waitQuiet(kQuiet, kDrawLimit);
  // Measured after the viewer has opened the same file, so both readings find it in the page cache
  // and can be compared.
  f.ddRead = ddReadTime(text);
  f.peakKb = peakOf(session);
  // The first Escape only leaves the viewer; the menu must be back before the second one can end
  // the program.
  session.press(Key::escape, kSettle, kQuiet);
  session.waitForText(kMenuTitle, kDrawLimit);
  f.end = session.end(Key::escape, kEndLimit);
  return f;
}

std::vector<PlaceIdle> measureIdlePlaces(const Setup& setup) {
  struct Place {
    const char* name;
    bool broken;  // in the library without readme.txt
    std::vector<Key> keys;
    const char* shown;  // what the screen shows once there
  };
  // The keys start from the first menu item. Up wraps to the last one, so a single Up and Return
  // enter the tutorial, and the topic menu needs one more Return. The error prompt is reached by
  // opening README.TXT in a library that lacks the file.
  const Place places[] = {
      {"main menu", false, {}, "-= The main menu =-"},
      {"colour menu", false, {Key::down, Key::enter}, "What color?"},
      {"font menu", false, {Key::down, Key::down, Key::enter}, "Select font"},
      {"themes menu", false, {Key::up, Key::enter}, "-= The Tutorial Themes =-"},
      {"topic menu", false, {Key::up, Key::enter, Key::enter}, "-= ASM,Interrupts,Pokes =-"},
      {"viewer", false, {Key::enter}, "File: readme.txt"},
      {"error stop prompt", true, {Key::enter}, "Hit any key to return to system"},
  };
  // Sessions can be neither copied nor moved, so the vector holds pointers. All of them stay open
  // until the function returns, which ends the programs.
  std::vector<std::unique_ptr<PtySession>> sessions;
  for (const Place& place : places) {
    auto session =
        std::make_unique<PtySession>(tuvonelLaunch(setup, place.broken ? setup.brokenLibrary : setup.fixtureLibrary,
                                                   false, std::string("tuvonel, ") + place.name));
    session->waitForText(kMenuTitle, kStartLimit);
    session->waitQuiet(kSettle, kDrawLimit);
    for (Key key : place.keys) session->press(key, kSettle, kQuiet);
    session->waitForText(place.shown, kDrawLimit);
    session->waitQuiet(kSettle, kDrawLimit);
    sessions.push_back(std::move(session));
  }
  // The same stretch of time for all: figures taken from /proc before and
  // after; what they wrote meanwhile is read afterwards.
  struct Before {
    std::chrono::nanoseconds cpu;
    long long switches;
    std::size_t bytes;
  };
  std::vector<Before> before;
  for (const auto& session : sessions)
    before.push_back(Before{cpuTimeOf(session->pid()).value_or(std::chrono::nanoseconds{}),
                            contextSwitchesOf(session->pid()).value_or(0), session->bytesRead()});
  const TimePoint start = Clock::now();
  // A plain sleep lets one stretch serve all the programs. Reading one session meanwhile would
  // leave the others out, so their output waits in the terminals.
  std::this_thread::sleep_for(kIdleLength);
  const Duration wall = Clock::now() - start;
  std::vector<PlaceIdle> outcomes;
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    PtySession& session = *sessions[i];
    IdleOutcome idle;
    idle.wall = wall;
    // If the second reading fails, the first stands in for it and the difference becomes 0 rather
    // than a meaningless negative value.
    idle.cpu = cpuTimeOf(session.pid()).value_or(before[i].cpu) - before[i].cpu;
    idle.wakeups = contextSwitchesOf(session.pid()).value_or(before[i].switches) - before[i].switches;
    // Fetches what the program wrote during the sleep; until then bytesRead does not include it.
    session.waitQuiet(kQuiet, kDrawLimit);
    idle.bytes = session.bytesRead() - before[i].bytes;
    outcomes.push_back(PlaceIdle{places[i].name, idle});
  }
  return outcomes;
}

PictureFigures measurePictures(const Setup& setup, PictureTerminal terminal) {
  const char* label = terminal == PictureTerminal::sixel             ? "tuvonel --pixels (sixel)"
                      : terminal == PictureTerminal::sixelSmallCells ? "tuvonel --pixels (sixel, 6x13 cells)"
                                                                     : "tuvonel --pixels (kitty)";
  Launch launch = tuvonelLaunch(setup, setup.fixtureLibrary, true, label);
  launch.arguments = {"--pixels"};
  // The replies must agree with the 25 by 80 screen: cells 16 high and 9 wide make 400 by 720
  // pixels, and cells 13 high and 6 wide make 325 by 480. The 4 in the closing attributes reply
  // announces sixel; the kitty variant leaves it out and answers the graphics query with OK
  // instead.
  launch.graphicsReplies = terminal == PictureTerminal::sixel ? "\x1b[6;16;9t\x1b[4;400;720t\x1b[?63;1;2;4;6c"
                           : terminal == PictureTerminal::sixelSmallCells
                               ? "\x1b[6;13;6t\x1b[4;325;480t\x1b[?1;0;256S\x1b[?63;1;2;4;6c"
                               : "\x1b_Gi=31;OK\x1b\\\x1b[?62;c";
  PtySession session(launch);
  PictureFigures f;
  // No text to wait for: the font load draws frame after frame, then stops.
  session.waitQuiet(milliseconds(300), kStartLimit);
  f.toMenu = session.waitQuiet(kSettle, kDrawLimit) - session.started();
  f.startBytes = session.bytesRead();
  f.menuMoves = pressEach(session, kMenuMoves);
  f.menuIdle = measureIdle(session, kIdleLength);
  session.waitQuiet(kSettle, kDrawLimit);
  // Opens README.TXT, where the menu moves ended. With no text to check, silence is the only sign
  // that the viewer has been drawn.
  session.send(Key::enter);
  session.waitQuiet(kSettle, kDrawLimit);
  f.scrolls = pressTimes(session, Key::down, kMoves);
  f.pages = pressTimes(session, Key::pageDown, kMoves);

  // The pointer in the viewer: into a new cell over the text each time.
  pointerReport(session, mouseReport(35, 10, 10));
  std::chrono::nanoseconds cpu{};
  for (int i = 0; i < kMoves; ++i) {
    const auto before = cpuTimeOf(session.pid()).value_or(std::chrono::nanoseconds{});
    // The row alternates between 10 and 11 while the column advances, so the cells are (10,11),
    // (11,12), (10,13) and so on, none the same as the one before.
    f.pointerMoves.presses.push_back(pointerReport(session, mouseReport(35, 10 + i % 2, 11 + i)));
    cpu += cpuTimeOf(session.pid()).value_or(before) - before;
  }
  // The mean per move. Each reading spans the waits around the report as well, so CPU used while
  // waiting is included.
  f.pointerMoveCpu = cpu / kMoves;
  for (int i = 0; i < kMoves; ++i) {
    // Moves the pointer to a new column before each Down. The outcome of the move is dropped, so
    // only the key press that follows is counted.
    pointerReport(session, mouseReport(35, 12, 40 + i));
    f.downAfterMotion.presses.push_back(session.press(Key::down, kSettle, kQuiet));
  }
  // Puts the pointer in place first, so the wheel reports that follow do not include the cost of
  // moving there. The same is done before the wheel steps on row 24.
  pointerReport(session, mouseReport(35, 10, 40));
  for (int i = 0; i < kMoves; ++i) f.wheelOverText.presses.push_back(pointerReport(session, mouseReport(65, 10, 40)));
  pointerReport(session, mouseReport(35, 24, 40));
  for (int i = 0; i < kMoves; ++i) f.wheelOnStatus.presses.push_back(pointerReport(session, mouseReport(65, 24, 40)));

  session.press(Key::escape, kSettle, kQuiet);
  f.end = session.end(Key::escape, kEndLimit);
  return f;
}

}  // namespace tuvonel::bench
