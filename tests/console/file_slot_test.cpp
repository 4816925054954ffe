// Line reading, byte access and the failures of the file slot.
#include "console/machine/file_slot.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "console/machine/failures.h"
#include "scratch_folder.h"
#include "test_names.h"

namespace tuvonel {
namespace {

using testing::ScratchFolder;

// Reads once before asking atEnd, so a file with nothing to read throws Failure here and does not
// give an empty list. The default limit is longer than any line in the cases that use it.
std::vector<std::string> allLines(FileSlot& file, std::size_t keep = 32767) {
  std::vector<std::string> lines;
  do lines.push_back(file.readLine(keep));
  while (!file.atEnd());
  return lines;
}

// Bytes this process has had from read() so far.
std::uint64_t bytesRead() {
  std::ifstream io("/proc/self/io");
  std::string field;
  std::uint64_t value = 0;
  // The file holds pairs such as "rchar: 1234"; the name is read with its colon. Reading it adds a
  // little to the count itself, far below the margin the test allows.
  while (io >> field >> value)
    if (field == "rchar:") return value;
  return 0;
}

// A sparse file: its hole is NULs the program drops, and is passed over
// without being read where the file system says where the data is.
TEST(FileSlotHoles, AHoleOfNulsIsSkippedUnread) {
  // 4 GiB. The shift is done in off_t because 4 << 30 does not fit a 32-bit int.
  constexpr off_t kHole = off_t{4} << 30;
  struct Case {
    const char* name;
    std::string before, after;
    std::vector<std::string> lines;
  };
  // Lines are read with a limit of 80, so in the last case the 90 x's have already filled the line
  // when the hole begins; the CR LF behind the hole must still end it.
  const Case cases[] = {
      {"only a hole, no line end", "", "", {""}},
      {"a line, a hole, a line", "abc\r\n", "xyz\r\n", {"abc", "xyz"}},
      {"a hole inside a line", "ab", "cd\r\nlast", {"abcd", "last"}},
      {"a hole after a line kept whole", std::string(90, 'x'), "\r\nnext", {std::string(80, 'x'), "next"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::filesystem::path path = folder.path() / "readme.txt";
    {
      // The inner block closes the stream, so its bytes are in the file before the file is
      // lengthened.
      std::ofstream out(path, std::ios::binary);
      out << c.before;
    }
    // Lengthening writes no data: the new part reads as NULs and takes no space where the file
    // system supports holes.
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(static_cast<off_t>(c.before.size()) + kHole));
    {
      // Append mode keeps what is there; opening for plain output would cut the file to nothing
      // and lose the hole.
      std::ofstream out(path, std::ios::binary | std::ios::app);
      out << c.after;
    }
    const int probe = ::open(path.c_str(), O_RDONLY);
    // SEEK_HOLE gives the offset of the first hole, the file's size when there is none before its
    // end, or -1 on failure. The last two skip the test, as there would be nothing to pass over.
    const off_t firstHole = ::lseek(probe, 0, SEEK_HOLE);
    ::close(probe);
    if (firstHole < 0 || firstHole >= static_cast<off_t>(std::filesystem::file_size(path)))
      GTEST_SKIP() << "this file system keeps no holes";
    FileSlot file;
    file.setFolder(folder.path().string());
    file.openText("readme.txt");
    // Taken after the open, so the difference covers only the reading of the lines.
    const std::uint64_t before = bytesRead();
    EXPECT_EQ(allLines(file, 80), c.lines);
    // The bound is 16 MiB: ample for buffered reads around the hole, yet a small fraction of the 4
    // GiB a full read would count.
    EXPECT_LT(bytesRead() - before, std::uint64_t{1} << 24) << "the hole was read";
  }
}

struct LineCase {
  const char* name;
  // A std::string can hold NUL bytes, but only if built with a length: the NUL case passes 5,
  // without which the text would stop after "a".
  std::string bytes;
  std::vector<std::string> lines;
};

class ReadLineRules : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReadLineRules, SplitLikeDos) {
  ScratchFolder dir;
  dir.write("T.TXT", GetParam().bytes);
  FileSlot file;
  file.openText("T.TXT");
  EXPECT_EQ(allLines(file), GetParam().lines) << GetParam().name;
}

// A CR ends the line and takes one LF with it. In "a\r\n\nb\r\n" the second LF is therefore the
// first character of the next line, "\nb". An LF not preceded by a CR is text, and so is a CR
// directly after it.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadLineRules,
    ::testing::Values(LineCase{"CR LF lines", "one\r\ntwo\r\n", {"one", "two"}},
                      LineCase{"last line without line end", "one\r\ntwo", {"one", "two"}},
                      LineCase{"lone CR ends a line", "a\rb\r", {"a", "b"}},
                      LineCase{"LF after CR is consumed, a second one is not", "a\r\n\nb\r\n", {"a", "\nb"}},
                      LineCase{"lone LF stays in the line", "a\nb\nc\r\n", {"a\nb\nc"}},
                      LineCase{"CR straight after a lone LF stays too", "a\n\rb\r\n", {"a\n\rb"}},
                      LineCase{"NUL bytes are dropped", std::string("a\0b\r\n", 5), {"ab"}},
                      LineCase{"Ctrl-Z ends the file", "one\r\ntwo\x1aignored\r\n", {"one", "two"}},
                      LineCase{"empty lines count", "\r\n\r\nx\r\n", {"", "", "x"}},
                      LineCase{"tabs and high bytes are stored as they come", "\t\xB0\xDB\r\n", {"\t\xB0\xDB"}}),
    testing::CaseNamed());

TEST(ReadLine, KeepsOnlyTheFirstCharactersOfALongLine) {
  ScratchFolder dir;
  dir.write("LONG.TXT", std::string(100000, 'x') + "\r\nnext\r\n");
  FileSlot file;
  file.openText("LONG.TXT");
  EXPECT_EQ(file.readLine(80), std::string(80, 'x'));
  // The 99,920 x's beyond the limit are dropped but still consumed; otherwise this call would
  // return more of them.
  EXPECT_EQ(file.readLine(80), "next");
  EXPECT_TRUE(file.atEnd());
}

// The reader as it was written first, one byte at a time over the whole
// file, kept as the reference: each line and the position after it.
struct ReferenceLine {
  std::string text;
  // Bytes consumed so far, line end included, which is also the offset of the next unread byte.
  std::size_t position;
};

// Applies the line rules in their plainest form. The position moves on for every byte consumed,
// kept or not, so it does not depend on `keep`.
std::vector<ReferenceLine> byteAtATimeLines(const std::string& bytes, std::size_t keep) {
  std::vector<ReferenceLine> lines;
  std::size_t at = 0;
  // The cast keeps bytes from 0x80 up positive, so none of them can be taken for the -1 that marks
  // the end.
  auto peek = [&]() -> int { return at < bytes.size() ? static_cast<std::uint8_t>(bytes[at]) : -1; };
  auto atEnd = [&] { return peek() < 0 || peek() == 26; };
  while (!atEnd()) {
    std::string line;
    auto append = [&](char c) {
      if (line.size() < keep) line.push_back(c);
    };
    for (;;) {
      const int byte = peek();
      // Ctrl-Z is not consumed: it ends this line, and atEnd then sees it again and ends the file.
      if (byte < 0 || byte == 26) break;
      ++at;
      if (byte == 13) {
        if (peek() == 10) ++at;
        break;
      }
      if (byte == 10) {
        append('\n');
        // A CR straight after an LF is text and ends nothing: "a\n\rb\r\n" is one line, "a\n\rb",
        // with position 6.
        if (peek() == 13) {
          ++at;
          append('\r');
        }
        continue;
      }
      // A NUL adds nothing to the line but has been consumed, so a file of a single NUL gives one
      // empty line with position 1.
      if (byte != 0) append(static_cast<char>(byte));
    }
    lines.push_back({line, at});
  }
  return lines;
}

// Random files of the bytes that matter (CR, LF, NUL, Ctrl-Z) among text,
// in runs long enough to cross the read buffer: every line and position as
// the byte-at-a-time reader has them, for every kind of keep limit.
TEST(ReadLine, SkippingAheadReadsWhatTheByteAtATimeReaderReads) {
  ScratchFolder dir;
  // The fixed seed makes the same files on every run, so a failing file number can be run again.
  std::mt19937 random(20261225);
  const char alphabet[] = {'a', 'b', '\r', '\n', '\0', 26};
  // And by hand: line ends split where one read of the file ends (64 KB).
  const std::string upToARead(64 * 1024 - 1, 'x');
  // clang-format off
  const std::string byHand[] = {upToARead + "\n\rtail\r\n", upToARead + "\r\nnext\r\n", upToARead + "y\x1a" "after",
                                upToARead + "\0\rnext", "\n\r\r\n\n\0\r\x1a"};
  // clang-format on
  for (int file = 0; file < 120 + static_cast<int>(std::size(byHand)); ++file) {
    std::string bytes;
    // Every fourth random file aims at up to 299,999 bytes, the others at fewer than 2,000. For
    // the files made by hand the size is 0, so the filling loop leaves them as they are.
    const std::size_t size = file >= 120 ? 0 : random() % (file % 4 == 0 ? 300'000 : 2'000);
    if (file >= 120) bytes = byHand[file - 120];
    const int ctrlZOdds = file % 3 == 0 ? 200 : 1'000'000;  // most files hold no Ctrl-Z
    while (bytes.size() < size) {
      const unsigned pick = random() % 100;
      if (pick < 3) {
        // A run may go past the chosen size; the size only decides when to stop adding.
        bytes.append(random() % 100'000, 'x');  // a long run without a line end
      } else {
        // Picks from the first five entries only; Ctrl-Z comes in through the odds below, or
        // nearly every file would end after a few bytes.
        char c = alphabet[random() % 5];
        if (random() % ctrlZOdds == 0) c = 26;
        bytes.push_back(c);
      }
    }
    dir.write("random.txt", bytes);
    // A limit of 0 keeps no text at all, which leaves the positions and the number of lines to
    // show a wrong skip.
    for (std::size_t keep : {0, 1, 3, 80}) {
      SCOPED_TRACE("file " + std::to_string(file) + ", keep " + std::to_string(keep));
      const std::vector<ReferenceLine> expected = byteAtATimeLines(bytes, keep);
      FileSlot slot;
      slot.openText("random.txt");
      std::size_t line = 0;
      // Stops when either side runs out: the checks after the loop catch a slot that ends too
      // early and one that still has lines left.
      for (; !slot.atEnd() && line < expected.size(); ++line) {
        ASSERT_EQ(slot.readLine(keep), expected[line].text) << "line " << line;
        ASSERT_EQ(slot.textPosition(), expected[line].position) << "line " << line;
      }
      EXPECT_EQ(line, expected.size());
      EXPECT_TRUE(slot.atEnd());
    }
  }
}

// An empty file, a lone Ctrl-Z and a Ctrl-Z with text behind it are all at their end before the
// first read.
TEST(ReadLine, FailsAtTheEndOfTheFile) {
  ScratchFolder dir;
  struct Case {
    const char* bytes;
    std::size_t size;
  };
  // clang-format off
  for (const Case& c : {Case{"", 0}, Case{"\x1a", 1}, Case{"\x1a" "after", 6}}) {
    // clang-format on
    dir.write("E.TXT", std::string(c.bytes, c.size));
    FileSlot file;
    file.openText("E.TXT");
    EXPECT_TRUE(file.atEnd());
    try {
      file.readLine(80);
      // Reached only when readLine returned instead of throwing.
      ADD_FAILURE() << "read past the end of a file of " << c.size << " bytes";
    } catch (const Failure& f) {
      EXPECT_EQ(f.number, failure::kInputPastEnd);
    }
  }
}

// Gives the failure number of an open, or 0 when it succeeded, so that a table of cases can
// compare plain numbers.
int openFailure(const std::string& name, bool binary) {
  FileSlot file;
  try {
    if (binary)
      file.openBinary(name);
    else
      file.openText(name);
  } catch (const Failure& f) {
    return f.number;
  }
  return 0;
}

TEST(FileOpen, FailuresMapToTheirTexts) {
  ScratchFolder dir;
  // Made in capitals and asked for as "sub": the answer "file not found" instead of "path not
  // found" shows that the folder itself was matched.
  std::filesystem::create_directory(dir.path() / "SUB");
  std::filesystem::create_directory(dir.path() / "DIR.TXT");
  ::mkfifo((dir.path() / "FIFO.TXT").c_str(), 0644);
  std::filesystem::create_symlink("/dev/zero", dir.path() / "ZERO.TXT");
  dir.write("SECRET.TXT", "x\r\n");
  ::chmod((dir.path() / "SECRET.TXT").c_str(), 0);
  // Root can read a file whatever its mode, so the check on SECRET.TXT means something only for
  // other users.
  const bool root = ::geteuid() == 0;

  struct Case {
    const char* name;
    bool binary;
    int expected;
  };
  const Case cases[] = {
      {"MISSING.TXT", false, failure::kFileNotFound},
      {"NODIR/A.TXT", false, failure::kPathNotFound},
      {"NODIR/A.FNT", true, failure::kPathNotFound},
      {"DIR.TXT", false, failure::kPathFileAccessError},
      {"DIR.TXT", true, failure::kPathFileAccessError},
      {"FIFO.TXT", false, failure::kPathFileAccessError},  // must not hang
      {"FIFO.TXT", true, failure::kPathFileAccessError},
      {"ZERO.TXT", false, failure::kPathFileAccessError},  // never read forever
      {"sub/missing.txt", false, failure::kFileNotFound},  // directory matched without regard to case
  };
  for (const Case& c : cases)
    EXPECT_EQ(openFailure(c.name, c.binary), c.expected) << c.name << (c.binary ? " binary" : " text");
  if (!root) {
    EXPECT_EQ(openFailure("SECRET.TXT", false), failure::kPathFileAccessError);
  }
}

TEST(FileOpen, BinaryCreatesAMissingFileWithExactlyTheGivenName) {
  ScratchFolder dir;
  FileSlot file;
  file.openBinary("KIDS-2.FNT");
  // The new file is empty, so its first position already lies past the end and gives "", not a
  // failure.
  EXPECT_EQ(file.readByteAt(1), "");
  file.close();
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "KIDS-2.FNT"));
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "KIDS-2.FNT"), 0u);
}

// Two copies of the program started together in a folder without the font:
// the one that loses the race to create it opens the file the other made.
TEST(FileOpen, TwoCreatingTheSameMissingFileTogetherBothOpenIt) {
  ScratchFolder dir;
  for (int round = 0; round < 300; ++round) {
    // A new name each round, so the file is missing again when both threads start.
    const std::string name = "RACE" + std::to_string(round) + ".FNT";
    std::atomic<int> ready{0};
    int failures[2] = {0, 0};
    auto open = [&](int which) {
      FileSlot file;
      ++ready;
      // Each thread waits until both have counted themselves in, which brings the two opens as
      // close together as possible.
      while (ready.load() < 2) {}
      try {
        file.openBinary(name);
      } catch (const Failure& f) {
        // Each thread writes only its own element, and both are read after the joins. The failure
        // is caught here because an exception leaving a thread would end the whole test program.
        failures[which] = f.number;
      }
    };
    std::thread first(open, 0), second(open, 1);
    first.join();
    second.join();
    ASSERT_EQ(failures[0], 0) << "round " << round;
    ASSERT_EQ(failures[1], 0) << "round " << round;
  }
}

TEST(FileOpen, BinaryFindsAFileWrittenInAnotherCaseAndCreatesNothing) {
  ScratchFolder dir;
  dir.write("BLOCK.FNT", "AB");
  FileSlot file;
  file.openBinary("block.fnt");
  // The "B" shows that the existing file was opened; a newly created one would be empty.
  EXPECT_EQ(file.readByteAt(2), "B");
  file.close();
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "block.fnt"));
}

TEST(FileOpen, BinaryOpensAReadOnlyFileForReading) {
  ScratchFolder dir;
  dir.write("RO.FNT", "Z");
  ::chmod((dir.path() / "RO.FNT").c_str(), 0444);
  // Lets the child enter the folder once it has given up root.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  // Root may write anything: the open is tried in a child without its rights.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first: after setuid the process would no longer have the right to change it.
    // Exit code 2 marks a failure to drop the rights.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    // The child leaves through _exit on every path, so it runs neither the scratch folder's
    // destructor nor the rest of the tests, which belong to the parent.
    try {
      FileSlot file;
      file.openBinary("RO.FNT");
      ::_exit(file.readByteAt(1) == "Z" ? 0 : 3);
    } catch (const Failure& f) {
      ::_exit(10 + f.number % 100);
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 + failure number, or 3 for a wrong byte";
}

TEST(ReadByteAt, BytesByPositionAndNothingPastTheEnd) {
  ScratchFolder dir;
  std::string bytes(5000, '\0');
  // Neighbouring bytes differ by 7, so a read one position off gives a wrong value.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  dir.write("F.FNT", bytes);
  FileSlot file;
  file.openBinary("F.FNT");
  // Positions count from 1. Position 1 holds a NUL and must come back as a string of one
  // character, distinct from the "" past the end; 4096 and 4097 lie on either side of a 4 KB
  // boundary.
  for (int position : {1, 2, 4096, 4097, 5000})
    EXPECT_EQ(file.readByteAt(position), std::string(1, bytes[static_cast<std::size_t>(position - 1)])) << position;
  EXPECT_EQ(file.readByteAt(5001), "");
  EXPECT_EQ(file.readByteAt(3), std::string(1, bytes[2]));  // still usable after reading past the end
  try {
    file.readByteAt(0);
    ADD_FAILURE() << "position 0 accepted";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number, failure::kBadRecordNumber);
  }
}

// A slot that was never opened must refuse both kinds of read, while close can be called in any
// state.
TEST(FileSlotModes, OperationsOnAClosedSlotFail) {
  FileSlot file;
  EXPECT_THROW(file.readLine(80), Failure);
  EXPECT_THROW(file.readByteAt(1), Failure);
  file.close();  // closing a closed slot does nothing
  EXPECT_FALSE(file.isOpen());
}

}  // namespace
}  // namespace tuvonel
