// The tree `make install` makes, installed into a scratch DESTDIR: the
// installed binary, started in tmux from a folder that has nothing to do
// with it (or a project folder that shares a file name with the library),
// finds its library and shows it; from a copy of the whole library, it reads
// the copy; with the library read-only, a missing font ends as a file that
// cannot be made does.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "scratch_folder.h"
#include "strict_terminal.h"
#include "tmux_session.h"

namespace tuvonel::launch {
namespace {

namespace fs = std::filesystem;
using terminal::testing::shellQuoted;
using terminal::testing::StrictTerminal;
using terminal::testing::Tmux;

constexpr std::string_view kMainMenu = "-= The main menu =-";

class InstalledTree : public ::testing::Test {
 protected:
  InstalledTree() {
    // Open to every user, for the run as nobody.
    fs::permissions(scratch.path(), fs::perms::all & ~fs::perms::others_write & ~fs::perms::group_write);
    fs::create_directory(home());
    const std::string install = "DESTDIR=" + shellQuoted(stage().string()) + " " + shellQuoted(TUVONEL_CMAKE) +
                                " --install " + shellQuoted(TUVONEL_BUILD_DIR) + " --prefix /usr >/dev/null";
    installed = std::system(install.c_str()) == 0;
  }
  ~InstalledTree() override {
    std::error_code ignored;
    fs::permissions(library(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }

  fs::path stage() const { return scratch.path() / "stage"; }
  fs::path home() const { return scratch.path() / "home"; }
  fs::path binary() const { return stage() / "usr/bin/tuvonel"; }
  fs::path library() const { return stage() / "usr/share/tuvonel/library"; }

  // Starts `command` in a shell in `home`, echoing its status when it ends.
  void start(const std::string& command) const {
    tmux.startShell("installed", 25, 80);
    tmux.typeLine("installed", "cd " + shellQuoted(home().string()) + " && " + command + "; echo status=$?");
  }
  bool waitForText(std::string_view text) const {
    return tmux.waitFor("installed", [text](const StrictTerminal& s) { return s.shows(text); });
  }
  void press(const std::string& key) const { tmux.run("send-keys -t installed " + key); }
  // From the main menu: README.TXT, whose text must show `line`, then Esc,
  // Esc, and the program's end status 0.
  void readTheReadmeAndLeave(std::string_view line) const {
    ASSERT_TRUE(waitForText(kMainMenu));
    press("Enter");
    ASSERT_TRUE(waitForText("| File: readme.txt"));
    EXPECT_TRUE(waitForText(line));
    press("Escape");
    ASSERT_TRUE(waitForText(kMainMenu));
    press("Escape");
    EXPECT_TRUE(waitForText("status=0"));
  }

  tuvonel::testing::ScratchFolder scratch;
  Tmux tmux;
  bool installed = false;
};

TEST_F(InstalledTree, HoldsWhatTheSystemNeeds) {
  ASSERT_TRUE(installed);
  for (const char* file :
       {"usr/bin/tuvonel", "usr/bin/tuvonel-window", "usr/share/tuvonel/library/readme.txt",
        "usr/share/tuvonel/library/ROMAN-1.FNT", "usr/share/man/man1/tuvonel.1.gz",
        "usr/share/man/man1/tuvonel-window.1.gz", "usr/share/applications/tuvonel.desktop",
        "usr/share/applications/tuvonel-terminal.desktop", "usr/share/icons/hicolor/16x16/apps/tuvonel.png",
        "usr/share/icons/hicolor/32x32/apps/tuvonel.png", "usr/share/icons/hicolor/48x48/apps/tuvonel.png",
        "usr/share/icons/hicolor/128x128/apps/tuvonel.png", "usr/share/icons/hicolor/scalable/apps/tuvonel.svg",
        "usr/share/doc/tuvonel-data/FONTS.txt", "usr/share/doc/tuvonel/copyright",
        "usr/share/doc/tuvonel-window/changelog.Debian.gz"})
    EXPECT_TRUE(fs::is_regular_file(stage() / file)) << file;
  int fonts = 0;
  for (const auto& entry : fs::directory_iterator(library())) fonts += entry.path().extension() == ".FNT";
  EXPECT_EQ(fonts, 7);
  EXPECT_FALSE(fs::exists(library() / "licences"));  // they lie with the documentation
}

TEST_F(InstalledTree, StartedFromAnUnrelatedFolderShowsTheMenuAndOpensTheReadme) {
  if (!Tmux::installed()) GTEST_SKIP() << "tmux is not installed";
  ASSERT_TRUE(installed);
  start(shellQuoted(binary().string()));
  readTheReadmeAndLeave("WELCOME TO TUVONEL");
  EXPECT_TRUE(fs::is_empty(home()));
}

// Every file of a folder, with its bytes.
std::vector<std::pair<std::string, std::string>> snapshot(const fs::path& folder,
                                                          const tuvonel::testing::ScratchFolder& scratch) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), scratch.path()).string();
    files.emplace_back(name, entry.is_regular_file() ? scratch.read(name) : std::string("<not a file>"));
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A C project's folder holds a README.txt, as the library does: still the
// installed library is read, and nothing is written into the project.
TEST_F(InstalledTree, StartedInAProjectFolderReadsTheInstalledLibraryAndLeavesTheFolderAsItWas) {
  if (!Tmux::installed()) GTEST_SKIP() << "tmux is not installed";
  ASSERT_TRUE(installed);
  scratch.write("home/README.txt", "How to build this project\n");
  scratch.write("home/main.c", "int main(void) { return 0; }\n");
  const auto before = snapshot(home(), scratch);
  start(shellQuoted(binary().string()));
  readTheReadmeAndLeave("WELCOME TO TUVONEL");
  EXPECT_EQ(snapshot(home(), scratch), before);
}

TEST_F(InstalledTree, StartedInACopyOfTheLibraryReadsTheCopy) {
  if (!Tmux::installed()) GTEST_SKIP() << "tmux is not installed";
  ASSERT_TRUE(installed);
  fs::copy(library(), home(), fs::copy_options::recursive);
  scratch.write("home/readme.txt", "heading\r\nMY OWN COPY OF THE LIBRARY\r\n");
  start(shellQuoted(binary().string()));
  readTheReadmeAndLeave("MY OWN COPY OF THE LIBRARY");
}

// The installed binary has no build folder beside it: its help names only
// the installed library.
TEST_F(InstalledTree, HelpNamesTheInstalledLibraryAlone) {
  ASSERT_TRUE(installed);
  FILE* help = ::popen((shellQuoted(binary().string()) + " --help").c_str(), "r");
  ASSERT_NE(help, nullptr);
  std::string text;
  for (char buffer[512]; std::fgets(buffer, sizeof buffer, help);) text += buffer;
  EXPECT_EQ(::pclose(help), 0);
  EXPECT_NE(text.find("\n  " + fs::canonical(library()).string() + "\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("bin/library"), std::string::npos) << text;
}

// As a user who may not write into the installed library (the test drops
// root's rights when it has them).
TEST_F(InstalledTree, AMissingFontInTheReadOnlyLibraryEndsInTheErrorStop) {
  if (!Tmux::installed()) GTEST_SKIP() << "tmux is not installed";
  ASSERT_TRUE(installed);
  fs::remove(library() / "KIDS-2.FNT");
  fs::permissions(library(), fs::perms::owner_write, fs::perm_options::remove);
  fs::permissions(home(), fs::perms::all);
  std::string asUser = shellQuoted(binary().string());
  if (::geteuid() == 0) asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups " + asUser;
  start(asUser);
  ASSERT_TRUE(waitForText(kMainMenu));
  press("Down");
  press("Down");
  press("Enter");  // CHANGE FONT
  ASSERT_TRUE(waitForText("Select font"));
  press("Enter");  // KIDS-2
  ASSERT_TRUE(waitForText("Path/File access error"));
  ASSERT_TRUE(waitForText("Hit any key to return to system"));
  EXPECT_TRUE(tmux.waitFor("installed", [&](const StrictTerminal& s) {
    if (s.shows("status=")) return true;
    press("x");  // a key during the pause before the prompt does not count
    return false;
  }));
  EXPECT_TRUE(waitForText("status=255"));
  EXPECT_FALSE(fs::exists(library() / "KIDS-2.FNT"));
}

}  // namespace
}  // namespace tuvonel::launch
