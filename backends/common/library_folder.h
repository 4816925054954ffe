#pragma once
// Which folder the program's files are read from: the one named on the
// command line or in TUVONEL_LIBRARY; else the current folder when it holds
// the start font; else the library installed with the program (or built
// beside it). Only the start font marks a library: a project folder with a
// readme.txt or a main.c is no library, and the program must not write a
// font into it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tuvonel::launch {

struct LibraryPlaces {
  std::optional<std::string> named;    // --library DIR, else TUVONEL_LIBRARY: taken as it is
  std::string current;                 // the current folder
  std::vector<std::string> installed;  // where an installed library would lie, in order
};

struct FoundLibrary {
  std::optional<std::string> folder;  // empty when no place holds a library
  std::vector<std::string> tried;     // the places looked at, in order
  std::string problem;                // why `named` could not be taken, when it could not
};

FoundLibrary findLibrary(const LibraryPlaces& places);

// The folder holds the start font, under a name of any case.
bool holdsStartFont(const std::string& folder);

// Beside an installed binary (prefix/bin): prefix/share/tuvonel/library;
// beside a built one: library/.
std::vector<std::string> installedLibraryPlaces(const std::string& executable);

// Those of `installedLibraryPlaces` that are folders, as the user would type them.
std::vector<std::string> existingLibraryPlaces(const std::string& executable);

// Absolute, links resolved as far as the path exists, the rest without "."
// and "..": a place as the user would type it.
std::string readablePath(const std::string& path);

// Where the running binary lies, or "" when the system does not say.
std::string runningExecutable();

}  // namespace tuvonel::launch
