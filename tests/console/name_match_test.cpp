/*
 * Resolves names against real files and checks the status and path that come back. Each test fills
 * a ScratchFolder first and then calls resolveName, either with the bare name, which is looked up
 * from the current folder, or with a folder to look in. A found path carries the spelling on disk,
 * and a missing file still gets a path, while a missing directory gets none.
 */
#include "console/machine/name_match.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "scratch_folder.h"

namespace tuvonel {
namespace {

using testing::ScratchFolder;
using Status = ResolvedName::Status;

TEST(NameMatch, FindsNamesWithoutRegardToCase) {
  ScratchFolder dir;
  dir.write("README.TXT", "");
  dir.write("Colors.Txt", "");
  std::filesystem::create_directory(dir.path() / "Docs");
  dir.write("Docs/Deep.txt", "");

  struct Case {
    const char* asked;
    Status status;
    const char* path;
  };
  const Case cases[] = {
      {"readme.txt", Status::found, "README.TXT"},
      {"COLORS.txt", Status::found, "Colors.Txt"},
      {"docs/DEEP.TXT", Status::found, "Docs/Deep.txt"},
      {"docs\\deep.txt", Status::found, "Docs/Deep.txt"},
      {"NEW.FNT", Status::missingFile, "NEW.FNT"},
      {"DOCS/New.fnt", Status::missingFile, "Docs/New.fnt"},
      {"nowhere/a.txt", Status::missingDirectory, ""},
      {"README.TXT/a.txt", Status::missingDirectory, ""},  // a file is no directory
  };
  for (const Case& c : cases) {
    ResolvedName r = resolveName(c.asked);
    EXPECT_EQ(r.status, c.status) << c.asked;
    EXPECT_EQ(r.path, c.path) << c.asked;
  }
}

// The three files differ in case only, so they can exist side by side only on a case-sensitive
// file system. With no exact match the byte order decides: L (0x4C) sorts before l (0x6C), so
// BLOCK.FNT comes before Block.fnt.
TEST(NameMatch, ExactSpellingFirstThenByteOrder) {
  ScratchFolder dir;
  dir.write("block.fnt", "");
  dir.write("Block.fnt", "");
  dir.write("BLOCK.FNT", "");
  EXPECT_EQ(resolveName("block.fnt").path, "block.fnt");
  EXPECT_EQ(resolveName("Block.fnt").path, "Block.fnt");
  EXPECT_EQ(resolveName("bLoCk.FnT").path, "BLOCK.FNT");  // upper case sorts first
}

// The library folder given to the file slot: names are looked up there,
// whatever the current folder holds.
TEST(NameMatch, RelativeNamesAreLookedUpInTheGivenFolder) {
  ScratchFolder dir;
  dir.write("readme.txt", "");
  std::filesystem::create_directory(dir.path() / "Library");
  dir.write("Library/README.TXT", "");
  const std::string library = (dir.path() / "Library").string();
  EXPECT_EQ(resolveName("readme.txt", library).path, library + "/README.TXT");
  const ResolvedName missing = resolveName("BLOCK.FNT", library);
  EXPECT_EQ(missing.status, Status::missingFile);
  EXPECT_EQ(missing.path, library + "/BLOCK.FNT");
  // An absolute name is taken as it stands and the library folder plays no part.
  EXPECT_EQ(resolveName((dir.path() / "readme.txt").string(), library).path, (dir.path() / "readme.txt").string());
  // A library folder that does not exist counts as a missing file, unlike a missing directory
  // inside the name itself.
  EXPECT_EQ(resolveName("x.txt", dir.path().string() + "/gone").status, Status::missingFile);
}

}  // namespace
}  // namespace tuvonel
