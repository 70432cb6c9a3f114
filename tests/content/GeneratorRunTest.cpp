// make-content itself, run on a few assets into temporary folders: the same seed writes the
// same bytes, another seed other media, and a bad selection fails without a manifest.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "tests/content/ContentFiles.h"

namespace content_test {
namespace {

// Runs the generator as a separate process and compares what it leaves on disk. Each test gets a
// fresh scratch folder from GeneratorRun; Generate writes into a named subfolder, so two runs can
// be compared side by side before TearDown deletes the whole tree. Selection strings are
// kind:number or kind:from-to parts joined by commas, with both ends of a range included.
const char* kSubset = "songs:0-2,rewards:0-2,sounds:0-1,avatars:0,icons:0,mv:0";

class GeneratorRun : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device entropy;  // only names the scratch folder
        root_ = std::filesystem::temp_directory_path() /
                ("vyr-make-content-" + std::to_string(entropy()));
        std::filesystem::create_directories(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Runs the generator into root_/name; returns its exit status.
    int Generate(const std::string& name, int seed, const std::string& only) {
        // Single quotes keep a path with spaces in one argument. The output is discarded, so the
        // status is all that a failing run reports.
        const std::string command = std::string("'") + VYR_MAKE_CONTENT + "' --seed " +
                                    std::to_string(seed) + " --tables '" + TablesDir().string() +
                                    "' --out '" + (root_ / name).string() + "' --font '" +
                                    VYR_CONTENT_FONT + "' --only '" + only + "' >/dev/null 2>&1";
        // On POSIX this is a wait status, in which exit code 1 appears as 256, so compare it with
        // 0 only.
        return std::system(command.c_str());
    }

    std::filesystem::path root_;
};

TEST_F(GeneratorRun, SameSeedWritesTheSameBytes) {
    ASSERT_EQ(Generate("a", 1, kSubset), 0);
    ASSERT_EQ(Generate("b", 1, kSubset), 0);
    const auto manifest = ReadLines(root_ / "a/content_manifest.txt");
    EXPECT_EQ(manifest, ReadLines(root_ / "b/content_manifest.txt"));
    // Keeps the byte comparison from passing on a nearly empty manifest.
    ASSERT_GE(manifest.size(), 10u);
    for (const auto& file : manifest) {
        // Comparing inside EXPECT_TRUE makes a mismatch print the file name and not the binary
        // contents.
        EXPECT_TRUE(ReadFile(root_ / "a" / file) == ReadFile(root_ / "b" / file))
            << file << " differs";
    }
}

TEST_F(GeneratorRun, AnotherSeedMakesOtherMedia) {
    ASSERT_EQ(Generate("a", 1, "songs:0,rewards:0"), 0);
    ASSERT_EQ(Generate("b", 2, "songs:0,rewards:0"), 0);
    for (const char* file : {"SONGS/m0.ogg", "VYRGame/Reward/RW_000.jpg"}) {
        EXPECT_FALSE(ReadFile(root_ / "a" / file) == ReadFile(root_ / "b" / file)) << file;
    }
}

TEST_F(GeneratorRun, SelectsOnlyTheAskedAssets) {
    ASSERT_EQ(Generate("a", 1, "songs:1,rewards:4-5"), 0);
    EXPECT_EQ(ReadLines(root_ / "a/content_manifest.txt"),
              (std::vector<std::string>{"SITE/rewards/rw-004.html", "SITE/rewards/rw-005.html",
                                        "SONGS/m1.ogg", "VYRGame/Reward/RW_004.jpg",
                                        "VYRGame/Reward/RW_005.jpg"}));
}

TEST_F(GeneratorRun, UnknownKindFailsWithoutWriting) {
    EXPECT_NE(Generate("a", 1, "songs:0,posters:1"), 0);
    EXPECT_FALSE(std::filesystem::exists(root_ / "a/content_manifest.txt"));
}

}  // namespace
}  // namespace content_test
