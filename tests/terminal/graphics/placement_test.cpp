// Where the pictures land: the display opened on a pseudo-terminal that
// answers the probe as xterm as a VT340 (or as kitty), its frames played on
// a small model of the terminal's screen (cursor moves, clearing, scroll
// regions, sixel images that scroll the screen when they end below its last
// row, kitty placements), which must then show the text display's rows at
// its cell offset, the window renderer's pixels, and nothing else.
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "backends/frame/overlay.h"
#include "backends/pixels/text_renderer.h"
#include "backends/terminal/graphics/picture_display.h"
#include "console/machine/machine.h"
#include "image_decoding.h"
#include "test_names.h"

namespace tuvonel::terminal::graphics {
namespace {

using namespace testing;
using tuvonel::pixels::Picture;

struct Terminal {
  int master = -1, slave = -1;
  Terminal(int columns, int rows, int cellWidth, int cellHeight, const std::string& replies) {
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns),
                 static_cast<unsigned short>(columns * cellWidth), static_cast<unsigned short>(rows * cellHeight)};
    openpty(&master, &slave, nullptr, nullptr, &size);
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    (void)!write(master, replies.data(), replies.size());  // answered before asked: read at once
  }
  ~Terminal() {
    close(master);
    close(slave);
  }
};

// A terminal's screen as far as pictures go. Sixel images are painted into
// its pixels at the cursor cell; after one the cursor goes to the row below
// its height in whole sixels, and past the scroll region's bottom that
// scrolls the region up (as xterm does). Kitty placements are kept per id
// and move with the scroll region, as kitty moves them.
class ScreenModel {
 public:
  ScreenModel(int columns, int rows, PixelSize cell)
      : columns_(columns),
        rows_(rows),
        cell_(cell),
        bottom_(rows - 1),
        pixels_(static_cast<std::size_t>(columns * cell.width * rows * cell.height)) {}

  struct KittyPlaced {
    int row, column, cellColumns, cellRows;
    std::vector<std::uint8_t> rgb;
    int z = 0;
  };

  void feed(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
      if (bytes.substr(at, 2) == "\x1b[") {
        std::size_t end = at + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
        control(bytes.substr(at + 2, end - at - 2), bytes[end]);
        at = end + 1;
      } else if (bytes.substr(at, 2) == "\x1bP" || bytes.substr(at, 3) == "\x1b_G") {
        const std::size_t end = bytes.find("\x1b\\", at) + 2;
        if (bytes[at + 1] == 'P')
          sixel(bytes.substr(at, end - at));
        else
          kittyChunk(bytes.substr(at, end - at));
        at = end;
      } else if (bytes.substr(at, 2) == "\x1bM") {
        if (row_ == top_)
          scroll(-1);
        else
          row_ = std::max(row_ - 1, 0);
        at += 2;
        // clang-format off
      } else if (bytes.substr(at, 2) == "\x1b" "D") {
        // clang-format on
        if (row_ == bottom_)
          scroll(1);
        else
          row_ = std::min(row_ + 1, rows_ - 1);
        at += 2;
      } else {
        ++textCells;  // the pictures are all there is
        ++at;
      }
    }
  }

  // Pixel (x, y) of the cell at `column`, `row` (0-based): the nearest dot,
  // or on cells smaller than 9x16 the mean of the dots it covers in linear
  // light, worked here in doubles as a reference.
  std::optional<Rgb> expectedPixel(const Picture& picture, int column, int row, int x, int y) const {
    if (!smallerThanTheVga()) {
      const int sx = column * 9 + (2 * x + 1) * 9 / (2 * cell_.width);
      const int sy = row * 16 + (2 * y + 1) * 16 / (2 * cell_.height);
      return picture.at(sx, sy);
    }
    const auto covers = [](int pixel, int size, int sourceSize, int dot) {  // the share of `dot` in `pixel`
      const double begin = double(pixel) * sourceSize / size, end = double(pixel + 1) * sourceSize / size;
      return std::max(0.0, std::min(end, dot + 1.0) - std::max(begin, double(dot)));
    };
    const auto nearestOnly = [](int pixel, int size, int sourceSize, int dot) {
      return dot == (2 * pixel + 1) * sourceSize / (2 * size) ? 1.0 : 0.0;
    };
    const auto toLinear = [](int level) {
      const double v = level / 255.0;
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const auto toLevel = [](double light) {
      const double v = light <= 0.0031308 ? light * 12.92 : 1.055 * std::pow(light, 1 / 2.4) - 0.055;
      return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    double sum[3] = {}, total = 0;
    for (int dy = 0; dy < 16; ++dy)
      for (int dx = 0; dx < 9; ++dx) {
        const double w = (cell_.width < 9 ? covers(x, cell_.width, 9, dx) : nearestOnly(x, cell_.width, 9, dx)) *
                         (cell_.height < 16 ? covers(y, cell_.height, 16, dy) : nearestOnly(y, cell_.height, 16, dy));
        if (w == 0) continue;
        const Rgb dot = picture.at(column * 9 + dx, row * 16 + dy);
        sum[0] += w * toLinear(dot.red);
        sum[1] += w * toLinear(dot.green);
        sum[2] += w * toLinear(dot.blue);
        total += w;
      }
    return Rgb{toLevel(sum[0] / total), toLevel(sum[1] / total), toLevel(sum[2] / total)};
  }
  bool smallerThanTheVga() const { return cell_.width < 9 || cell_.height < 16; }
  // A blend is shown within a few levels (its image's own colour register).
  bool near(Rgb expected, Rgb shown) const {
    if (!smallerThanTheVga()) return closeTo(expected, shown);
    const auto off = [](int a, int b) { return std::abs(a - b) <= 24; };
    return off(expected.red, shown.red) && off(expected.green, shown.green) && off(expected.blue, shown.blue);
  }

  // Where a terminal pixel shows the wrong colour, or any picture at all
  // outside the screen: the first few, and how many.
  std::string sixelFaults(const Picture& picture, int firstRow, int top, int left) const {
    std::string faults;
    int count = 0, offColour = 0;
    for (int y = 0; y < rows_ * cell_.height; ++y)
      for (int x = 0; x < columns_ * cell_.width; ++x) {
        const int column = x / cell_.width - left, row = y / cell_.height - top;
        std::optional<Rgb> expected;
        if (column >= 0 && column < kColumns && row >= 0 && row < std::min(rows_, kRows))
          expected = expectedPixel(picture, column, firstRow - 1 + row, x % cell_.width, y % cell_.height);
        if (at(x, y).has_value() == expected.has_value() && (!expected || near(*expected, *at(x, y)))) continue;
        if (at(x, y) && expected && smallerThanTheVga()) {
          ++offColour;  // a rare blend past the registers, as the nearest colour the image has
          continue;
        }
        if (++count <= 3)
          faults += " cell row " + std::to_string(y / cell_.height + 1) + " column " +
                    std::to_string(x / cell_.width + 1) +
                    (expected ? at(x, y) ? " wrong colour" : " unpainted" : " painted outside") + ";";
      }
    if (offColour * 100 > rows_ * cell_.height * columns_ * cell_.width)
      faults += " " + std::to_string(offColour) + " pixels far from their blend;";
    return count || !faults.empty() ? std::to_string(count) + " pixels:" + faults : std::string();
  }

  std::map<int, KittyPlaced> kitty;
  int textCells = 0;
  int paintedOffScreen = 0;

 private:
  std::optional<Rgb>& at(int x, int y) { return pixels_[static_cast<std::size_t>(y * columns_ * cell_.width + x)]; }
  const std::optional<Rgb>& at(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y * columns_ * cell_.width + x)];
  }

  void control(std::string_view parameters, char final) {
    std::vector<int> numbers;
    if (!parameters.empty() && parameters[0] != '?') {
      numbers.push_back(0);
      for (char c : parameters)
        if (c == ';')
          numbers.push_back(0);
        else
          numbers.back() = numbers.back() * 10 + (c - '0');
    }
    const auto number = [&](std::size_t i, int fallback) {
      return i < numbers.size() && numbers[i] ? numbers[i] : fallback;
    };
    if (final == 'H') {
      row_ = number(0, 1) - 1;
      column_ = number(1, 1) - 1;
    } else if (final == 'r') {
      top_ = number(0, 1) - 1;
      bottom_ = number(1, rows_) - 1;
      row_ = column_ = 0;
    } else if (final == 'J' && number(0, 0) == 2) {
      std::fill(pixels_.begin(), pixels_.end(), std::nullopt);
    }
  }

  void scroll(int shift) {  // the scroll region, `shift` rows up (down when negative)
    const int width = columns_ * cell_.width;
    std::vector<std::optional<Rgb>> moved(pixels_);
    for (int row = top_; row <= bottom_; ++row) {
      const int from = row + shift;
      for (int y = 0; y < cell_.height; ++y)
        for (int x = 0; x < width; ++x)
          moved[static_cast<std::size_t>((row * cell_.height + y) * width + x)] =
              from >= top_ && from <= bottom_ ? at(x, from * cell_.height + y) : std::nullopt;
    }
    pixels_ = std::move(moved);
    // Kitty placements are anchored to cells: those in the region move with
    // it, and one scrolled out of it is gone.
    for (auto placed = kitty.begin(); placed != kitty.end();) {
      KittyPlaced& p = placed->second;
      if (p.row < top_ || p.row > bottom_) {
        ++placed;
        continue;
      }
      p.row -= shift;
      placed = p.row < top_ || p.row > bottom_ ? kitty.erase(placed) : std::next(placed);
    }
  }

  void sixel(std::string_view bytes) {
    const std::optional<DecodedSixel> image = decodeSixel(bytes);
    ASSERT_TRUE(image);
    for (int y = 0; y < image->height; ++y)
      for (int x = 0; x < image->width; ++x) {
        if (!image->at(x, y)) continue;
        const int sx = column_ * cell_.width + x, sy = row_ * cell_.height + y;
        if (sx >= columns_ * cell_.width || sy >= rows_ * cell_.height)
          ++paintedOffScreen;
        else
          at(sx, sy) = image->at(x, y);
      }
    const int lastRow = row_ + ((image->height + 5) / 6 * 6 - 1) / cell_.height;
    row_ = lastRow + 1;
    if (row_ > bottom_) {
      scroll(row_ - bottom_);
      row_ = bottom_;
    }
  }

  void kittyChunk(std::string_view bytes) {
    const KittyCommand command = kittyCommands(bytes).front();
    const auto key = [&](const char* name) {
      auto found = command.keys.find(name);
      return found == command.keys.end() ? std::string() : found->second;
    };
    if (key("a") == "d") {
      if (key("d") == "A")
        kitty.clear();
      else
        kitty.erase(std::stoi(key("i")));
      return;
    }
    if (key("a") == "p") {  // an image held placed again: its one placement moves
      EXPECT_EQ(key("C"), "1") << "the cursor stays: nothing scrolls";
      KittyPlaced& placed = kitty.at(std::stoi(key("i")));
      placed.row = row_;
      placed.column = column_;
      placed.z = key("z").empty() ? 0 : std::stoi(key("z"));
      return;
    }
    if (key("a") == "T") {
      EXPECT_EQ(key("C"), "1") << "the cursor stays: nothing scrolls";
      pendingId_ = std::stoi(key("i"));
      pending_ = {
          row_, column_, std::stoi(key("c")), std::stoi(key("r")), {}, key("z").empty() ? 0 : std::stoi(key("z"))};
      payload_.clear();
      size_ = static_cast<std::size_t>(std::stoi(key("s")) * std::stoi(key("v")) * 3);
    }
    payload_ += command.payload;
    if (key("m") == "0") {
      pending_.rgb = inflated(fromBase64(payload_), size_).value_or(std::vector<std::uint8_t>{});
      kitty[pendingId_] = pending_;
    }
  }

  int columns_, rows_;
  PixelSize cell_;
  int row_ = 0, column_ = 0, top_ = 0, bottom_;
  std::vector<std::optional<Rgb>> pixels_;
  KittyPlaced pending_{};
  int pendingId_ = 0;
  std::string payload_;
  std::size_t size_ = 0;
};

enum class Protocol { sixel, kitty };

struct SizeCase {
  const char* name;
  int columns, rows, cellWidth, cellHeight;
  int top, left;  // the screen's offset in cells, as the text display places it
};

// clang-format off
const SizeCase kSizes[] = {
    {"80x24 of 9x15", 80, 24, 9, 15, 0, 0},
    {"80x24 of 6x13", 80, 24, 6, 13, 0, 0},
    {"80x24 of 10x20", 80, 24, 10, 20, 0, 0},
    {"80x25 of 9x16", 80, 25, 9, 16, 0, 0},
    {"80x25 of 6x13", 80, 25, 6, 13, 0, 0},
    {"80x26 of 6x13", 80, 26, 6, 13, 0, 0},
    {"81x27 of 9x15", 81, 27, 9, 15, 1, 0},
    {"120x40 of 9x16", 120, 40, 9, 16, 7, 20},
};
// clang-format on

class Placement : public ::testing::TestWithParam<std::tuple<Protocol, SizeCase>> {
 protected:
  // Rows that tell each other apart, to their last column.
  static void fillRows(Machine& machine) {
    for (int row = 1; row <= 24; ++row) {
      const std::string text = "row " + std::to_string(row);
      const auto attribute = static_cast<std::uint8_t>((row % 7 + 1) << 4 | 0x0F);
      for (int column = 1; column <= 80; ++column)
        machine.screen().at(row, column) = Cell{
            static_cast<std::uint8_t>(column <= static_cast<int>(text.size()) ? text[column - 1] : '.'), attribute};
      machine.screen().at(row, 80) = Cell{'X', attribute};
    }
  }

  // The model shows the machine's rows from `firstRow` (1-based) at the
  // case's offset and nothing else.
  static void expectShows(const ScreenModel& model, const Machine& machine, Protocol protocol, const SizeCase& size,
                          int firstRow, const std::string& when) {
    SCOPED_TRACE(when);
    const auto cursor = machine.pointer.cursor();
    Page screen = machine.screen();
    if (cursor)
      screen.at(cursor->row, cursor->column) =
          tuvonel::frame::drawnOver(screen.at(cursor->row, cursor->column), tuvonel::frame::pointerCursorAt(*cursor));
    const Picture picture = tuvonel::pixels::renderText(screen, machine.palette, machine.glyphs);
    EXPECT_EQ(model.textCells, 0);
    if (protocol == Protocol::sixel) {
      EXPECT_EQ(model.paintedOffScreen, 0);
      EXPECT_EQ(model.sixelFaults(picture, firstRow, size.top, size.left), "");
      return;
    }
    const int shown = std::min(size.rows, kRows);
    std::map<int, int> byRow;  // terminal row -> the id of the row's image there
    for (const auto& [id, placed] : model.kitty) {
      EXPECT_EQ(placed.cellRows, 1);
      if (placed.z > 0) continue;  // a patch of a few cells, over a row's image
      EXPECT_TRUE(byRow.emplace(placed.row, id).second) << "two images on row " << placed.row + 1;
      EXPECT_EQ(placed.column, size.left);
      EXPECT_EQ(placed.cellColumns, kColumns);
    }
    ASSERT_EQ(static_cast<int>(byRow.size()), shown);
    for (int row = 0; row < shown; ++row) {
      ASSERT_TRUE(byRow.count(size.top + row)) << "nothing on terminal row " << size.top + row + 1;
      std::vector<std::uint8_t> rgb = model.kitty.at(byRow.at(size.top + row)).rgb;
      ASSERT_EQ(rgb.size(), static_cast<std::size_t>(720 * 16 * 3));
      for (const auto& [id, placed] : model.kitty) {  // the patches drawn over it
        if (placed.z <= 0 || placed.row != size.top + row) continue;
        const int at = placed.column - size.left, across = placed.cellColumns * 9;
        ASSERT_EQ(placed.rgb.size(), static_cast<std::size_t>(across * 16 * 3));
        for (int y = 0; y < 16; ++y)
          std::copy_n(placed.rgb.begin() + y * across * 3, across * 3, rgb.begin() + (y * 720 + at * 9) * 3);
      }
      int wrong = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 720; ++x) {
          const std::size_t i = static_cast<std::size_t>(y * 720 + x) * 3;
          wrong += Rgb{rgb[i], rgb[i + 1], rgb[i + 2]} != picture.at(x, (firstRow - 1 + row) * 16 + y);
        }
      EXPECT_EQ(wrong, 0) << "terminal row " << size.top + row + 1 << " should show row " << firstRow + row;
    }
  }
};

// The frames of a session on one terminal: the start, a change on the last
// row shown, the error stop's prompt on row 25 and that row blank again.
TEST_P(Placement, ShowsTheTextDisplaysRowsAtItsOffsetAndNothingOutside) {
  const auto& [protocol, size] = GetParam();
  const std::string cell = "\x1b[6;" + std::to_string(size.cellHeight) + ";" + std::to_string(size.cellWidth) + "t";
  const std::string replies =
      protocol == Protocol::kitty ? "\x1b_Gi=31;OK\x1b\\\x1b[?62;c" : cell + "\x1b[?1;0;256S\x1b[?63;1;2;4;6c";
  Terminal terminal(size.columns, size.rows, size.cellWidth, size.cellHeight, replies);
  std::string received, whyNot;
  std::unique_ptr<PictureDisplay> display = openPictureDisplay(terminal.slave, received, whyNot);
  ASSERT_TRUE(display);
  ScreenModel model(size.columns, size.rows, {size.cellWidth, size.cellHeight});
  Machine machine;
  machine.setMode(kTextModeNoBurst);
  fillRows(machine);
  TimePoint now{};

  model.feed(display->redraw());
  model.feed(display->update(machine, now, true));
  expectShows(model, machine, protocol, size, 1, "the start");

  machine.screen().at(24, 40) = Cell{'#', 0x4E};
  model.feed(display->update(machine, now, true));
  expectShows(model, machine, protocol, size, 1, "row 24 changed");

  const std::string prompt = "Hit any key to return to system";
  for (std::size_t i = 0; i < prompt.size(); ++i)
    machine.screen().at(25, static_cast<int>(i) + 1) = Cell{static_cast<std::uint8_t>(prompt[i]), 0x07};
  model.feed(display->update(machine, now, true));
  expectShows(model, machine, protocol, size, size.rows == 24 ? 2 : 1, "a prompt on row 25");

  for (int column = 1; column <= 80; ++column) machine.screen().at(25, column) = Cell{};
  model.feed(display->update(machine, now, true));
  expectShows(model, machine, protocol, size, 1, "row 25 blank again");
  EXPECT_TRUE(display->update(machine, now, true).empty());
}

// The viewer scrolled a line in kitty: the terminal moves the rows it holds
// with its scroll region; only the new line and the status line are sent.
class KittyScrolling : public Placement {
 protected:
  void SetUp() override {
    const SizeCase& size = std::get<1>(GetParam());
    terminal = std::make_unique<Terminal>(size.columns, size.rows, size.cellWidth, size.cellHeight,
                                          "\x1b_Gi=31;OK\x1b\\\x1b[?62;c");
    std::string received, whyNot;
    display = openPictureDisplay(terminal->slave, received, whyNot);
    ASSERT_TRUE(display);
    model = std::make_unique<ScreenModel>(size.columns, size.rows, PixelSize{size.cellWidth, size.cellHeight});
    machine.setMode(kTextModeNoBurst);
    showLines(1);
    model->feed(display->redraw());
    model->feed(display->update(machine, TimePoint{}, true));
  }
  // Text on rows 1-23 from line `first`, a status line on row 24.
  void showLines(int first) {
    for (int row = 1; row <= 24; ++row) {
      const std::string text = row == 24 ? "status " + std::to_string(first) : "line " + std::to_string(first + row);
      for (int column = 1; column <= 80; ++column)
        machine.screen().at(row, column) =
            Cell{static_cast<std::uint8_t>(column <= static_cast<int>(text.size()) ? text[column - 1] : ' '),
                 static_cast<std::uint8_t>(row == 24 ? 0x70 : 0x1F)};
    }
  }
  // The bytes of the next frame, fed to the model.
  std::string update() {
    std::string bytes = display->update(machine, TimePoint{}, true);
    model->feed(bytes);
    return bytes;
  }
  void expectShown(const std::string& when) {
    expectShows(*model, machine, std::get<0>(GetParam()), std::get<1>(GetParam()), 1, when);
  }

  std::unique_ptr<Terminal> terminal;
  std::unique_ptr<PictureDisplay> display;
  std::unique_ptr<ScreenModel> model;
  Machine machine;
};

int imagesSent(const std::string& bytes) {
  int sent = 0;
  for (const KittyCommand& command : kittyCommands(bytes))
    sent += command.keys.count("a") && command.keys.at("a") == "T";
  return sent;
}

TEST_P(KittyScrolling, AScrolledLineMovesTheRowsTheTerminalHolds) {
  for (const int first : {2, 3, 2}) {
    showLines(first);
    const std::string bytes = update();
    expectShown("lines from " + std::to_string(first));
    EXPECT_EQ(imagesSent(bytes), 2) << "images sent for a one-line scroll";
    EXPECT_LT(bytes.size(), 6000u);
  }
}

// The mouse cursor in kitty: a move sends a patch of the cells it left and
// entered, not their rows; a scroll under it moves the rows and patches.
TEST_P(KittyScrolling, APointerMoveSendsItsCellsAndAScrollMovesThemAlong) {
  for (int step = 0; step < 8; ++step) {  // more moves than a row keeps patches for
    machine.pointer.moveTo(5 + step % 2, 10 + step);
    const std::string bytes = update();
    expectShown("pointer move " + std::to_string(step));
    if (step > 0) {
      EXPECT_LT(bytes.size(), 1000u) << "two cells' worth, not two rows";
    }
  }
  showLines(2);
  update();
  expectShown("scrolled under the pointer");
}

INSTANTIATE_TEST_SUITE_P(Terminals, KittyScrolling,
                         ::testing::Combine(::testing::Values(Protocol::kitty), ::testing::ValuesIn(kSizes)),
                         [](const ::testing::TestParamInfo<std::tuple<Protocol, SizeCase>>& info) {
                           return tuvonel::testing::caseName(std::get<1>(info.param).name, info.index);
                         });

INSTANTIATE_TEST_SUITE_P(Terminals, Placement,
                         ::testing::Combine(::testing::Values(Protocol::sixel, Protocol::kitty),
                                            ::testing::ValuesIn(kSizes)),
                         [](const ::testing::TestParamInfo<std::tuple<Protocol, SizeCase>>& info) {
                           return tuvonel::testing::caseName(
                               std::string(std::get<0>(info.param) == Protocol::kitty ? "kitty " : "sixel ") +
                                   std::get<1>(info.param).name,
                               info.index);
                         });

// A resize places the pictures anew: the old ones are cleared away first.
TEST(PlacementResized, ClearsAndRedrawsAtTheNewOffset) {
  Terminal terminal(80, 24, 9, 15, "\x1b[6;15;9t\x1b[?63;1;2;4;6c");
  std::string received, whyNot;
  std::unique_ptr<PictureDisplay> display = openPictureDisplay(terminal.slave, received, whyNot);
  ASSERT_TRUE(display);
  Machine machine;
  machine.setMode(kTextModeNoBurst);
  machine.screen().at(1, 1) = Cell{'A', 0x1F};
  display->update(machine, TimePoint{}, true);
  EXPECT_EQ(display->view().placement.rows, 24);

  display->resized({100, 31}, {900, 465});
  EXPECT_EQ(display->view().placement.top, 3);
  EXPECT_EQ(display->view().placement.left, 10);
  const std::string bytes = display->redraw();
  ScreenModel model(100, 31, {9, 15});
  model.feed(bytes);
  EXPECT_EQ(model.sixelFaults(tuvonel::pixels::renderText(machine.screen(), machine.palette, machine.glyphs), 1, 3, 10),
            "");
  EXPECT_LT(bytes.find("\x1b[2J"), bytes.find("\x1bP")) << "cleared before the first image";

  display->resized({60, 20}, {540, 300});  // too small: placed as before, for when it grows again
  EXPECT_EQ(display->view().placement.top, 3);
}

// Sizes no terminal has are not believed: the text display, and a line
// saying which size was reported.
struct ReportCase {
  const char* name;
  std::string replies;
  bool pictures;
  const char* said;  // in the reason, when no pictures
};
const ReportCase kReports[] = {
    {"xterm's own font", "\x1b[6;13;6t\x1b[4;325;480t\x1b[?63;1;2;4;6c", true, ""},
    {"the largest cells believed", "\x1b[6;128;64t\x1b[?63;4c", true, ""},
    {"cells of 1000x1000", "\x1b[6;1000;1000t\x1b[?63;1;2;4;6c", false, "cells of 1000x1000 pixels"},
    {"cells one pixel wide", "\x1b[6;1000000;1t\x1b[?63;4c", false, "cells of 1x1000000 pixels"},
    {"cells too small", "\x1b[6;5;3t\x1b[?63;4c", false, "cells of 3x5 pixels"},
    {"kitty with huge cells", "\x1b_Gi=31;OK\x1b\\\x1b[6;1000;1000t\x1b[?62;c", false, "cells of 1000x1000"},
    {"a text area too large", "\x1b[6;16;9t\x1b[4;1000000;1000000t\x1b[?63;4c", false,
     "text area of 1000000x1000000 pixels"},
};
class ReportedSizes : public ::testing::TestWithParam<ReportCase> {};
TEST_P(ReportedSizes, AreBelievedOnlyWithinBounds) {
  const ReportCase& c = GetParam();
  Terminal terminal(80, 25, 9, 16, c.replies);
  std::string received, whyNot;
  const std::unique_ptr<PictureDisplay> display = openPictureDisplay(terminal.slave, received, whyNot);
  EXPECT_EQ(display != nullptr, c.pictures);
  if (!c.pictures) {
    EXPECT_NE(whyNot.find(c.said), std::string::npos) << whyNot;
  }
}
INSTANTIATE_TEST_SUITE_P(Terminals, ReportedSizes, ::testing::ValuesIn(kReports),
                         [](const ::testing::TestParamInfo<ReportCase>& info) {
                           return tuvonel::testing::caseName(info.param.name, info.index);
                         });

// A resize that reports an absurd text area keeps the cell size it had.
TEST(PlacementResized, KeepsItsCellSizeWhenTheNewSizeIsAbsurd) {
  Terminal terminal(80, 25, 9, 16, "\x1b[6;16;9t\x1b[?63;1;2;4;6c");
  std::string received, whyNot;
  std::unique_ptr<PictureDisplay> display = openPictureDisplay(terminal.slave, received, whyNot);
  ASSERT_TRUE(display);
  Machine machine;
  machine.setMode(kTextModeNoBurst);
  machine.screen().at(1, 1) = Cell{'A', 0x1F};
  display->update(machine, TimePoint{}, true);
  display->resized({80, 25}, {80 * 1000, 25 * 1000});
  ScreenModel model(80, 25, {9, 16});
  model.feed(display->redraw());
  EXPECT_EQ(model.sixelFaults(tuvonel::pixels::renderText(machine.screen(), machine.palette, machine.glyphs), 1, 0, 0),
            "");
}

}  // namespace
}  // namespace tuvonel::terminal::graphics
