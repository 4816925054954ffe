// Which folder is the library: named, else the current one when it holds
// the start font, else the installed one.
#include "backends/common/library_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "test_names.h"

namespace tuvonel::launch {
namespace {

namespace fs = std::filesystem;

// A scratch folder (made current) with three places below it: "here",
// "installed" and "built", each holding the files a case gives it.
class Places : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so every test starts with these three folders
  // present and empty, and with no others.
  Places() {
    for (const char* place : {"here", "installed", "built"}) fs::create_directory(folder(place));
  }
  fs::path folder(const std::string& place) const { return scratch.path() / place; }
  // The content is a single "x", no real font, so a folder can pass as a library by the name of
  // its file alone.
  void put(const std::string& place, const std::string& name) const { scratch.write(place + "/" + name, "x"); }
  // Without an argument no folder is named, and the search starts at "here". "installed" stands
  // before "built", an order that the tests of precedence and of the tried list rely on.
  LibraryPlaces places(std::optional<std::string> named = std::nullopt) const {
    return {.named = std::move(named),
            .current = folder("here").string(),
            .installed = {folder("installed").string(), folder("built").string()}};
  }

  tuvonel::testing::ScratchFolder scratch;
};

// `fileInHere` is the only file put into "here"; `isLibrary` says whether that file is enough to
// make the folder the library.
struct HoldingCase {
  const char* name;
  const char* fileInHere;
  bool isLibrary;
};

// Places is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CurrentFolder : public Places, public ::testing::WithParamInterface<HoldingCase> {};

TEST_P(CurrentFolder, IsTheLibraryOnlyWhenItHoldsTheStartFont) {
  put("here", GetParam().fileInHere);
  // Gives the search somewhere to go on to: a row with false must end in "installed", which shows
  // that "here" was passed over and not that the search failed.
  put("installed", "block.fnt");
  const FoundLibrary found = findLibrary(places());
  // Stops the test here when nothing was found, since the next check dereferences the folder.
  ASSERT_TRUE(found.folder);
  EXPECT_EQ(*found.folder, (GetParam().isLibrary ? folder("here") : folder("installed")).string());
}

// A project folder often holds a file the library holds too: only the start
// font tells a library apart.
INSTANTIATE_TEST_SUITE_P(Files, CurrentFolder,
                         ::testing::Values(HoldingCase{"the start font", "block.fnt", true},
                                           HoldingCase{"the start font in capitals", "BLOCK.FNT", true},
                                           HoldingCase{"the start font in mixed case", "Block.Fnt", true},
                                           HoldingCase{"a project's readme", "README.txt", false},
                                           HoldingCase{"another font", "Kids-2.fnt", false},
                                           HoldingCase{"a text a menu names", "MOUSE.TXT", false},
                                           HoldingCase{"an example program", "3simulat.bas", false},
                                           HoldingCase{"a name close to the font's", "block.fnt.bak", false}),
                         [](const ::testing::TestParamInfo<HoldingCase>& info) {
                           return tuvonel::testing::caseName(info.param.name, info.index);
                         });

TEST_F(Places, AFolderUnderALibraryNameDoesNotMakeALibrary) {
  // The name matches but it is a directory, and only a file counts as the start font.
  fs::create_directory(folder("here") / "block.fnt");
  EXPECT_FALSE(holdsStartFont(folder("here").string()));
}

TEST_F(Places, TheInstalledPlacesAreTriedInOrder) {
  // The later place gets the font first and is found because the earlier one is empty. Once
  // "installed" has a font too, the same search must switch to it.
  put("built", "BLOCK.FNT");
  FoundLibrary found = findLibrary(places());
  EXPECT_EQ(found.folder, folder("built").string());
  put("installed", "block.fnt");
  found = findLibrary(places());
  EXPECT_EQ(found.folder, folder("installed").string());
}

TEST_F(Places, ANamedFolderIsTakenEvenWhenEmpty) {
  // A start font in the current folder is the temptation: the named folder must win although it
  // holds nothing, and it must be the only place tried.
  put("here", "block.fnt");
  fs::create_directory(folder("empty"));
  const FoundLibrary found = findLibrary(places(folder("empty").string()));
  EXPECT_EQ(found.folder, folder("empty").string());
  EXPECT_EQ(found.tried, std::vector<std::string>{folder("empty").string()});
}

TEST_F(Places, ANamedFolderThatIsNotThereIsAProblem) {
  // "here" would do as a library, yet a missing named folder is not replaced by it: the result has
  // no folder, and its problem text names the one asked for.
  put("here", "block.fnt");
  const FoundLibrary found = findLibrary(places(folder("gone").string()));
  EXPECT_FALSE(found.folder);
  EXPECT_NE(found.problem.find("gone"), std::string::npos);
}

TEST_F(Places, WithoutALibraryEveryPlaceTriedIsNamed) {
  const FoundLibrary found = findLibrary(places());
  EXPECT_FALSE(found.folder);
  // The list keeps the order of the search: the current folder, then the installed places as they
  // were given.
  EXPECT_EQ(found.tried, (std::vector<std::string>{folder("here").string(), folder("installed").string(),
                                                   folder("built").string()}));
}

TEST(InstalledPlaces, LieBesideTheBinaryInAnInstalledAndABuiltTree) {
  struct Case {
    const char* executable;
    std::vector<std::string> places;
  };
  // The places are made from the text before the executable's name, and ".." is left standing.
  // "/opt/t/bin/tuvonel" keeps "/opt/t/bin/" and gets "../share/tuvonel/library" and "library"
  // appended; a bare "tuvonel" gives relative places, and an empty path gives none.
  const Case cases[] = {
      {"/opt/t/bin/tuvonel", {"/opt/t/bin/../share/tuvonel/library", "/opt/t/bin/library"}},
      {"/tuvonel", {"/../share/tuvonel/library", "/library"}},
      {"tuvonel", {"../share/tuvonel/library", "library"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.executable);
    EXPECT_EQ(installedLibraryPlaces(c.executable), c.places);
  }
}

// The places tried are named as the user would type them: what exists with
// its links resolved, what does not as written, "." and ".." taken out.
TEST_F(Places, APlaceIsNamedAbsoluteWithLinksResolvedAndNoDots) {
  // The scratch folder itself may lie behind a link (a temporary folder).
  const std::string root = fs::canonical(scratch.path()).string();
  // "deep" lies one level down so that "link/.." can tell the two readings apart: following the
  // link gives "built", while striking out the text would give the scratch folder itself.
  fs::create_directory(folder("built") / "deep");
  fs::create_directory_symlink(folder("built") / "deep", folder("link"));
  struct Case {
    std::string path, shown;
  };
  const Case cases[] = {
      {"here", root + "/here"},
      {"./here/", root + "/here"},
      {"here/../built", root + "/built"},
      {"link", root + "/built/deep"},
      {"link/..", root + "/built"},  // ".." of what the link points to
      {"link/../gone", root + "/built/gone"},
      {"gone/deeper/..", root + "/gone"},
      {"here/gone/./more", root + "/here/gone/more"},
      {root + "//here", root + "/here"},
      {"/", "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The relative rows count from the current folder, so they hold only while the scratch folder
    // is the current one.
    EXPECT_EQ(readablePath(c.path), c.shown);
  }
}

TEST_F(Places, AStartFontBehindALinkCountsAndAFolderBehindOneDoesNot) {
  put("installed", "block.fnt");
  // The link carries the name in capitals and points to a regular file, so the name is judged by
  // the link and the kind of file by its target.
  fs::create_symlink(folder("installed") / "block.fnt", folder("here") / "BLOCK.FNT");
  EXPECT_TRUE(holdsStartFont(folder("here").string()));
  // A folder that does not exist is simply no library.
  EXPECT_FALSE(holdsStartFont(folder("gone").string()));
  fs::create_directory(folder("built") / "fonts");
  fs::create_directory_symlink(folder("built") / "fonts", folder("built") / "block.fnt");
  EXPECT_FALSE(holdsStartFont(folder("built").string()));
}

TEST_F(Places, OnlyThePlacesThatAreFoldersAreNamedForABinary) {
  fs::create_directories(scratch.path() / "share/tuvonel/library");
  // No binary is put here, as only its path is used. The folder itself has to exist, because the
  // system can follow "bin/../share" only through a real "bin".
  fs::create_directory(scratch.path() / "bin");
  // "bin/library" was never made and so drops out, and the place that remains is named without its
  // "bin/..".
  EXPECT_EQ(existingLibraryPlaces((scratch.path() / "bin/tuvonel").string()),
            std::vector<std::string>{(scratch.path() / "share/tuvonel/library").string()});
}

}  // namespace
}  // namespace tuvonel::launch
