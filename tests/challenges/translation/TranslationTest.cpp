#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "NetTestSupport.h"
#include "app/AppNet.h"
#include "app/AppTranslator.h"
#include "challenges/translation/WC_Translation.h"
#include "core/MyConstant.h"
#include "core/QuizOptions.h"
#include "games/puzzle/LevelListText.h"
#include "runtime/core/Node.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/HttpTranslator.h"
#include "runtime/ui/Text.h"
#include "tests/challenges/ChallengePlayFixture.h"
#include "tests/support/ManualTranslator.h"

namespace {

// The stage table and the lyrics file agree: each entry names a song of the library and an
// art of its own, and has Korean lyrics to translate.
TEST(TranslationContent, EveryStageHasASongItsOwnArtAndLyrics) {
    std::ifstream in(VYR_TEST_SOURCE_DIR "/content/" + WC_Translation::kLyricsFile);
    ASSERT_TRUE(in);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::ifstream songsIn(VYR_TEST_SOURCE_DIR "/content/songs.txt");
    std::set<std::string> songs;
    for (std::string line; std::getline(songsIn, line);) songs.insert(line);

    std::set<std::string> arts;
    for (int s = 0; s < WC_Translation::kStageCount; ++s) {
        const std::string& entry = WC_Translation::_STAGES[size_t(s)];
        const std::vector<std::string> parts = LevelListText::Fields(entry, WC_Translation::iSplit);
        ASSERT_EQ(parts.size(), 2u) << entry;
        EXPECT_TRUE(songs.count(parts[0])) << entry;
        EXPECT_TRUE(arts.insert(parts[1]).second) << entry;
        EXPECT_EQ(parts[1], "Lyrics" + std::string(s < 10 ? "00" : "0") + std::to_string(s));
        EXPECT_FALSE(WC_Translation::ExtractLyrics(lines, entry).empty()) << entry;
    }
}

TEST(TranslationContent, LyricsAreTheLinesOfTheEntrysBlockAndShowWithoutSeparators) {
    const std::vector<std::string> lines = {
        "A_PIC_Lyrics000", "one", "two", "___SONG___", "B_PIC_Lyrics001", "three", "___SONG___",
        "C_PIC_Lyrics002", "four"};
    EXPECT_EQ(WC_Translation::ExtractLyrics(lines, "A_PIC_Lyrics000"), "one | two | ");
    EXPECT_EQ(WC_Translation::ExtractLyrics(lines, "B_PIC_Lyrics001"), "three | ");
    EXPECT_EQ(WC_Translation::ExtractLyrics(lines, "C_PIC_Lyrics002"), "four | ");  // file end
    EXPECT_EQ(WC_Translation::ExtractLyrics(lines, "D_PIC_Lyrics003"), "");
    struct Case {
        std::string translated, shown;
    };
    for (const Case& c : {Case{"one | two | ", "one\ntwo"},
                          Case{"one | two |", "one\ntwo"},  // the last blank was dropped
                          Case{"one |two | three |", "one\ntwo\nthree"}, Case{"a|b", "a|b"}})
        EXPECT_EQ(WC_Translation::LyricsForShow(c.translated), c.shown) << c.translated;
    for (auto [saved, stage] : {std::pair{0, 0}, {55, 55}, {56, 0}, {99, 0}, {-3, 0}})
        EXPECT_EQ(WC_Translation::StageOf(saved), stage) << saved;
}

// A translation server on loopback: each answer is the text with the target's tag in front,
// so that the chain can be read back from the text; requests are recorded.
class TranslationTest : public ChallengePlayFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ChallengePlayFixture::SetUp());
        RecordAlerts();
        net = std::make_unique<AppNet>(*engine, App().contentRoot);
        server.Http().Post("/translate", [this](const httplib::Request& req,
                                                httplib::Response& res) {
            const auto body = nlohmann::json::parse(req.body, nullptr, false);
            const std::string q = body.value("q", ""), source = body.value("source", ""),
                              target = body.value("target", "");
            std::lock_guard lock(mutex);
            chain.push_back({source, target, q});
            const std::string answer = fixedReply.empty() ? "[" + target + "] " + q : fixedReply;
            res.set_content(nlohmann::json{{"translatedText", answer}}.dump(), "application/json");
        });
        server.Start();
        translator = std::make_unique<rt::HttpTranslator>(
            net->Http(), rt::HttpTranslator::Settings{.address = server.Url()});
        AppTranslator::UseForTests(translator.get());
    }
    void TearDown() override {
        AppTranslator::UseForTests(nullptr);
        translator.reset();
        net.reset();
        ChallengePlayFixture::TearDown();
    }
    WC_Translation& Game() { return Find<WC_Translation>(); }
    // Frames until the condition holds, each with a little real time for the network threads.
    template <class Pred>
    bool Await(Pred pred, float maxSeconds = 10) {
        return RunFramesUntil(
            [&] {
                if (pred()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return false;
            },
            int(maxSeconds / kStep));
    }
    // Opens the challenge and starts its stage: the pre-game panel after the probe, then the
    // four translations until the lyrics are shown.
    void PlayToQuiz() {
        OpenChallenge(1);
        ASSERT_TRUE(Await([&] { return Active("_Pregame"); }));
        Press("ClickStartGame");
        ASSERT_TRUE(Await([&] { return Active("_TxtTranslatedLyrics"); }));
    }
    // The answer button showing that title (or one showing another when `right` is false).
    std::string Answer(bool right) {
        const std::string song = Game()._CORRECTsong;
        for (int i = 0; i < 4; ++i) {
            const std::string name = "Answer" + std::to_string(i);
            const std::string shown = Named(name).Find("Text")->Get<rt::Text>()->GetText();
            if ((shown == song) == right) return name;
        }
        return {};
    }
    struct Step {
        std::string source, target, text;
    };
    std::mutex mutex;
    std::vector<Step> chain;
    std::string fixedReply;  // when set, every answer
    nettest::LoopbackServer server;
    std::unique_ptr<AppNet> net;
    std::unique_ptr<rt::HttpTranslator> translator;
};

// The lyrics go from Korean through three other languages into the player's; the garbled
// result is shown as plain text, and a saved position past the table plays stage 0.
TEST_F(TranslationTest, FourTranslationsEndInThePlayersLanguageAndTheRightTitleWins) {
    prefs->SetInt(MyConstant::_LANG_Key, 4);  // Russian
    prefs->SetInt("WC_Translation_Progress", 56);
    ASSERT_NO_FATAL_FAILURE(PlayToQuiz());
    ASSERT_EQ(chain.size(), 4u);
    EXPECT_EQ(chain[0].source, "ko");
    EXPECT_EQ(chain[0].text.rfind("등불 아래에서", 0), 0u) << chain[0].text;  // stage 0's lyrics
    for (size_t k = 0; k < 4; ++k) {
        if (k > 0) {
            EXPECT_EQ(chain[k].source, chain[k - 1].target);
        }
        EXPECT_EQ(chain[k].target == "ru", k == 3) << k << " " << chain[k].target;
    }
    rt::Text* lyrics = Game()._TxtTranslatedLyrics;
    EXPECT_FALSE(lyrics->rich);
    EXPECT_EQ(lyrics->GetText().rfind("[ru] [", 0), 0u) << lyrics->GetText();
    EXPECT_EQ(lyrics->GetText().find(" | "), std::string::npos);
    EXPECT_EQ(Game()._CORRECTsong, "Lantern Signal");

    Press("ClickShowAnswerTable");
    Press(Answer(true));
    Frames(3);
    EXPECT_TRUE(Active("_Completion"));
    EXPECT_TRUE(ChallengeDoneToday());
    EXPECT_EQ(prefs->GetInt("WC_Translation_Progress", -1), 1);
    EXPECT_EQ(Lives(), 5);
}

// Markup in a translation is text like any other: it is shown, never obeyed.
TEST_F(TranslationTest, MarkupInTheTranslationIsShownAsItCame) {
    {
        std::lock_guard lock(mutex);
        fixedReply = "<color=#ff0000><size=200>big</size></color> | ";
    }
    ASSERT_NO_FATAL_FAILURE(PlayToQuiz());
    rt::Text* lyrics = Game()._TxtTranslatedLyrics;
    EXPECT_EQ(lyrics->GetText(), "<color=#ff0000><size=200>big</size></color>");
    EXPECT_FALSE(lyrics->rich);
}

TEST_F(TranslationTest, EachWrongPickCostsALifeAndTheRightOneStillWins) {
    ASSERT_NO_FATAL_FAILURE(PlayToQuiz());
    Press("ClickShowAnswerTable");
    EXPECT_TRUE(Active("_DialogQuiz"));
    const std::string wrong = Answer(false);
    Press(wrong);
    Press(wrong);
    EXPECT_EQ(Lives(), 3);
    EXPECT_FALSE(ChallengeDoneToday());
    Press(Answer(true));
    Frames(3);
    EXPECT_TRUE(ChallengeDoneToday());
    EXPECT_EQ(prefs->GetInt("WC_Translation_Progress", -1), 1);
    EXPECT_EQ(Lives(), 3);
}

// A failed step offers to try again, costs nothing, and trying again starts over from the
// probe and the pre-game panel with the stage unchanged.
TEST_F(TranslationTest, AFailedTranslationOffersTryAgainAndCostsNothing) {
    ManualTranslator manual;
    AppTranslator::UseForTests(&manual);
    OpenChallenge(1);
    ASSERT_TRUE(Await([&] { return Active("_Pregame"); }, 10));
    Press("ClickStartGame");
    ASSERT_TRUE(Await([&] { return manual.sources.size() == 1; }, 5));
    manual.sources[0].Succeed("one | two | ");
    ASSERT_TRUE(Await([&] { return manual.sources.size() == 2; }, 5));
    manual.sources[1].Fail(rt::TaskKind::ConnectionError, "down");
    ASSERT_TRUE(Await([&] { return alerts->Open() != nullptr; }, 5));
    EXPECT_EQ(alerts->Open()->title, T("Common/ConnectionErrorTitle"));
    EXPECT_EQ(Lives(), 5);
    alerts->Answer(0);
    ASSERT_TRUE(Await([&] { return Active("_Pregame"); }, 10));
    EXPECT_EQ(manual.sources.size(), 2u);
    EXPECT_EQ(prefs->GetInt("WC_Translation_Progress", 0), 0);
    EXPECT_EQ(Lives(), 5);
}

// Without a service the challenge cannot be played: it says so, with the way home, and asks
// for no life even when none is left.
TEST_F(TranslationTest, WithoutAServiceItSaysSoAndCostsNoLife) {
    AppTranslator::UseForTests(nullptr);
    prefs->SetInt("MyLivesLeftAmount", 0);
    OpenChallenge(1);
    Frames(5);
    EXPECT_FALSE(Game().HasService());
    EXPECT_TRUE(Active("_CTNNeedService"));
    EXPECT_TRUE(Active("ClickBackHome") || Active("ClickGoHome"));
    EXPECT_FALSE(Active("_Pregame"));
    EXPECT_EQ(Lives(), 0);
    EXPECT_TRUE(chain.empty());
}

}  // namespace
