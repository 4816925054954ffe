// fontconv: builds one code page 437 8x16 character set from screen, bitmap
// or outline fonts, as a .FNT file and optionally as C++ source.
//
//   fontconv --out FILE.FNT [--cpp FILE.cpp] [--base BUILTIN.FNT]
//            [--graphics-from-base | --boxes-from-base] [--patch FILE.txt]
//            [--widen-stems] [--cap-height PX] [--threshold 0..255] [--hinting none|auto]
//            [--embolden X[,Y]] [--stretch 0..2] [--verbose] FONT...
//
// The first FONT is the set's own; later ones fill its gaps, and --base
// fills whatever is still missing; --patch glyphs replace any of them.
// A set with codes left blank is an error.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "tools/fontconv/charset_builder.h"
#include "tools/fontconv/charset_files.h"
#include "tools/fontconv/glyph_source.h"

namespace {

// An empty string means the option was not given; parse and main test for that instead of keeping
// separate flags.
struct Args {
  std::string out, cpp, base;
  std::string patches;
  bool graphicsFromBase = false, boxesFromBase = false, widenStems = false, verbose = false;
  tuvonel::fontconv::SourceOptions options;
  std::vector<std::string> fonts;
};

// Exits with status 2, which tells a bad command line from a failed build, where main returns 1.
// Because it does not return, callers need no fallback value after it.
[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr, "fontconv: %s\n", why);
  std::fprintf(stderr,
               "usage: fontconv --out FILE.FNT [--cpp FILE.cpp] [--base BUILTIN.FNT]\n"
               "                [--graphics-from-base | --boxes-from-base] [--patch FILE.txt]\n"
               "                [--widen-stems]\n"
               "                [--cap-height PX] [--threshold N] [--hinting none|auto]\n"
               "                [--embolden X[,Y]] [--stretch 0..2] [--verbose] FONT...\n");
  std::exit(2);
}

int number(const std::string& s, int lo, int hi) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  // The whole string has to be a number: "12px" leaves `end` at the p and is refused. The empty
  // string needs its own test, since strtol gives 0 for it with `end` at the terminator. The range
  // is checked while the value is still a long, before it is narrowed.
  if (s.empty() || *end || v < lo || v > hi) usage(("bad number: " + s).c_str());
  return static_cast<int>(v);
}

// Pixels of emboldening: 0 to 2 in steps a FreeType 26.6 value can hold.
double fraction(const std::string& s) {
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (s.empty() || *end || v < 0 || v > 2) usage(("bad amount: " + s).c_str());
  return v;
}

Args parse(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument and moves `i` past it, so the loop does not read it again as an
    // option or a font. Call it once per option.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage(("missing value after " + arg).c_str());
      return argv[++i];
    };
    if (arg == "--out")
      a.out = value();
    else if (arg == "--cpp")
      a.cpp = value();
    else if (arg == "--base")
      a.base = value();
    else if (arg == "--graphics-from-base")
      a.graphicsFromBase = true;
    else if (arg == "--boxes-from-base")
      a.boxesFromBase = true;
    else if (arg == "--patch")
      a.patches = value();
    else if (arg == "--widen-stems")
      a.widenStems = true;
    else if (arg == "--cap-height")
      a.options.capHeight = number(value(), 4, 14);
    else if (arg == "--threshold")
      a.options.threshold = static_cast<std::uint8_t>(number(value(), 1, 255));
    else if (arg == "--hinting") {
      std::string h = value();
      if (h == "none")
        a.options.hinting = tuvonel::fontconv::Hinting::None;
      else if (h == "auto")
        a.options.hinting = tuvonel::fontconv::Hinting::Auto;
      else
        usage(("unknown hinting " + h).c_str());
    } else if (arg == "--embolden") {
      std::string v = value();
      auto comma = v.find(',');
      // Without a comma, substr gets npos and returns the whole string, and X then serves for Y
      // too: "0.5" gives 0.5 both ways, "0.5,0" only thickens horizontally.
      a.options.emboldenX = fraction(v.substr(0, comma));
      a.options.emboldenY = comma == std::string::npos ? a.options.emboldenX : fraction(v.substr(comma + 1));
    } else if (arg == "--stretch") {
      // The option names the amount on top of the natural size, so 0.25 becomes a maxStretch of
      // 1.25 and 0 allows no stretching.
      a.options.maxStretch = 1.0 + fraction(value());
    } else if (arg == "--verbose")
      a.verbose = true;
    else if (arg.starts_with("--"))
      usage(("unknown option " + arg).c_str());
    else
      a.fonts.push_back(arg);
  }
  // Checked after the loop, so that options and fonts may come in any order.
  if (a.out.empty()) usage("--out is required");
  if (a.fonts.empty()) usage("no fonts given");
  if ((a.graphicsFromBase || a.boxesFromBase) && a.base.empty())
    usage("--graphics-from-base and --boxes-from-base need --base");
  return a;
}

std::string fileName(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  Args args = parse(argc, argv);
  try {
    // Owns the fonts, while the recipe holds plain pointers to them in command-line order. Growing
    // the vector moves the unique_ptrs but not the objects they point to, so pointers taken
    // earlier stay valid. It has to outlive the buildCharSet call.
    std::vector<std::unique_ptr<tuvonel::fontconv::GlyphSource>> sources;
    tuvonel::fontconv::CharSetRecipe recipe;
    for (const auto& path : args.fonts) {
      sources.push_back(tuvonel::fontconv::openGlyphSource(path, args.options));
      recipe.fonts.push_back(sources.back().get());
    }
    // Declared outside the `if` because the recipe keeps its address until buildCharSet has run;
    // `patches` below is placed likewise. Without --base the recipe's pointer stays null.
    tuvonel::fontconv::CharSet base;
    if (!args.base.empty()) {
      base = tuvonel::fontconv::readFntFile(args.base);
      recipe.base = &base;
    }
    recipe.graphicsFromBase = args.graphicsFromBase;
    recipe.boxesFromBase = args.boxesFromBase;
    recipe.widenStems = args.widenStems;
    tuvonel::fontconv::GlyphPatches patches;
    if (!args.patches.empty()) {
      patches = tuvonel::fontconv::readGlyphPatches(args.patches);
      recipe.patches = &patches;
    }

    tuvonel::fontconv::BuiltCharSet built = tuvonel::fontconv::buildCharSet(recipe);
    if (args.verbose)
      for (const auto& note : built.notes) std::fprintf(stderr, "%s: %s\n", fileName(args.out).c_str(), note.c_str());
    // Tested before any file is written, so an incomplete set leaves an earlier output file as it
    // was. The notes are printed first and thus help to explain the gaps.
    if (!built.missing.empty()) {
      std::string codes;
      for (int code : built.missing) codes += " " + std::to_string(code);
      std::fprintf(stderr, "fontconv: %s: no glyph for codes%s\n", args.out.c_str(), codes.c_str());
      return 1;
    }
    tuvonel::fontconv::writeFntFile(args.out, built.set);
    if (!args.cpp.empty()) {
      // Only file names go into the source text, without directories: fonts/a.pcf.gz and b.ttf
      // become "a.pcf.gz + b.ttf".
      std::string from;
      for (const auto& path : args.fonts) from += (from.empty() ? "" : " + ") + fileName(path);
      tuvonel::fontconv::writeTextFile(args.cpp, tuvonel::fontconv::defaultCharSetSource(built.set, from));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fontconv: %s\n", e.what());
    return 1;
  }
  return 0;
}
