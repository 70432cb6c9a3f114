/*
 * Exercises the song and member tables, the choice of language by number, scene changes and the
 * save folder. The table and language checks run without a fixture on state shared by the whole
 * process, so each loads what it reads. The scene check needs StartEngine first, and a stepped
 * frame before a change of scene shows.
 */
#include <filesystem>
#include <fstream>

#include "CoreFixture.h"
#include "core/MyConstant.h"
#include "runtime/core/Localization.h"

namespace fs = std::filesystem;

TEST(MyConstant, LoadsTheBuiltInTables) {
    std::string error;
    ASSERT_TRUE(MyConstant::LoadTables(VYR_TEST_SOURCE_DIR "/content", &error)) << error;
    EXPECT_EQ(MyConstant::_LIBofSONG.size(), 113u);
    EXPECT_EQ(MyConstant::_Members.size(), 7u);
    for (const std::string& m : MyConstant::_Members) {
        EXPECT_FALSE(m.empty());
        EXPECT_EQ(m.find('\t'), std::string::npos);
    }
}

TEST(MyConstant, BrokenTablesAreReportedAndKeepTheirSize) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(MyConstant::LoadTables(dir.Path(), &error));
    EXPECT_NE(error.find("songs.txt: cannot be read"), std::string::npos) << error;
    EXPECT_NE(error.find("members.txt: cannot be read"), std::string::npos) << error;
    // A failed load still leaves 113 songs and 7 members, the slots holding placeholders numbered
    // from zero, so an index that is valid with good tables stays valid.
    EXPECT_EQ(MyConstant::_LIBofSONG.size(), 113u);
    EXPECT_EQ(MyConstant::_LIBofSONG[112], "Song 112");
    EXPECT_EQ(MyConstant::_Members[6], "Member 6");

    // The carriage return is not part of a name, so the second line is empty: it is reported by
    // its one-based number, 2, while slot 1 keeps its placeholder.
    std::ofstream(dir / "songs.txt") << "First\r\n\r\nThird\n";
    // The byte order mark and the text after the tab stay out of the name, and the blank line
    // after G is not counted as an eighth member.
    std::ofstream(dir / "members.txt") << "\xEF\xBB\xBF"
                                       << "Ana\t1999\nBo\n\t2001\nD\nE\nF\nG\n\n";
    EXPECT_FALSE(MyConstant::LoadTables(dir.Path(), &error));
    EXPECT_NE(error.find("songs.txt: 3 entries, expected 113"), std::string::npos) << error;
    EXPECT_NE(error.find("songs.txt:2: no name"), std::string::npos) << error;
    EXPECT_NE(error.find("members.txt:3: no name"), std::string::npos) << error;
    EXPECT_EQ(error.find("members.txt: "), std::string::npos) << error;  // seven lines is right
    EXPECT_EQ(MyConstant::_LIBofSONG[0], "First");
    EXPECT_EQ(MyConstant::_LIBofSONG[1], "Song 1");
    EXPECT_EQ(MyConstant::_LIBofSONG[2], "Third");
    EXPECT_EQ(MyConstant::_Members[0], "Ana");
    EXPECT_EQ(MyConstant::_Members[1], "Bo");
    EXPECT_EQ(MyConstant::_Members[2], "Member 2");
}

TEST(MyUtilities, LanguageByIdIgnoresUnknownIds) {
    rt::Localization::Global().LoadTable("English", "Common/Score\tScore\n");
    rt::Localization::Global().LoadTable("Russian", "Common/Score\tСчёт\n");
    MyUtilities::ChangeTheGameLanguage(4);
    EXPECT_EQ(rt::Localization::Global().Language(), "Russian");
    EXPECT_EQ(MyUtilities::TranslatedString("Common/Score"), "Счёт");
    MyUtilities::ChangeTheGameLanguage(8);
    MyUtilities::ChangeTheGameLanguage(-1);
    EXPECT_EQ(rt::Localization::Global().Language(), "Russian");
    MyUtilities::ChangeTheGameLanguage(0);
    EXPECT_EQ(rt::Localization::Global().Language(), "English");
}

TEST_F(CoreTest, SceneNavigation) {
    StartEngine();
    engine->RegisterScene("Home", [](rt::Node&) {});
    engine->RegisterScene("GAME_0_3", [](rt::Node&) {});
    MyUtilities::ToAScene(MyVari::MiniGameSceneByID(0, 3));
    EXPECT_EQ(engine->ActiveSceneName(), "Empty");  // a load takes effect at the end of the frame
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "GAME_0_3");
    uint64_t generation = engine->SceneGeneration();
    // A replay keeps the scene name, so only the generation, one higher afterwards, shows that the
    // scene was loaded anew.
    MyUtilities::ReplayCurrentScene();
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "GAME_0_3");
    EXPECT_EQ(engine->SceneGeneration(), generation + 1);
    MyUtilities::BackToHome();
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "Home");
}

TEST_F(CoreTest, DataSaveFolderIsCreatedInsideTheDataFolder) {
    std::string path = MyUtilities::DataSaveFolder("FealBeat");
    EXPECT_EQ(path, dir / "data/FealBeat");
    EXPECT_TRUE(fs::is_directory(path));
    // A name that would lead out of the data folder yields an empty path.
    EXPECT_EQ(MyUtilities::DataSaveFolder("../outside"), "");
}
