// Files no one should meet, each with its exact outcome: the viewer shows
// what it can and the rest ends through the error stop, never a hang.
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "journeys/journey_support.h"
#include "test_names.h"

namespace tuvonel::testing {
namespace {

constexpr uid_t kNobody = 65534;

class HostileFiles : public Journey {
 protected:
  // The failure line the journey wrote to standard output, without its
  // address, or "" when there was none.
  std::string failureText() const {
    const std::string& out = host.standardOutput();
    const auto in = out.find(" in module");
    return in == std::string::npos || out.size() < 2 ? "" : out.substr(2, in - 2);
  }

  // Runs the journey in a child process without root's rights, so that
  // permissions count even when the tests run as root; returns its exit code
  // and the failure text it printed (through a pipe).
  std::pair<int, std::string> runUnprivileged(std::filesystem::perms folderPermissions = std::filesystem::perms::all) {
    std::filesystem::permissions(folder.path(), folderPermissions);
    int fds[2];
    if (::pipe(fds) != 0) return {-1, ""};
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(99);
      int code = 98;  // the journey did not end as a program does
      try {
        code = run();
      } catch (...) {}
      const std::string text = failureText();
      [[maybe_unused]] auto written = ::write(fds[1], text.data(), text.size());
      ::_exit(code);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
  }
};

TEST_F(HostileFiles, BinaryBytesAndTerminalEscapesShowAsGlyphs) {
  std::string bytes = "line 0\r\n";
  bytes +=
      "\x1b]0;owned\x07|\x1b[2J|\x1bP+q\x1b\\|\x9b"
      "31m|\xff\xfe\x80\r\n";
  // A line of random-looking binary: every code that shows as a glyph.
  for (int i = 1; i < 256; ++i)
    if (i != 26 && !(i >= 7 && i <= 13) && !(i >= 28 && i <= 31)) bytes.push_back(static_cast<char>(i));
  bytes += "\r\n";
  folder.write("readme.txt", bytes);
  Page shown;
  host.setInteractive(false);
  host.then(press({keys::kReturn})).then(look(shown, {keys::kEscape})).then(press({keys::kEscape}));
  EXPECT_EQ(run(), 0);
  // Every byte but the bell lands in a cell as it is: ESC 27 and 0x9B are glyphs.
  EXPECT_EQ(textAt(shown, 1, 1, 8), "\x1b]0;owne");
  EXPECT_EQ(textAt(shown, 1, 10, 6), "|\x1b[2J|");
  EXPECT_EQ(shown.at(1, 23).code, 0x9B);
  EXPECT_EQ(host.bellsHeard(), 1u);  // the BEL inside the OSC rang, as printing a 7 does
  for (int column = 1; column <= 6; ++column) EXPECT_EQ(shown.at(2, column).code, column);
  EXPECT_EQ(shown.at(2, 7).code, 14);
  EXPECT_EQ(shown.at(2, 80).code, 92);  // after 1-6, 14-25 and 27, the codes from 32 on
}

TEST_F(HostileFiles, TenThousandShortLinesAreCutAt801) {
  std::string bytes;
  for (int i = 0; i < 10000; ++i) bytes += std::to_string(i) + "\r\n";
  folder.write("readme.txt", bytes);
  Page shown;
  host.then(press({keys::kReturn})).then(look(shown, {keys::kEscape})).then(press({keys::kEscape}));
  EXPECT_EQ(run(), 0);
  EXPECT_NE(rowText(shown, 24).find("Line:  0 / 800 "), std::string::npos) << rowText(shown, 24);
}

struct NotAFile {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
};

class NotAFileUnderTheName : public HostileFiles, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(NotAFileUnderTheName, IsRefusedAtOnceWithPathFileAccessError) {
  GetParam().make(folder.path() / "readme.txt");
  host.setInteractive(false);
  host.then(press({keys::kReturn}));
  EXPECT_EQ(run(), 255) << GetParam().name;
  EXPECT_EQ(failureText(), "Path/File access error") << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotAFileUnderTheName,
    ::testing::Values(NotAFile{"directory", [](const auto& p) { std::filesystem::create_directory(p); }},
                      NotAFile{"FIFO", [](const auto& p) { ::mkfifo(p.c_str(), 0644); }},
                      NotAFile{"symlink to /dev/zero",
                               [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }}),
    CaseNamed());

TEST_F(HostileFiles, AFileWithoutReadPermission) {
  folder.write("readme.txt", "secret\r\n");
  ::chmod((folder.path() / "readme.txt").c_str(), 0);
  host.setInteractive(false);
  host.then(press({keys::kReturn}));
  const auto [code, text] = runUnprivileged();
  EXPECT_EQ(code, 255);
  EXPECT_EQ(text, "Path/File access error");
}

TEST_F(HostileFiles, AFontThatCannotBeCreatedInAReadOnlyFolder) {
  host.setInteractive(false);
  // CHANGE FONT, then KIDS-2.FNT, which does not exist and cannot be made.
  host.then(press({keys::kDown, keys::kDown, keys::kReturn})).then(press({keys::kReturn}));
  const auto path = folder.path();
  using std::filesystem::perms;
  const auto [code, text] = runUnprivileged(perms::owner_read | perms::owner_exec | perms::group_read |
                                            perms::group_exec | perms::others_read | perms::others_exec);
  EXPECT_EQ(code, 255);
  EXPECT_EQ(text, "Path/File access error");
  EXPECT_FALSE(std::filesystem::exists(path / "KIDS-2.FNT"));
}

// A folder that can be searched but not listed: name matching cannot see an
// entry in another case, so nothing may be created beside it.
struct UnlistedFolder {
  const char* name;
  std::filesystem::perms permissions;
  const char* fontName;  // the start font's name on disk
  int exitCode;
  const char* failure;
};

void PrintTo(const UnlistedFolder& c, std::ostream* out) { *out << c.name; }

class FolderThatCannotBeListed : public HostileFiles, public ::testing::WithParamInterface<UnlistedFolder> {};

TEST_P(FolderThatCannotBeListed, CreatesNoFontBesideTheRealOne) {
  const UnlistedFolder& c = GetParam();
  std::filesystem::remove(folder.path() / "block.fnt");
  folder.write(c.fontName, patternFont());
  folder.write("readme.txt", "0\r\nthere\r\n");
  host.setInteractive(false);
  host.then(press({keys::kReturn})).then(press({keys::kEscape})).then(press({keys::kEscape}));
  const auto path = folder.path();
  const auto [code, text] = runUnprivileged(c.permissions);
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  EXPECT_EQ(code, c.exitCode);
  EXPECT_EQ(text, c.failure);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path)) ++entries;
  EXPECT_EQ(entries, 2) << "a file was created";
}

using std::filesystem::perms;
constexpr perms kWriteAndSearch = perms::owner_write | perms::owner_exec | perms::group_write | perms::group_exec |
                                  perms::others_write | perms::others_exec;
constexpr perms kSearchOnly = perms::owner_all | perms::group_exec | perms::others_exec;

INSTANTIATE_TEST_SUITE_P(Permissions, FolderThatCannotBeListed,
                         ::testing::Values(UnlistedFolder{"write and search, font in upper case", kWriteAndSearch,
                                                          "BLOCK.FNT", 255, "Path/File access error"},
                                           UnlistedFolder{"search only, font in upper case", kSearchOnly, "BLOCK.FNT",
                                                          255, "Path/File access error"},
                                           UnlistedFolder{"write and search, exact names open", kWriteAndSearch,
                                                          "block.fnt", 0, ""}),
                         [](const auto& info) { return caseName(info.param.name, info.index); });

// What a name is, is looked at before it is opened: opening a device can
// act by itself. The start font is opened for reading only, so watchers see
// no write.
TEST_F(HostileFiles, NothingButARegularFileIsOpenedAndNothingIsOpenedForWriting) {
  ::mkfifo((folder.path() / "readme.txt").c_str(), 0644);
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, folder.path().c_str(), IN_OPEN | IN_CLOSE_WRITE), 0);
  host.setInteractive(false);
  host.then(press({keys::kReturn}));
  EXPECT_EQ(run(), 255);
  EXPECT_EQ(failureText(), "Path/File access error");

  std::vector<std::string> opened, written;
  alignas(inotify_event) char buffer[16384];
  for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* at = buffer; at < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      const std::string name = event->len ? event->name : "";
      if (event->mask & IN_OPEN) opened.push_back(name);
      if (event->mask & IN_CLOSE_WRITE) written.push_back(name);
      at += sizeof(inotify_event) + event->len;
    }
  }
  ::close(watch);
  EXPECT_EQ(opened, std::vector<std::string>{"block.fnt"});
  EXPECT_EQ(written, std::vector<std::string>{});
}

TEST_F(HostileFiles, AReadmeDeletedBetweenTwoOpenings) {
  folder.write("readme.txt", "0\r\nthere\r\n");
  host.setInteractive(false);
  host.then(press({keys::kReturn}))
      .then([&](Machine& m) {
        std::filesystem::remove(folder.path() / "readme.txt");
        m.keyboard.push(keys::kEscape);
      })
      .then(press({keys::kReturn}));
  EXPECT_EQ(run(), 255);
  EXPECT_EQ(failureText(), "File not found");
}

}  // namespace
}  // namespace tuvonel::testing
