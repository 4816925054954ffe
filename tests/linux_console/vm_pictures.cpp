// linux_console_pictures render OUT: in the current folder (a copy of the
// built library), draws with the window's renderer the screens the virtual
// machine's journeys reach, as OUT/NAME.ppm.
// linux_console_pictures same A.ppm B.ppm: status 0 when the two pictures of
// the VGA screen agree in every 9x16 cell but at most one (where the cursor
// blinks), colours compared at the VGA's 6 bits per channel.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "backends/pixels/text_renderer.h"
#include "console/console.h"
#include "tools/screenshots/screenshot_journeys.h"

using namespace tuvonel;

namespace {

std::vector<std::string> downs(int count, const std::string& then) {
  std::vector<std::string> keys(static_cast<std::size_t>(count), keys::kDown);
  keys.push_back(then);
  return keys;
}

// The journeys as the test types them: CHANGE FONT is the main menu's third
// item, CHANGE COLORS its second; after a choice the menu keeps its item.
std::vector<screenshots::Journey> vmJourneys() {
  const auto changeFont = downs(2, keys::kReturn), roman1 = downs(2, keys::kReturn);
  const auto changeColours = downs(1, keys::kReturn), fire = downs(1, keys::kReturn);
  const std::vector<std::string> upToChangeColours = {keys::kUp, keys::kReturn};
  return {
      {"start-screen", {}, {}},
      {"roman-1", {changeFont, roman1}, {}},
      {"roman-1-fire", {changeFont, roman1, upToChangeColours, fire}, {}},
      {"fire", {changeColours, fire}, {}},
  };
}

bool writePpm(const std::string& path, const pixels::Picture& picture) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << pixels::kPictureWidth << ' ' << pixels::kPictureHeight << "\n255\n";
  for (std::uint32_t pixel : picture.pixels) {
    const Rgb rgb = pixels::unpackRgb(pixel);
    out.put(static_cast<char>(rgb.red)).put(static_cast<char>(rgb.green)).put(static_cast<char>(rgb.blue));
  }
  return static_cast<bool>(out);
}

// The RGB bytes of a 720x400 P6 picture with maximum 255, as QEMU writes them.
bool readPpm(const std::string& path, std::vector<unsigned char>& rgb) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  in >> magic >> width >> height >> maximum;
  in.get();
  if (!in || magic != "P6" || width != pixels::kPictureWidth || height != pixels::kPictureHeight || maximum != 255)
    return false;
  rgb.assign(std::istreambuf_iterator<char>(in), {});
  return rgb.size() == static_cast<std::size_t>(width * height * 3);
}

int render(const std::string& out) {
  for (const auto& journey : vmJourneys()) {
    pixels::ScreenState screen;
    std::string error;
    if (!screenshots::takeScreen(journey, screen, error) ||
        !writePpm(out + "/" + journey.name + ".ppm",
                  pixels::renderText(screen.screen, screen.palette, screen.glyphs))) {
      std::fprintf(stderr, "linux_console_pictures: %s: %s\n", journey.name.c_str(), error.c_str());
      return 1;
    }
  }
  return 0;
}

int same(const std::string& a, const std::string& b) {
  std::vector<unsigned char> first, second;
  if (!readPpm(a, first) || !readPpm(b, second)) {
    std::fprintf(stderr, "linux_console_pictures: %s or %s is no 720x400 picture\n", a.c_str(), b.c_str());
    return 2;
  }
  int cells = 0;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      bool differs = false;
      for (int y = row * pixels::kCellHeight; y < (row + 1) * pixels::kCellHeight && !differs; ++y)
        for (int x = column * pixels::kCellWidth; x < (column + 1) * pixels::kCellWidth && !differs; ++x)
          for (int channel = 0; channel < 3; ++channel) {
            const std::size_t i = static_cast<std::size_t>((y * pixels::kPictureWidth + x) * 3 + channel);
            differs |= (first[i] >> 2) != (second[i] >> 2);
          }
      cells += differs;
    }
  if (cells <= 1) return 0;
  std::printf("%d cells differ\n", cells);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "render") return render(argv[2]);
  if (argc == 4 && std::string(argv[1]) == "same") return same(argv[2], argv[3]);
  std::fprintf(stderr, "usage: linux_console_pictures render OUT | same A.ppm B.ppm\n");
  return 2;
}
