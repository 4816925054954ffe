// The PNG writer, and where PrintScreen puts its files and how it makes them.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "backends/pixels/png_file.h"
#include "backends/pixels/screenshot_file.h"
#include "backends/pixels/screenshot_name.h"
#include "png_reading.h"
#include "scratch_folder.h"
#include "test_names.h"

namespace tuvonel::pixels {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so files left by one test are not seen by
// the next.
class ScratchDirectory : public ::testing::Test {
 protected:
  tuvonel::testing::ScratchFolder scratch{{.prefix = "tuvonel-png", .enter = false}};
  // Taken from `scratch`, so it must stay declared after it: members are initialised in the order
  // they are declared.
  const fs::path folder = scratch.path();
};

using PngFile = ScratchDirectory;

TEST_F(PngFile, KeepsEveryPixelAt720By400) {
  Picture picture;
  // The casts keep the low eight bits, so each channel wraps at 256: the pixel at x 300, y 10 is
  // red 44, green 10, blue 38. Neighbours differ, so a shifted row or swapped channels would show.
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x)
      picture.pixels[static_cast<std::size_t>(y * kPictureWidth + x)] =
          packRgba(Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x ^ y)});
  ASSERT_TRUE(writePng(folder / "p.png", picture));

  const auto read = testing::readPng(folder / "p.png");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->width, kPictureWidth);
  ASSERT_EQ(read->height, kPictureHeight);
  // The sizes are asserted first so that no lookup falls outside the picture read back; ASSERT
  // stops at the first wrong pixel.
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x) ASSERT_EQ(read->at(x, y), picture.at(x, y)) << x << "," << y;
}

TEST_F(PngFile, AFileThatCannotBeMadeGivesTheReason) {
  std::string error;
  EXPECT_FALSE(writePng(folder / "missing" / "p.png", Picture{}, &error));
  EXPECT_FALSE(error.empty());
}

using Screenshot = ScratchDirectory;

// `tm_year` counts from 1900 and `tm_mon` from 0. The one-digit fields make the names show their
// zero padding: 9 January, 07:05:03 becomes 20250109-070503.
std::tm aSecond() {
  std::tm time{};
  time.tm_year = 2025 - 1900;
  time.tm_mon = 0;  // January
  time.tm_mday = 9;
  time.tm_hour = 7;
  time.tm_min = 5;
  time.tm_sec = 3;
  return time;
}

// A file that cannot be opened reads as an empty string, so compare with text that is not empty.
std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(Screenshot, IsNamedByTheSecondAndNumberedWithinIt) {
  EXPECT_EQ(screenshotName(aSecond()), "tuvonel-20250109-070503.png");
  EXPECT_EQ(screenshotName(aSecond(), 2), "tuvonel-20250109-070503-2.png");
}

// A shot of the same second, and a link planted at the next name (pointing
// where nothing is yet): neither is written through; the picture gets the
// first name that is free.
TEST_F(Screenshot, NeverOverwritesNorFollowsALinkAtItsName) {
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // screenshot is saved.
  std::ofstream(folder / "tuvonel-20250109-070503.png") << "earlier";
  fs::create_symlink(folder / "planted", folder / "tuvonel-20250109-070503-2.png");
  const SavedScreenshot shot = saveScreenshot(Picture{}, folder, aSecond());
  ASSERT_TRUE(shot.saved) << shot.error;
  EXPECT_EQ(shot.path, folder / "tuvonel-20250109-070503-3.png");
  EXPECT_TRUE(testing::readPng(shot.path));
  EXPECT_EQ(contents(folder / "tuvonel-20250109-070503.png"), "earlier");
  // `exists` looks at the link's target, which is there only if a save wrote through the link.
  EXPECT_FALSE(fs::exists(folder / "planted"));
}

// Two windows saving into one folder in the same second keep every picture.
TEST_F(Screenshot, TwoSavingTogetherKeepEveryPicture) {
  constexpr int kEach = 30;
  std::vector<fs::path> paths[2];
  // Each thread appends to its own vector, so no lock is needed; the vectors are read only after
  // both joins.
  auto save = [&](int which) {
    for (int i = 0; i < kEach; ++i) {
      const SavedScreenshot shot = saveScreenshot(Picture{}, folder, aSecond());
      if (shot.saved) paths[which].push_back(shot.path);
    }
  };
  std::thread first(save, 0), second(save, 1);
  first.join();
  second.join();
  // The set folds equal paths together, so a name handed to both threads, or a save that failed,
  // brings the count below 60. Counting the directory as well catches stray files left beside the
  // pictures.
  std::set<fs::path> all(paths[0].begin(), paths[0].end());
  all.insert(paths[1].begin(), paths[1].end());
  EXPECT_EQ(all.size(), 2u * kEach);
  EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator())),
            2u * kEach);
  for (const fs::path& path : all) EXPECT_TRUE(testing::readPng(path)) << path;
}

// Every failure comes back as a reason, never as an exception or a half
// written file; as a user without root's rights, so permissions count.
TEST_F(Screenshot, FailuresAreToldNotThrown) {
  // `pictures` exists, but its parent loses every right below, so it cannot be reached and the
  // reason must be EACCES, not ENOENT.
  fs::create_directories(folder / "locked" / "pictures");
  fs::permissions(folder, fs::perms::all);
  fs::permissions(folder / "locked", fs::perms::none);
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first: once the user id is given up, the process may no longer change its
    // group. This cannot be undone, hence the child process.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    try {
      const SavedScreenshot locked = saveScreenshot(Picture{}, folder / "locked" / "pictures", aSecond());
      const SavedScreenshot missing = saveScreenshot(Picture{}, folder / "missing", aSecond());
      const SavedScreenshot none = saveScreenshot(Picture{}, fs::path(), aSecond());
      const bool told = !locked.saved && locked.error == std::strerror(EACCES) && !missing.saved &&
                        missing.error == std::strerror(ENOENT) && !none.saved && !none.error.empty();
      ::_exit(told ? 0 : 3);
    } catch (...) {
      ::_exit(4);
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Put back before the assertions, which may return early: without these rights an ordinary owner
  // could not list or empty the folder.
  fs::permissions(folder / "locked", fs::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3: a wrong or missing reason, 4: thrown";
}

TEST_F(Screenshot, AFileSizeLimitIsToldAndLeavesNoFile) {
  const pid_t child = ::fork();
  if (child == 0) {
    // Writing past the limit raises SIGXFSZ, which ends the process by default; ignored, it lets
    // the write fail with EFBIG instead.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &none);
    const SavedScreenshot shot = saveScreenshot(Picture{}, folder, aSecond());
    ::_exit(!shot.saved && shot.error == std::strerror(EFBIG) ? 0 : 3);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::is_empty(folder));
}

// Folder names are relative to the scratch folder. Home is fixed as `home` and exists only when
// `folders` makes it, itself or as a parent.
struct PlaceCase {
  const char* name;
  std::vector<const char*> folders;  // made under the scratch folder
  const char* picturesDir;           // "" for none
  const char* start;
  const char* library;
  const char* expected;                    // "" for none at all
  std::vector<const char*> readOnly = {};  // of `folders`: no new file can be made there
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from `Test`, so only the parameter interface is added;
// `TestWithParam` would bring in a second `Test` base.
class ScreenshotFolder : public ScratchDirectory, public ::testing::WithParamInterface<PlaceCase> {};

// Chosen as a user without root's rights, so a folder's mode counts.
TEST_P(ScreenshotFolder, IsTheFirstWritableOfTheUsersFoldersAndNeverTheLibrary) {
  const PlaceCase& c = GetParam();
  fs::permissions(folder, fs::perms::all);
  for (const char* made : c.folders) {
    fs::create_directories(folder / made);
    // Opens each level up to the scratch folder, since the umask may have narrowed them:
    // `home/Pictures` opens `home` too.
    for (fs::path p = folder / made; p != folder; p = p.parent_path()) fs::permissions(p, fs::perms::all);
  }
  // Runs after the loop above, which would otherwise open these folders again. They stay readable
  // and searchable; only writing is refused.
  for (const char* locked : c.readOnly)
    fs::permissions(folder / locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // An empty name must give an empty path, because `folder / ""` would name the scratch folder
  // itself, which is writable.
  auto under = [&](const char* name) { return *name ? folder / name : fs::path(); };
  const ScreenshotPlaces places{under(c.picturesDir).string(), folder / "home", under(c.start), under(c.library)};
  int answer[2];
  ASSERT_EQ(::pipe(answer), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(answer[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    const std::string chosen = screenshotFolder(places).string();
    ::_exit(::write(answer[1], chosen.data(), chosen.size()) == static_cast<ssize_t>(chosen.size()) ? 0 : 3);
  }
  ::close(answer[1]);
  // The path comes back through the pipe; reading ends when the last write end closes, so the
  // parent has closed its own copy first.
  std::string chosen;
  char buffer[4096];
  for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) > 0;)
    chosen.append(buffer, static_cast<std::size_t>(n));
  ::close(answer[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Checked before the path: a child that failed early also sends nothing, which would pass for
  // the cases that expect no folder.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(fs::path(chosen), under(c.expected));
}

// The library is made writable like the rest, so passing it over is not a matter of its mode.
// Spaces are dropped from the names: the first case becomes ThePicturesFolderFirst_0.
INSTANTIATE_TEST_SUITE_P(
    Places, ScreenshotFolder,
    ::testing::Values(
        PlaceCase{
            "the pictures folder first", {"pics", "home/Pictures", "start", "lib"}, "pics", "start", "lib", "pics"},
        PlaceCase{"else Pictures in home", {"home/Pictures", "start", "lib"}, "", "start", "lib", "home/Pictures"},
        PlaceCase{
            "a pictures folder that is not there", {"home/Pictures", "lib"}, "pics", "start", "lib", "home/Pictures"},
        PlaceCase{"else the start folder", {"home", "start", "lib"}, "", "start", "lib", "start"},
        PlaceCase{"never the library, started there", {"home", "lib"}, "", "lib", "lib", "home"},
        PlaceCase{
            "never the library, named as pictures", {"home/Pictures", "lib"}, "lib", "lib", "lib", "home/Pictures"},
        PlaceCase{"nowhere at all", {"lib"}, "", "lib", "lib", ""},
        PlaceCase{"a read-only pictures folder is passed over",
                  {"pics", "home/Pictures", "start", "lib"},
                  "pics",
                  "start",
                  "lib",
                  "home/Pictures",
                  {"pics"}},
        PlaceCase{
            "a read-only start folder, then home", {"home", "start", "lib"}, "", "start", "lib", "home", {"start"}},
        PlaceCase{"nothing that can be written", {"home", "start", "lib"}, "", "start", "lib", "", {"home", "start"}}),
    [](const auto& info) { return testing::caseName(info.param.name, info.index); });

}  // namespace
}  // namespace tuvonel::pixels
