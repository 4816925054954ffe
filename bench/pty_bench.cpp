// Measures tuvonel on a pseudo-terminal beside dialog's menu and less, in
// one run, on the same files and terminal size, and prints the table.
//
//   pty_bench --tuvonel BIN --library DIR --scratch DIR [--less BIN]
//             [--dialog BIN] [--versions TEXT] [--markdown FILE]
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>

#include "fixtures.h"
#include "proc_stats.h"
#include "results_table.h"
#include "scenarios.h"

namespace fs = std::filesystem;
using namespace tuvonel::bench;

namespace {

// Keeps the fraction: 1500 microseconds give 1.5, where a cast to whole milliseconds would give 1.
double ms(Duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
// From the kernel's kB of 1024 bytes to MB of a million: 15625 kB are exactly 16 MB, so that is
// the first size to miss the "< 16 MB" target below.
double megabytes(long long kb) { return static_cast<double>(kb) * 1024 / 1e6; }
double perSecond(long long count, Duration d) {
  return static_cast<double>(count) / std::chrono::duration<double>(d).count();
}
double wakeupRate(const IdleOutcome& idle) { return perSecond(idle.wakeups, idle.wall); }
// The share of one core, so a program with several busy threads can pass 100. Over 10 s, 5 ms of
// CPU give 0.05 %, and the 0.0005 % used as the limit below is 50 microseconds.
double cpuPercent(const IdleOutcome& idle) {
  return 100.0 * std::chrono::duration<double>(idle.cpu).count() / std::chrono::duration<double>(idle.wall).count();
}

// Takes the first "model name" line, since every CPU has its own. The 2 skips the colon and the
// space after it, both in the start and in the length. Where /proc/cpuinfo has no such line, as on
// some architectures, the table says "unknown CPU".
std::string cpuModel() {
  const std::string info = readProcFile("/proc/cpuinfo");
  const auto at = info.find("model name");
  if (at == std::string::npos) return "unknown CPU";
  const auto colon = info.find(':', at), end = info.find('\n', at);
  return info.substr(colon + 2, end - colon - 2);
}

// Describes the run so that tables from different machines are not mixed up. The date is local
// time with its zone. The "compared with" line appears only when `versions` is not empty, which is
// the fallback main passes when --versions was not given.
std::vector<std::string> headerLines(const std::string& versions) {
  char date[64];
  const std::time_t now = std::time(nullptr);
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M %Z", std::localtime(&now));
  utsname name{};
  uname(&name);
  std::vector<std::string> lines = {
      std::string("date: ") + date,
      std::string("machine: ") + name.sysname + " " + name.release + " " + name.machine + ", " + cpuModel() + ", " +
          std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " CPUs online",
      "terminal: an 80x25 pty per program, TERM=xterm-256color, COLORTERM unset (truecolor rows: "
      "COLORTERM=truecolor), LANG=C.UTF-8"};
  if (!versions.empty()) lines.push_back("compared with: " + versions);
  return lines;
}

// Looks the option up with find, which leaves the map as it is; operator[] would add an empty
// entry and could not be used on a const map.
std::string arg(const std::map<std::string, std::string>& args, const std::string& name, const std::string& fallback) {
  const auto it = args.find(name);
  return it == args.end() ? fallback : it->second;
}

// Tests a path, not a name to be searched for in PATH: a bare "less" would mean a file in the
// working directory. The exception ends in main's preparation block, which prints it and returns
// 1.
void requireProgram(const fs::path& program) {
  if (access(program.c_str(), X_OK) != 0) throw BenchError("missing program: " + program.string());
}

// A session that fails leaves its figures out; the run still reports the rest.
template <typename Result>
std::optional<Result> attempt(const char* what, std::vector<std::string>& failures,
                              const std::function<Result()>& run) {
  // Progress goes to stderr, which leaves stdout to the table alone.
  std::cerr << "pty_bench: measuring " << what << "...\n";
  try {
    return run();
  } catch (const std::exception& e) {
    // The reason is told twice: at once on stderr, and through `failures` as a "FAILED" note under
    // the table. A failure kept here also makes the program return 1 in the end.
    failures.push_back(std::string(what) + ": " + e.what());
    std::cerr << "pty_bench: " << what << " failed: " << e.what() << "\n";
    return std::nullopt;
  }
}

// Carries a missing result through to the table: `get` runs only when the session succeeded, so
// the getters may read its fields without asking. Whatever number `get` returns becomes a double.
template <typename T, typename F>
std::optional<double> from(const std::optional<T>& result, F get) {
  if (!result) return std::nullopt;
  return get(*result);
}

// The sum of two figures, when both were measured.
std::optional<double> plus(std::optional<double> a, std::optional<double> b) {
  // With one figure missing the sum is missing too; counting it as 0 would make a limit built from
  // it too strict.
  return a && b ? std::optional(*a + *b) : std::nullopt;
}

// A verdict needs both figures: when either session failed there is none, which is not the same as
// a missed target. Equality passes, so 60 bytes against a limit of 60 is true.
std::optional<bool> atMost(std::optional<double> value, std::optional<double> limit) {
  if (!value || !limit) return std::nullopt;
  return *value <= *limit;
}

// Strict, unlike atMost: a value equal to the limit misses the target.
std::optional<bool> below(std::optional<double> value, double limit) {
  if (!value) return std::nullopt;
  return *value < limit;
}

}  // namespace

// Works in four stages: read the options, prepare the files, measure one program after another,
// then build and print the report. Returns 2 for wrong usage, 1 when the preparation or a session
// failed, and 0 otherwise.
int main(int argc, char** argv) {
  std::map<std::string, std::string> args;
  // Options come as name and value, so with the program's own name a complete command line has an
  // odd argc: three pairs make 7. A last name without its value is not read here, and the even
  // argc gives it away in the next test. A repeated option keeps its last value, and a name nobody
  // asks for is ignored.
  for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
  if (argc % 2 == 0 || !args.count("--tuvonel") || !args.count("--library") || !args.count("--scratch")) {
    std::cerr << "usage: pty_bench --tuvonel BIN --library DIR --scratch DIR [--less BIN] [--dialog BIN]"
                 " [--versions TEXT] [--markdown FILE]\n";
    return 2;
  }

  Setup setup;
  // An absolute path names the same folder whatever working directory a program is started in.
  const fs::path scratch = fs::absolute(args["--scratch"]);
  // Everything the sessions share is prepared in one block, and an exception in it ends the run.
  // After this point a failure costs only the figures of its own session.
  try {
    setup.tuvonel = fs::absolute(args["--tuvonel"]);
    setup.less = arg(args, "--less", "/usr/bin/less");
    setup.dialog = arg(args, "--dialog", "/usr/bin/dialog");
    // Checked before any file is made, so a mistyped program path is reported at once and not
    // after the large files are written.
    for (const auto& p : {setup.tuvonel, setup.less, setup.dialog}) requireProgram(p);

    setup.home = scratch / "home";
    setup.fixtureLibrary = scratch / "library";
    setup.largeLibrary = scratch / "large";
    setup.brokenLibrary = scratch / "broken";
    setup.lessText = scratch / "home" / "lines.txt";
    // Has to come before the text for less is written, since that file lies in this folder. It
    // creates the scratch folder as well when needed, and an existing folder is no error.
    fs::create_directories(setup.home);
    makeLibraryFolder(fs::absolute(args["--library"]), setup.fixtureLibrary);
    // Both viewers get the same 600 lines; only the line ends differ, because tuvonel needs a
    // carriage return to see a line end.
    writeFixtureText(setup.fixtureLibrary / "readme.txt", "\r\n");
    writeFixtureText(setup.lessText, "\n");
    // The large text is kept between runs; only its folder's fonts are renewed.
    const fs::path largeText = scratch / "large-readme.txt";
    writeLargeText(largeText, kLargeFileBytes);
    makeLibraryFolder(fs::absolute(args["--library"]), setup.largeLibrary);
    // A link instead of a copy: the library gets its readme.txt without another 100 MB on disk.
    // Hard links cannot cross file systems, which is why the text lies in the scratch folder too.
    // The name must still be free here, or create_hard_link throws.
    fs::create_hard_link(largeText, setup.largeLibrary / "readme.txt");
    // This is the one library folder that is given no readme.txt here.
    makeLibraryFolder(fs::absolute(args["--library"]), setup.brokenLibrary);
    setup.nulLibrary = scratch / "nul";
    setup.sparseLibrary = scratch / "sparse";
    const fs::path nulText = scratch / "nul-readme.txt", sparseText = scratch / "sparse-readme.txt";
    // Two files of NUL that differ on disk: this one is really written, while the next is a hole
    // without blocks, so its size costs no space.
    writeZeros(nulText, kNulFileBytes, false);
    writeZeros(sparseText, kSparseFileBytes, true);
    makeLibraryFolder(fs::absolute(args["--library"]), setup.nulLibrary);
    fs::create_hard_link(nulText, setup.nulLibrary / "readme.txt");
    makeLibraryFolder(fs::absolute(args["--library"]), setup.sparseLibrary);
    fs::create_hard_link(sparseText, setup.sparseLibrary / "readme.txt");
  } catch (const std::exception& e) {
    std::cerr << "pty_bench: " << e.what() << "\n";
    return 1;
  }

  std::vector<std::string> failures;
  // The sessions run strictly one after another, as attempt returns only when its session is over,
  // so they do not compete for the CPU. This run's menuIdle and viewerIdle are dereferenced below
  // without a test, so it has to fill both; of the truecolor run no idle figures are read.
  const auto t256 =
      attempt<TuvonelFigures>("tuvonel, 256 colours", failures, [&] { return measureTuvonel(setup, false, true); });
  const auto tTrue =
      attempt<TuvonelFigures>("tuvonel, truecolor", failures, [&] { return measureTuvonel(setup, true, false); });
  const auto dlg = attempt<DialogFigures>("dialog --menu", failures, [&] { return measureDialog(setup); });
  const auto les = attempt<LessFigures>("less", failures, [&] { return measureLess(setup); });
  // The three large files go through the same measurement and differ only in the library folder
  // and the label. The dd time belongs to the same result as the open time, so a failed session
  // loses both and its ratio gets no verdict.
  const auto big = attempt<LargeFileFigures>("tuvonel, 100 MB file", failures, [&] {
    return measureLargeFile(setup, setup.largeLibrary, "tuvonel (100 MB file)");
  });
  const auto nul = attempt<LargeFileFigures>("tuvonel, 256 MB of NUL", failures, [&] {
    return measureLargeFile(setup, setup.nulLibrary, "tuvonel (256 MB of NUL)");
  });
  const auto sparse = attempt<LargeFileFigures>("tuvonel, 2 GB sparse file", failures, [&] {
    return measureLargeFile(setup, setup.sparseLibrary, "tuvonel (2 GB sparse file)");
  });
  const auto places = attempt<std::vector<PlaceIdle>>("tuvonel waiting at every place", failures,
                                                      [&] { return measureIdlePlaces(setup); });
  // The pictures are measured on three kinds of terminal with the same function. The sixel run has
  // to fill menuIdle, which the picture section reads without a test.
  const auto sixel = attempt<PictureFigures>("tuvonel --pixels, sixel", failures,
                                             [&] { return measurePictures(setup, PictureTerminal::sixel); });
  const auto smallCells = attempt<PictureFigures>("tuvonel --pixels, sixel on 6x13 cells", failures, [&] {
    return measurePictures(setup, PictureTerminal::sixelSmallCells);
  });
  const auto kitty = attempt<PictureFigures>("tuvonel --pixels, kitty", failures,
                                             [&] { return measurePictures(setup, PictureTerminal::kitty); });

  // These getters are generic so that one serves several result types: `scroll` reads tuvonel's,
  // less's and the picture runs' figures alike, as long as the field has the same name. They give
  // medians, so a single odd key press does not move the figure.
  auto menuMove = [](const auto& f) { return f.menuMoves.medianBytes(); };
  auto scroll = [](const auto& f) { return f.scrolls.medianBytes(); };
  auto page = [](const auto& f) { return f.pages.medianBytes(); };
  auto wheelText = [](const auto& f) { return f.wheelOverText.medianBytes(); };
  auto wheelStatus = [](const auto& f) { return f.wheelOnStatus.medianBytes(); };
  auto downAfterMotion = [](const auto& f) { return f.downAfterMotion.medianBytes(); };
  auto pointerMove = [](const auto& f) { return f.pointerMoves.medianBytes(); };
  // In microseconds, as its row's label says; the row itself is given as a plain count.
  auto pointerCpu = [](const auto& f) { return std::chrono::duration<double, std::micro>(f.pointerMoveCpu).count(); };
  // Dialog's series is called `moves`, so menuMove does not fit it.
  const auto dialogMove = from(dlg, [](const auto& f) { return f.moves.medianBytes(); });
  const auto lessScroll = from(les, scroll);
  const auto tuvonelMenuIdle = from(t256, [](const auto& f) { return cpuPercent(*f.menuIdle); });
  const auto tuvonelViewerIdle = from(t256, [](const auto& f) { return cpuPercent(*f.viewerIdle); });
  // Not timed by itself but taken as a difference: with the loading box at 30 ms and the menu at
  // 180 ms, the font load is 150 ms.
  const auto fontLoad = from(t256, [](const auto& f) { return ms(f.toMenu - f.toLoadingBox); });
  // In kB as /proc counts them: the gap is a few hundred kB.
  const auto tuvonelPeak = from(t256, [](const auto& f) { return double(f.viewerPeakKb); });
  const auto lessPeak = from(les, [](const auto& f) { return double(f.peakKb); });
  const auto bigOpen = from(big, [](const auto& f) { return ms(f.open); });
  const auto ddRead = from(big, [](const auto& f) { return ms(f.ddRead); });
  const auto bigPeak = from(big, [](const auto& f) { return megabytes(f.peakKb); });
  const auto nulOpen = from(nul, [](const auto& f) { return ms(f.open); });
  const auto nulDd = from(nul, [](const auto& f) { return ms(f.ddRead); });
  const auto sparseOpen = from(sparse, [](const auto& f) { return ms(f.open); });
  const auto sparseDd = from(sparse, [](const auto& f) { return ms(f.ddRead); });
  // Scales a figure that may be missing, for limits and for per-line values: 40 bytes for a scroll
  // in less give a limit of 60 at 1.5, and no figure for less gives no limit.
  const auto scaled = [](std::optional<double> v, double by) { return v ? std::optional(*v * by) : std::nullopt; };

  Report report;
  report.header = headerLines(arg(args, "--versions", ""));
  // Each row holds a label, the figure, the peer's name and figure, the unit, the target as text
  // and the verdict. Target text and verdict belong together: a row with an empty target has no
  // verdict and is there to be read only. The text is not parsed, so a changed limit has to be
  // changed in both. "0.000 %" stands for at most 0.0005.
  report.sections.push_back(Section{
      "Main menu: tuvonel vs dialog --menu (4 items)",
      {
          {"bytes per highlight move (median of 8)", from(t256, menuMove), "dialog", dialogMove, Unit::bytes,
           "<= dialog", atMost(from(t256, menuMove), dialogMove)},
          {"  the same in truecolor", from(tTrue, menuMove), "dialog", dialogMove, Unit::bytes, "", std::nullopt},
          {"key to first output byte (median)", from(t256, [](const auto& f) { return f.menuMoves.medianLatencyMs(); }),
           "dialog", from(dlg, [](const auto& f) { return f.moves.medianLatencyMs(); }), Unit::ms, "", std::nullopt},
          {"idle CPU over 10 s (% of one core)", tuvonelMenuIdle, "dialog",
           from(dlg, [](const auto& f) { return cpuPercent(f.idle); }), Unit::percent, "0.000 %",
           atMost(tuvonelMenuIdle, 0.0005)},
          {"  wake-ups while idle (context switches)",
           from(t256, [](const auto& f) { return wakeupRate(*f.menuIdle); }), "dialog",
           from(dlg, [](const auto& f) { return wakeupRate(f.idle); }), Unit::perSecond, "", std::nullopt},
          {"peak RSS at the menu (VmHWM)", from(t256, [](const auto& f) { return megabytes(f.menuPeakKb); }), "dialog",
           from(dlg, [](const auto& f) { return megabytes(f.peakKb); }), Unit::megabytes, "", std::nullopt},
      }});
  // The targets here are judged on the 256-colour run; the truecolor rows only inform. A page is
  // 20 lines in tuvonel and 24 in less, so the bytes per page do not compare directly. The row per
  // line moved evens that out: 1000 bytes in tuvonel and 1200 in less are both 50 a line.
  report.sections.push_back(Section{
      "Viewer: tuvonel vs less, 600 lines of 80 characters",
      {
          {"bytes per one-line scroll (Down, median of 8)", from(t256, scroll), "less", lessScroll, Unit::bytes,
           "<= 1.5x less", atMost(from(t256, scroll), scaled(lessScroll, 1.5))},
          {"  the same in truecolor", from(tTrue, scroll), "less", lessScroll, Unit::bytes, "", std::nullopt},
          {"bytes per page (PgDn; tuvonel 20 lines, less 24)", from(t256, page), "less", from(les, page), Unit::bytes,
           "", std::nullopt},
          {"  the same in truecolor", from(tTrue, page), "less", from(les, page), Unit::bytes, "", std::nullopt},
          {"bytes per line moved by a page", scaled(from(t256, page), 1.0 / 20), "less",
           scaled(from(les, page), 1.0 / 24), Unit::bytes, "", std::nullopt},
          {"key to first output byte (Down, median)",
           from(t256, [](const auto& f) { return f.scrolls.medianLatencyMs(); }), "less",
           from(les, [](const auto& f) { return f.scrolls.medianLatencyMs(); }), Unit::ms, "", std::nullopt},
          {"idle CPU over 10 s (% of one core)", tuvonelViewerIdle, "less",
           from(les, [](const auto& f) { return cpuPercent(f.idle); }), Unit::percent, "0.000 %",
           atMost(tuvonelViewerIdle, 0.0005)},
          {"  wake-ups while idle (context switches)",
           from(t256, [](const auto& f) { return wakeupRate(*f.viewerIdle); }), "less",
           from(les, [](const auto& f) { return wakeupRate(f.idle); }), Unit::perSecond, "", std::nullopt},
          {"first full screen (tuvonel: Return at the menu; less: start)",
           from(t256, [](const auto& f) { return ms(f.viewerOpen); }), "less",
           from(les, [](const auto& f) { return ms(f.toScreen); }), Unit::ms, "", std::nullopt},
          {"peak RSS in the viewer (VmHWM)", tuvonelPeak, "less", lessPeak, Unit::kilobytes, "<= less",
           atMost(tuvonelPeak, lessPeak)},
          {"  PSS in the viewer (smaps_rollup)", from(t256, [](const auto& f) { return double(f.viewerPssKb); }),
           "less", from(les, [](const auto& f) { return double(f.pssKb); }), Unit::kilobytes, "", std::nullopt},
      }});
  // The opening times are held against dd reading the same file, so the limit moves with the
  // machine: if dd takes 40 ms, 120 ms still pass. The font load and the peak memory have fixed
  // limits instead. Rows without a peer leave its name empty and its figure missing.
  report.sections.push_back(Section{
      "Start-up, a 100 MB file and files of NUL bytes (tuvonel alone)",
      {
          {"start to main menu drawn, font load included", from(t256, [](const auto& f) { return ms(f.toMenu); }),
           "dialog", from(dlg, [](const auto& f) { return ms(f.toMenu); }), Unit::ms, "", std::nullopt},
          {"  the same in truecolor", from(tTrue, [](const auto& f) { return ms(f.toMenu); }), "", std::nullopt,
           Unit::ms, "", std::nullopt},
          {"bytes from the start to the main menu drawn",
           from(t256, [](const auto& f) { return double(f.startBytes); }), "", std::nullopt, Unit::bytes, "",
           std::nullopt},
          {"bytes for a theme change (FIRE chosen)",
           from(t256, [](const auto& f) { return double(f.themeChange.bytes); }), "", std::nullopt, Unit::bytes, "",
           std::nullopt},
          {"bytes at the program end (Esc to exit)", from(t256, [](const auto& f) { return double(f.end.bytes); }),
           "less", from(les, [](const auto& f) { return double(f.end.bytes); }), Unit::bytes, "", std::nullopt},
          {"font load at start (LOADING FONT shown to menu drawn)", fontLoad, "", std::nullopt, Unit::ms, "<= 500 ms",
           atMost(fontLoad, 500)},
          {"open 100 MB without CR (Return to status line)", bigOpen, "dd bs=64k", ddRead, Unit::ms, "<= 3x dd",
           atMost(bigOpen, scaled(ddRead, 3))},
          {"peak RSS with it open (VmHWM)", bigPeak, "", std::nullopt, Unit::megabytes, "< 16 MB", below(bigPeak, 16)},
          {"open 256 MB of NUL bytes (Return to status line)", nulOpen, "dd bs=64k", nulDd, Unit::ms, "<= 3x dd",
           atMost(nulOpen, scaled(nulDd, 3))},
          {"open a 2 GB sparse file (Return to status line)", sparseOpen, "dd bs=64k", sparseDd, Unit::ms, "<= 3x dd",
           atMost(sparseOpen, scaled(sparseDd, 3))},
      }});

  {
    // Starts without rows; the loop below adds two for each place. If that session failed there
    // are none, but the section is still added to the report.
    Section waiting{"Waiting for a key: tuvonel at every place over the same 10 s", {}};
    const auto dialogIdle = dlg ? std::optional(dlg->idle) : std::nullopt;
    const auto lessIdle = les ? std::optional(les->idle) : std::nullopt;
    // When the session failed the loop runs over an empty vector. The conditional makes a
    // temporary, which the range-for keeps alive until the loop ends.
    for (const PlaceIdle& p : places ? *places : std::vector<PlaceIdle>{}) {
      // Each place whose name contains "menu" is set beside dialog, while less is the peer only of
      // the place called exactly "viewer". The others have no peer.
      const bool menu = p.place.find("menu") != std::string::npos;
      const auto& peer = menu ? dialogIdle : p.place == "viewer" ? lessIdle : std::optional<IdleOutcome>{};
      // A peer can also be missing because its own session failed; then the name is left out
      // together with the figure.
      const std::string peerName = peer ? (menu ? "dialog" : "less") : "";
      const double cpu = cpuPercent(p.idle);
      // The CPU limit is the one of the tables above, but strict: exactly 0.0005 misses it here.
      waiting.figures.push_back({"idle CPU at the " + p.place + " (% of one core)", cpu, peerName,
                                 peer ? std::optional(cpuPercent(*peer)) : std::nullopt, Unit::percent, "0.000 %",
                                 cpu < 0.0005});
      // Shown as a count over the whole wait, not as a rate, because the target is none at all: a
      // single context switch misses it.
      waiting.figures.push_back({"  wake-ups over 10 s (context switches)", static_cast<double>(p.idle.wakeups),
                                 peerName, peer ? std::optional(static_cast<double>(peer->wakeups)) : std::nullopt,
                                 Unit::count, "0", p.idle.wakeups == 0});
    }
    report.sections.push_back(std::move(waiting));
  }

  {
    // Time to the last byte, not to the first as in the text tables: a picture is many bytes, and
    // the change is complete only when they have all come.
    const auto lastByte = [](const KeySeries& s) { return s.medianToLastByteMs(); };
    // Bytes written while nothing happens. It dereferences menuIdle, so it may be used only on
    // runs that measured the idle menu.
    const auto idleBytes = [](const auto& f) { return static_cast<double>(f.menuIdle->bytes); };
    // The peer changes from row to row, so its name has to be read with each figure. A wheel step
    // over the text may cost what it costs on the status line plus one pointer move: with 3000 and
    // 400 bytes the limit is 3400. If one of these is missing there is no verdict. The inner
    // lambdas capture lastByte by reference, which holds because `from` calls them at once.
    report.sections.push_back(Section{
        "Picture display (--pixels): sixel and kitty graphics beside the text display, dialog and less",
        {
            {"bytes per highlight move, sixel (median of 8)", from(sixel, menuMove), "text", from(tTrue, menuMove),
             Unit::bytes, "", std::nullopt},
            {"  the same, kitty graphics", from(kitty, menuMove), "dialog", dialogMove, Unit::bytes, "", std::nullopt},
            {"  the same, sixel on 6x13 cells", from(smallCells, menuMove), "sixel", from(sixel, menuMove), Unit::bytes,
             "", std::nullopt},
            {"bytes per one-line scroll, sixel (Down, median of 8)", from(sixel, scroll), "text", from(tTrue, scroll),
             Unit::bytes, "", std::nullopt},
            {"  the same, kitty graphics", from(kitty, scroll), "less", lessScroll, Unit::bytes, "", std::nullopt},
            {"  the same, kitty graphics beside sixel", from(kitty, scroll), "sixel", from(sixel, scroll), Unit::bytes,
             "", std::nullopt},
            {"  the same, sixel on 6x13 cells", from(smallCells, scroll), "sixel", from(sixel, scroll), Unit::bytes, "",
             std::nullopt},
            {"bytes per page, sixel (PgDn, median of 8)", from(sixel, page), "text", from(tTrue, page), Unit::bytes, "",
             std::nullopt},
            {"  the same, kitty graphics", from(kitty, page), "less", from(les, page), Unit::bytes, "", std::nullopt},
            {"bytes per wheel step, pointer over the text, sixel", from(sixel, wheelText), "pointer on the status line",
             from(sixel, wheelStatus), Unit::bytes, "<= that + a pointer move",
             atMost(from(sixel, wheelText), plus(from(sixel, wheelStatus), from(sixel, pointerMove)))},
            {"  the same, kitty graphics", from(kitty, wheelText), "pointer on the status line",
             from(kitty, wheelStatus), Unit::bytes, "<= that + a pointer move",
             atMost(from(kitty, wheelText), plus(from(kitty, wheelStatus), from(kitty, pointerMove)))},
            {"bytes per first Down after a pointer move, sixel", from(sixel, downAfterMotion), "Down without motion",
             from(sixel, scroll), Unit::bytes, "", std::nullopt},
            {"  the same, kitty graphics", from(kitty, downAfterMotion), "Down without motion", from(kitty, scroll),
             Unit::bytes, "", std::nullopt},
            {"bytes per pointer move into a new cell, sixel", from(sixel, pointerMove), "one-line scroll",
             from(sixel, scroll), Unit::bytes, "", std::nullopt},
            {"  the same, kitty graphics", from(kitty, pointerMove), "one-line scroll", from(kitty, scroll),
             Unit::bytes, "", std::nullopt},
            {"  the same, sixel on 6x13 cells", from(smallCells, pointerMove), "sixel", from(sixel, pointerMove),
             Unit::bytes, "", std::nullopt},
            {"program CPU per pointer move into a new cell, sixel (us)", from(sixel, pointerCpu), "kitty",
             from(kitty, pointerCpu), Unit::count, "", std::nullopt},
            {"key to last byte, highlight move, sixel (median)",
             from(sixel, [&](const auto& f) { return lastByte(f.menuMoves); }), "text",
             from(tTrue, [&](const auto& f) { return lastByte(f.menuMoves); }), Unit::ms, "", std::nullopt},
            {"key to last byte, one-line scroll, sixel (median)",
             from(sixel, [&](const auto& f) { return lastByte(f.scrolls); }), "text",
             from(tTrue, [&](const auto& f) { return lastByte(f.scrolls); }), Unit::ms, "", std::nullopt},
            {"  the same, kitty graphics", from(kitty, [&](const auto& f) { return lastByte(f.scrolls); }), "less",
             from(les, [&](const auto& f) { return lastByte(f.scrolls); }), Unit::ms, "", std::nullopt},
            {"  the same, kitty graphics beside sixel", from(kitty, [&](const auto& f) { return lastByte(f.scrolls); }),
             "sixel", from(sixel, [&](const auto& f) { return lastByte(f.scrolls); }), Unit::ms, "", std::nullopt},
            {"  the same, sixel on 6x13 cells", from(smallCells, [&](const auto& f) { return lastByte(f.scrolls); }),
             "sixel", from(sixel, [&](const auto& f) { return lastByte(f.scrolls); }), Unit::ms, "", std::nullopt},
            {"key to last byte, page, sixel (median)", from(sixel, [&](const auto& f) { return lastByte(f.pages); }),
             "text", from(tTrue, [&](const auto& f) { return lastByte(f.pages); }), Unit::ms, "", std::nullopt},
            {"start to main menu drawn, sixel", from(sixel, [](const auto& f) { return ms(f.toMenu); }), "text",
             from(tTrue, [](const auto& f) { return ms(f.toMenu); }), Unit::ms, "", std::nullopt},
            {"bytes from the start to the main menu, sixel",
             from(sixel, [](const auto& f) { return static_cast<double>(f.startBytes); }), "", std::nullopt,
             Unit::bytes, "", std::nullopt},
            {"  the same, kitty graphics", from(kitty, [](const auto& f) { return static_cast<double>(f.startBytes); }),
             "", std::nullopt, Unit::bytes, "", std::nullopt},
            {"bytes sent while idle 5 s at the menu, sixel", from(sixel, idleBytes), "", std::nullopt, Unit::bytes, "0",
             atMost(from(sixel, idleBytes), 0)},
            {"  idle CPU over 5 s (% of one core)", from(sixel, [](const auto& f) { return cpuPercent(*f.menuIdle); }),
             "", std::nullopt, Unit::percent, "", std::nullopt},
        }});
    report.notes.push_back(
        "pictures: the pty's terminal answers the probe as xterm as a VT340 with cells of 9x16 "
        "pixels (sixel at the VGA's own size), with xterm's default cells of 6x13 and 256 colour registers "
        "(the picture reduced by area), or as kitty; text rows are the truecolor run");
  }
  report.notes.push_back(
      "a key is sent after 200 ms without output and counted until 120 ms pass without output; "
      "keys are the bytes libvterm sends for them in the cursor-key mode the program set");
  report.notes.push_back(
      "menu moves: Down Down Down Up Up Up Down Up (dialog does not wrap); the viewers: 8 Down, "
      "then 8 PgDn; dialog: --no-tags --menu with the main menu's four items in 14x38");
  report.notes.push_back(
      "tuvonel reads the fixture with CR LF ends as readme.txt, less the same lines with LF ends; "
      "the 100 MB text has 80-character lines with LF ends and no CR, so it is one line to tuvonel; "
      "dd if=<it> of=/dev/null bs=64k reads the same file from the page cache right after the open");
  {
    // The tick length is worked out from the system's rate: 100 ticks a second give 10 ms. The
    // ticks stand beside the finer clock as a second source for the same wait.
    std::string ticks =
        "idle CPU is the process CPU-time clock; /proc/<pid>/stat utime+stime over the same 10 s (ticks of " +
        std::to_string(1000 / sysconf(_SC_CLK_TCK)) + " ms), and bytes written meanwhile:";
    // Appends to the text above and leaves out a program without figures, so a failed session only
    // shortens the note.
    auto add = [&](const char* who, const std::optional<IdleOutcome>& idle) {
      if (idle)
        ticks += std::string(" ") + who + " " + std::to_string(idle->statTicks) + " ticks/" +
                 std::to_string(idle->bytes) + " B;";
    };
    // tuvonel's idle figures are optional in themselves and are passed on as they are; those of
    // dialog and less are plain members and have to be wrapped.
    add("tuvonel menu", t256 ? t256->menuIdle : std::nullopt);
    add("dialog", dlg ? std::optional(dlg->idle) : std::nullopt);
    add("tuvonel viewer", t256 ? t256->viewerIdle : std::nullopt);
    add("less", les ? std::optional(les->idle) : std::nullopt);
    report.notes.push_back(ticks);
  }
  {
    // The kernel's own peak for the ended process, a second source beside the VmHWM rows. A
    // program that did not exit by itself is marked, since its figure then covers a run that was
    // cut off.
    std::string rss = "wait4 ru_maxrss at the end:";
    auto add = [&](const char* who, std::optional<EndOutcome> end) {
      if (end)
        rss += std::string(" ") + who + " " + formatValue(megabytes(end->maxRssKb), Unit::megabytes) +
               (end->exitedByItself ? "" : " (had to be killed)") + ";";
    };
    add("tuvonel", t256 ? std::optional(t256->end) : std::nullopt);
    add("dialog", dlg ? std::optional(dlg->end) : std::nullopt);
    add("less", les ? std::optional(les->end) : std::nullopt);
    add("tuvonel with 100 MB", big ? std::optional(big->end) : std::nullopt);
    report.notes.push_back(rss);
  }
  // The failures come after the other notes, one note for each session that failed.
  for (const std::string& f : failures) report.notes.push_back("FAILED " + f);

  std::cout << asText(report);
  // Without --markdown the table goes to results.md in the scratch folder, replacing that of the
  // run before.
  const fs::path markdown = arg(args, "--markdown", (scratch / "results.md").string());
  // The stream is a temporary and closes at the end of this statement, so the file is written out
  // before the message names it.
  std::ofstream(markdown) << asMarkdown(report);
  std::cerr << "pty_bench: the table is also in " << markdown.string() << "\n";
  // Only failed sessions count here. A missed target shows in the table but does not change the
  // exit code.
  return failures.empty() ? 0 : 1;
}
