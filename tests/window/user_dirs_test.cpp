// The desktop's user-dirs.dirs read as the shell reads it, and only when it
// is a small regular file.
#include "backends/pixels/user_dirs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <future>
#include <string>

#include "scratch_folder.h"
#include "test_names.h"

namespace tuvonel::pixels {
namespace {

// Checks the two steps that find a desktop folder: userDirOf picks a variable's folder out of
// shell-like text, and readSmallRegularFile fetches such text from disk. The first is run on a
// table of texts with a fixed home and answers with an empty string when no folder can be taken.
// The second is run on real files, a FIFO and a link to a device in a scratch folder, each read in
// a thread with a time limit, and answers with no value when it refuses.
struct DirsCase {
  const char* name;
  std::string text;
  // Empty where no assignment counts: a relative folder, another variable, an open quote or
  // anything but a comment after the value.
  std::string pictures;  // with the home /home/u
};

class UserDirs : public ::testing::TestWithParam<DirsCase> {};

TEST_P(UserDirs, GiveThePicturesFolderTheShellWouldSet) {
  EXPECT_EQ(userDirOf(GetParam().text, "XDG_PICTURES_DIR", "/home/u"), GetParam().pictures);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, UserDirs,
    ::testing::Values(
        DirsCase{"as the desktop writes it", "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                 "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/u/Pictures"},
        DirsCase{"an absolute folder", "XDG_PICTURES_DIR=\"/srv/pics\"\n", "/srv/pics"},
        DirsCase{"the last assignment wins", "XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n",
                 "/home/u/b"},
        DirsCase{"braces", "XDG_PICTURES_DIR=\"${HOME}/Bilder\"", "/home/u/Bilder"},
        DirsCase{"bare", "XDG_PICTURES_DIR=$HOME/Pics", "/home/u/Pics"},
        DirsCase{"home alone", "XDG_PICTURES_DIR=\"$HOME\"", "/home/u"},
        DirsCase{"CR LF line ends", "XDG_PICTURES_DIR=\"$HOME/Pics\"\r\nXDG_MUSIC_DIR=\"$HOME/M\"\r\n",
                 "/home/u/Pics"},
        DirsCase{"blanks before, a comment after", "  \tXDG_PICTURES_DIR=\"$HOME/P\"  # mine\n", "/home/u/P"},
        DirsCase{"escapes in quotes", "XDG_PICTURES_DIR=\"$HOME/my \\\"best\\\" \\$1 \\\\ \\a\"",
                 "/home/u/my \"best\" $1 \\ \\a"},
        DirsCase{"escapes outside quotes", "XDG_PICTURES_DIR=$HOME/my\\ pics", "/home/u/my pics"},
        DirsCase{"single quotes keep $HOME as it is", "XDG_PICTURES_DIR='/p/$HOME'", "/p/$HOME"},
        DirsCase{"quotes run together", "XDG_PICTURES_DIR=\"$HOME\"'/a b'/c", "/home/u/a b/c"},
        DirsCase{"a commented line", "#XDG_PICTURES_DIR=\"/x\"\n", ""},
        DirsCase{"$HOMEx is another variable", "XDG_PICTURES_DIR=\"$HOMEx/P\"", ""},
        DirsCase{"$HOME_X is another variable", "XDG_PICTURES_DIR=\"$HOME_X/P\"", ""},
        DirsCase{"a relative folder", "XDG_PICTURES_DIR=\"Pictures\"", ""},
        DirsCase{"a relative one does not undo the last", "XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"b\"", "/a"},
        DirsCase{"another variable", "XDG_PICTURES_DIR=\"$XDG_DATA_HOME/p\"", ""},
        DirsCase{"an open quote", "XDG_PICTURES_DIR=\"$HOME/P\n", ""},
        DirsCase{"a command after", "XDG_PICTURES_DIR=\"/a\"; rm x", ""},
        DirsCase{"a second word", "XDG_PICTURES_DIR=/a b", ""},
        DirsCase{"blanks around =", "XDG_PICTURES_DIR = \"/a\"", ""},
        DirsCase{"a longer name", "MY_XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIRS=\"/b\"", ""},
        DirsCase{"empty", "XDG_PICTURES_DIR=", ""},
        DirsCase{"no file text", "", ""}),
    [](const ::testing::TestParamInfo<DirsCase>& info) { return testing::caseName(info.param.name, info.index); });
// clang-format on

TEST(UserDirsFile, WithoutAHomeOnlyAnAbsoluteFolderCounts) {
  // With an empty home, plain substitution would turn $HOME/P into /P, which looks absolute. The
  // result must still be empty, so an absolute result alone does not prove the home was known.
  EXPECT_EQ(userDirOf("XDG_PICTURES_DIR=\"$HOME/P\"", "XDG_PICTURES_DIR", ""), "");
  EXPECT_EQ(userDirOf("XDG_PICTURES_DIR=\"/P\"", "XDG_PICTURES_DIR", ""), "/P");
}

// Each read must come back at once: in a thread, so a hang fails the test
// instead of stopping it.
std::optional<std::string> readWithin(const std::filesystem::path& file) {
  // The lambda holds its own copy of the path, so the thread does not depend on the caller's
  // argument.
  auto read = std::async(std::launch::async, [file] { return readSmallRegularFile(file, kUserDirsMostBytes); });
  if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << file << " hung";
    // Returning would destroy the future, and the destructor of a future from std::async waits for
    // its thread, so the hang would only move there. The failure is recorded first, then the whole
    // test program ends.
    std::abort();  // the thread cannot be left behind
  }
  // Also rethrows here whatever the read threw in its thread.
  return read.get();
}

TEST(UserDirsFile, OnlyASmallRegularFileIsRead) {
  testing::ScratchFolder scratch({.prefix = "tuvonel-user-dirs", .enter = false});
  const std::filesystem::path dir = scratch.path();
  scratch.write("small", "XDG_PICTURES_DIR=\"/a\"\n");
  // Exactly the limit must still be read whole, and one byte more must be refused, not cut short.
  scratch.write("largest", std::string(kUserDirsMostBytes, '#'));
  scratch.write("too-large", std::string(kUserDirsMostBytes + 1, '#'));
  // An ordinary open of a FIFO for reading blocks until a writer comes, and none ever does here.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // Reading /dev/zero never reaches an end, and a device reports no useful size, so a size check
  // alone would not keep it out. The link also shows that what counts is the kind of file it leads
  // to.
  std::filesystem::create_symlink("/dev/zero", dir / "zero");
  std::filesystem::create_directory(dir / "folder");
  EXPECT_EQ(readWithin(dir / "small"), "XDG_PICTURES_DIR=\"/a\"\n");
  EXPECT_EQ(readWithin(dir / "largest")->size(), kUserDirsMostBytes);
  EXPECT_FALSE(readWithin(dir / "too-large"));
  EXPECT_FALSE(readWithin(dir / "fifo")) << "a FIFO with no writer";
  EXPECT_FALSE(readWithin(dir / "zero")) << "a link to a device";
  EXPECT_FALSE(readWithin(dir / "folder"));
  // A missing file gives no value, like the refused kinds, so the caller sees one answer for all
  // of them.
  EXPECT_FALSE(readWithin(dir / "missing"));
}

}  // namespace
}  // namespace tuvonel::pixels
