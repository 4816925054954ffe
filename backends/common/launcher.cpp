/*
 * Settles, before the program runs, whether it runs at all and with which library. prepareLaunch
 * parses the arguments, answers help, version and usage errors itself, and otherwise gathers the
 * candidate folders for findLibrary to pick from. Its caller has to look at exitNow first: when
 * that is set, the other fields are empty. The parser and the help text draw on the same option
 * list, so a flag added there is both accepted and shown.
 */
#include "backends/common/launcher.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>

#include "backends/common/command_line.h"
#include "backends/common/library_folder.h"
#include "backends/common/quoted_text.h"

#ifndef TUVONEL_VERSION
#define TUVONEL_VERSION "unknown"
#endif

namespace tuvonel::launch {
namespace {

// Given a null buffer, getcwd allocates the string itself, so it is released with free, not
// delete. On failure "." still gives the lookup a place to try.
std::string currentFolder() {
  const std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
  return folder ? std::string(folder.get()) : std::string(".");
}

std::string joined(const std::vector<std::string>& places) {
  std::string text;
  for (std::size_t i = 0; i < places.size(); ++i) {
    // Three places read 'a', 'b' or 'c'; a single one stands without a separator.
    if (i > 0) text += i + 1 == places.size() ? " or " : ", ";
    text += shellQuoted(places[i]);
  }
  return text;
}

}  // namespace

std::string usageText(const ProgramInfo& program) {
  const std::string name(program.name);
  std::string text = "Usage: " + name + " [--library DIR]";
  for (const OwnOption& option : program.options) text += " [" + std::string(option.flag) + "]";
  return text + " [FILE[:LINE]]\n       " + name + " [--library DIR] --find WORDS...\n       " + name +
         " --help | --version\n";
}

std::string helpText(const ProgramInfo& program, const std::string& executable) {
  std::string text = usageText(program);
  text +=
      "\nA reference browser for tutorial texts and example programs about\n"
      "programming the PC, shown ";
  text += program.shownOn;
  text +=
      ".\n\n"
      "Options:\n"
      "  --library DIR   read the texts and fonts from DIR\n"
      "  --find WORDS... print the library's lines that hold every word, as\n"
      "                  FILE:LINE:text; LINE is the viewer's \"Line:\" value\n"
      "  FILE[:LINE]     open FILE (MOUSE.TXT, OPTIMIZ5.TXT) through the menus,\n"
      "                  with LINE at the top; Esc walks back through them\n";
  for (const OwnOption& option : program.options) {
    std::string flag(option.flag);
    // Pads the flag to 16 characters, so its help lines up with the fixed option lines. A longer
    // flag still gets one space: 20 characters become 21.
    flag.resize(std::max<std::size_t>(flag.size() + 1, 16), ' ');
    text += "  " + flag + std::string(option.help) + "\n";
  }
  text +=
      "  --help          show this help and exit\n"
      "  --version       show the version and exit\n"
      "\n"
      "Keys:\n"
      "  Up, Down        move the highlight; in the viewer, scroll one line\n"
      "  PgUp, PgDn      in the viewer, scroll twenty lines\n"
      "  Return          choose the highlighted item\n"
      "  Esc             go back; in the main menu, end the program\n";
  text +=
      "  Ctrl+F          the host's find box: type words, Return lists the hits\n"
      "                  across the library, Return on one goes there; Esc closes\n"
      "  Ctrl+G          in the viewer, the next line of this file with those words\n";
  text += program.extraKeys;
  text +=
      "\n"
      "Mouse and touch:\n"
      "  a click or tap on an item chooses it; the wheel moves the highlight and\n"
      "  scrolls the viewer, as does dragging the text; the right button (a long\n"
      "  press) or a click outside a menu goes back, never out of the main menu\n"
      "\n"
      "The library (texts, examples and fonts) is the first of:\n"
      "  the folder given with --library, or else in TUVONEL_LIBRARY;\n"
      "  the current folder, when it holds the start font block.fnt;\n";
  // Only installed places that exist as folders are listed, so this may add nothing.
  for (const std::string& place : existingLibraryPlaces(executable)) text += "  " + withoutControls(place) + "\n";
  text +=
      "\nExit status: 0 after Esc in the main menu, 255 after a failure shown on the\n"
      "screen, 1 when the program cannot start, 2 for a wrong command line or a\n"
      "FILE the menus do not list. With --find: 0 with hits, 1 without, 2 as above.\n";
  return text;
}

Launch prepareLaunch(int argc, const char* const* argv, const ProgramInfo& program, const char* environmentLibrary) {
  // With argc 0 there is no program name to skip and the span is empty; argc - 1 alone would turn
  // into a huge size.
  const std::span<const char* const> arguments(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0);
  std::vector<std::string_view> ownFlags;
  for (const OwnOption& option : program.options) ownFlags.push_back(option.flag);
  const CommandLine line = parseCommandLine(arguments, ownFlags);
  const std::string name(program.name);
  // Help and version are answered before a library is looked for, so they work where there is
  // none.
  switch (line.action) {
    case CommandLine::Action::help:
      std::fputs(helpText(program, runningExecutable()).c_str(), stdout);
      return {.exitNow = 0, .library = {}, .flags = {}, .findWords = {}, .place = {}};
    case CommandLine::Action::version:
      std::printf("%s %s\n", name.c_str(), TUVONEL_VERSION);
      return {.exitNow = 0, .library = {}, .flags = {}, .findWords = {}, .place = {}};
    case CommandLine::Action::usageError:
      std::fprintf(stderr, "%s: %s\n%s", name.c_str(), line.error.c_str(), usageText(program).c_str());
      return {.exitNow = 2, .library = {}, .flags = {}, .findWords = {}, .place = {}};
    case CommandLine::Action::run: break;
  }

  LibraryPlaces places{.named = line.library, .current = currentFolder(), .installed = {}};
  // --library wins over the environment, and an empty TUVONEL_LIBRARY counts as unset. A named
  // folder is final: findLibrary tries nothing after it, so the installed places are gathered only
  // when there is no name.
  if (!places.named && environmentLibrary && *environmentLibrary) places.named = environmentLibrary;
  if (!places.named) places.installed = installedLibraryPlaces(runningExecutable());
  const FoundLibrary found = findLibrary(places);
  if (found.folder)
    return {.exitNow = std::nullopt,
            .library = *found.folder,
            .flags = line.flags,
            .findWords = line.findWords,
            .place = line.place};
  // A problem is set only when the named place is no folder. Without a name, found.tried holds at
  // least the current folder, so the list in the other message is not empty.
  if (!found.problem.empty()) {
    std::fprintf(stderr, "%s: %s to read the library from; name one with --library DIR or TUVONEL_LIBRARY=DIR\n",
                 name.c_str(), found.problem.c_str());
  } else {
    std::fprintf(stderr, "%s: no library in %s; name one with --library DIR or TUVONEL_LIBRARY=DIR\n", name.c_str(),
                 joined(found.tried).c_str());
  }
  return {.exitNow = 1, .library = {}, .flags = {}, .findWords = {}, .place = {}};
}

}  // namespace tuvonel::launch
