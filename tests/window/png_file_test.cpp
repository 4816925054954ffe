// The PNG writer and the names PrintScreen gives its files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "backends/pixels/png_file.h"
#include "backends/pixels/screenshot_name.h"
#include "png_reading.h"

namespace tuvonel::pixels {
namespace {

namespace fs = std::filesystem;

class ScratchDirectory : public ::testing::Test {
 protected:
  ScratchDirectory() {
    std::string pattern = (fs::temp_directory_path() / "tuvonel-png-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder = pattern;
  }
  ~ScratchDirectory() override { fs::remove_all(folder); }
  fs::path folder;
};

using PngFile = ScratchDirectory;

TEST_F(PngFile, KeepsEveryPixelAt720By400) {
  Picture picture;
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x)
      picture.pixels[static_cast<std::size_t>(y * kPictureWidth + x)] =
          packRgba(Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x ^ y)});
  ASSERT_TRUE(writePng(folder / "p.png", picture));

  const auto read = testing::readPng(folder / "p.png");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->width, kPictureWidth);
  ASSERT_EQ(read->height, kPictureHeight);
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x) ASSERT_EQ(read->at(x, y), picture.at(x, y)) << x << "," << y;
}

TEST_F(PngFile, AFileThatCannotBeMadeGivesTheReason) {
  std::string error;
  EXPECT_FALSE(writePng(folder / "missing" / "p.png", Picture{}, &error));
  EXPECT_FALSE(error.empty());
}

using ScreenshotName = ScratchDirectory;

TEST_F(ScreenshotName, IsDatedAndNeverOverwritesAShotOfTheSameSecond) {
  std::tm time{};
  time.tm_year = 2025 - 1900;
  time.tm_mon = 0;  // January
  time.tm_mday = 9;
  time.tm_hour = 7;
  time.tm_min = 5;
  time.tm_sec = 3;
  EXPECT_EQ(screenshotName(time), "tuvonel-20250109-070503.png");

  EXPECT_EQ(freeScreenshotPath(folder, time), folder / "tuvonel-20250109-070503.png");
  std::ofstream(folder / "tuvonel-20250109-070503.png") << "x";
  EXPECT_EQ(freeScreenshotPath(folder, time), folder / "tuvonel-20250109-070503-2.png");
  std::ofstream(folder / "tuvonel-20250109-070503-2.png") << "x";
  EXPECT_EQ(freeScreenshotPath(folder, time), folder / "tuvonel-20250109-070503-3.png");
}

}  // namespace
}  // namespace tuvonel::pixels
