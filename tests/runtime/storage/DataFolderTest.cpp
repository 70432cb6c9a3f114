/*
 * Pins down where an application's data lives and which names may be created below it. The default
 * root is worked out from the values passed in, so no environment variable has to be changed. A
 * folder object then takes a root, and sub-folders are made on request beneath it.
 */
#include "runtime/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/runtime/storage/TempDir.h"

namespace fs = std::filesystem;

TEST(DataFolder, DefaultRootFollowsXdg) {
    EXPECT_EQ(rt::DataFolder::DefaultRoot("app", "/xdg", "/home/u"), "/xdg/app");
    EXPECT_EQ(rt::DataFolder::DefaultRoot("app", nullptr, "/home/u"), "/home/u/.local/share/app");
    // A relative XDG_DATA_HOME is invalid and ignored.
    EXPECT_EQ(rt::DataFolder::DefaultRoot("app", "rel", "/home/u"), "/home/u/.local/share/app");
    EXPECT_EQ(fs::path(rt::DataFolder::DefaultRoot("app", nullptr, nullptr)).filename(), "app");
}

TEST(DataFolder, SubCreatesSafeNamesAndRejectsEscapes) {
    TempDir dir;
    rt::DataFolder folder("app");
    // The trailing slash must not survive, or joined paths would hold a double one.
    folder.SetRoot(dir / "data/");
    EXPECT_EQ(folder.Root(), dir / "data");

    EXPECT_EQ(folder.Sub("FealBeat"), dir / "data/FealBeat");
    EXPECT_TRUE(fs::is_directory(dir / "data/FealBeat"));
    // Two dots inside a longer name are harmless; only a whole component of two dots climbs.
    EXPECT_EQ(folder.Sub("lists/member..0"), dir / "data/lists/member..0");
    EXPECT_TRUE(fs::is_directory(dir / "data/lists/member..0"));

    for (const std::string& bad :
         {std::string("../x"), std::string(".."), std::string("a/../../x"), std::string("/etc"),
          std::string("a\\..\\x"), std::string(""), std::string("a\0b", 3)}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(folder.Sub(bad), "");
    }
    // This is where "../x" would have landed.
    EXPECT_FALSE(fs::exists(dir / "x"));
}

TEST(DataFolder, RelativeRootIsMadeAbsolute) {
    rt::DataFolder folder("app");
    folder.SetRoot("some/rel");
    EXPECT_TRUE(fs::path(folder.Root()).is_absolute());
    EXPECT_EQ(folder.Root(), (fs::current_path() / "some/rel").string());
}
