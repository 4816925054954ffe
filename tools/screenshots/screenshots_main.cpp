// tuvonel-screenshots [--web] LIBRARY OUT: runs the screenshot journeys on
// the headless console inside a scratch copy of the built library folder
// LIBRARY (so the real fonts and texts are used and nothing there is touched)
// and writes one PNG per journey into OUT. The start screen is the window's,
// as the README shows it; --web: the page's, as the web edition's tests
// compare.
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

}  // namespace

int main(int argc, char** argv) {
  const bool web = argc == 4 && std::string(argv[1]) == "--web";
  if (argc != 3 && !web) {
    std::fprintf(stderr, "usage: %s [--web] LIBRARY-FOLDER OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  const Edition edition = web ? Edition::web : Edition::window;
  const fs::path library = fs::absolute(argv[web ? 2 : 1]);
  const fs::path output = fs::absolute(argv[web ? 3 : 2]);
  try {
    fs::create_directories(output);
    LibraryCopy copy(library);
    int failures = 0;
    for (const screenshots::Journey& journey : screenshots::screenshotJourneys()) {
      pixels::ScreenState screen;
      std::string error;
      const fs::path file = output / (journey.name + ".png");
      if (!screenshots::takeScreen(journey, screen, error, edition) ||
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
