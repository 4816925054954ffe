// tuvonel-screenshots LIBRARY OUT: runs the screenshot journeys on the
// headless console inside a scratch copy of the built library folder LIBRARY
// (so the real fonts and texts are used and nothing there is touched) and
// writes one PNG per journey into OUT.
// tuvonel-screenshots --icon LIBRARY FILE.png: the program's icon, the top
// left corner of the main menu cut from the start screen.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/pixels/png_file.h"
#include "backends/pixels/text_renderer.h"
#include "tools/screenshots/screenshot_journeys.h"

namespace fs = std::filesystem;
using namespace tuvonel;

namespace {

// A scratch copy of the library, made the current folder while it lives.
class LibraryCopy {
 public:
  explicit LibraryCopy(const fs::path& library) : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "tuvonel-shots-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
    fs::copy(library, path_, fs::copy_options::recursive);
    fs::current_path(path_);
  }
  ~LibraryCopy() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
  }

 private:
  fs::path previous_, path_;
};

// 14 cells by 8 rows from the main menu's top left corner (126x128 dots),
// centred on a black square of 128.
constexpr int kIconSize = 128;
constexpr int kIconFirstColumn = 18;
constexpr int kIconFirstRow = 5;
constexpr int kIconColumns = 14;
constexpr int kIconRows = 8;

std::vector<std::uint32_t> iconPixels(const pixels::Picture& screen) {
  std::vector<std::uint32_t> icon(kIconSize * kIconSize, pixels::packRgba(Rgb{0, 0, 0}));
  const int width = kIconColumns * pixels::kCellWidth;
  const int left = (kIconSize - width) / 2;
  const int x0 = (kIconFirstColumn - 1) * pixels::kCellWidth;
  const int y0 = (kIconFirstRow - 1) * pixels::kCellHeight;
  for (int y = 0; y < kIconRows * pixels::kCellHeight; ++y)
    for (int x = 0; x < width; ++x)
      icon[static_cast<std::size_t>(y * kIconSize + left + x)] =
          screen.pixels[static_cast<std::size_t>((y0 + y) * pixels::kPictureWidth + x0 + x)];
  return icon;
}

int drawIcon(const fs::path& library, const fs::path& file) {
  LibraryCopy copy(library);
  const screenshots::Journey startScreen{"icon", {}, {}};
  pixels::ScreenState screen;
  std::string error;
  if (screenshots::takeScreen(startScreen, screen, error)) {
    const auto icon = iconPixels(pixels::renderText(screen.screen, screen.palette, screen.glyphs));
    if (pixels::writePng(file, icon.data(), kIconSize, kIconSize, &error)) return 0;
  }
  std::fprintf(stderr, "tuvonel-screenshots: icon: %s\n", error.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--icon") {
    try {
      return drawIcon(fs::absolute(argv[2]), fs::absolute(argv[3]));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "tuvonel-screenshots: %s\n", e.what());
      return 1;
    }
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s LIBRARY-FOLDER OUTPUT-FOLDER\n       %s --icon LIBRARY-FOLDER FILE.png\n", argv[0],
                 argv[0]);
    return 2;
  }
  const fs::path library = fs::absolute(argv[1]);
  const fs::path output = fs::absolute(argv[2]);
  try {
    fs::create_directories(output);
    LibraryCopy copy(library);
    int failures = 0;
    for (const screenshots::Journey& journey : screenshots::screenshotJourneys()) {
      pixels::ScreenState screen;
      std::string error;
      const fs::path file = output / (journey.name + ".png");
      if (!screenshots::takeScreen(journey, screen, error) ||
          !pixels::writePng(file, pixels::renderText(screen.screen, screen.palette, screen.glyphs), &error)) {
        std::fprintf(stderr, "%s: %s\n", journey.name.c_str(), error.c_str());
        ++failures;
        continue;
      }
      std::printf("%s\n", file.c_str());
    }
    return failures == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tuvonel-screenshots: %s\n", e.what());
    return 1;
  }
}
