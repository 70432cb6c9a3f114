// Start-up routes for every combination of stored language, consent and unlock flag.
#include "tests/app/AppFixture.h"

namespace {

// Checks where start-up ends for stored answers, and how answers given on screen are saved. Each
// Route is one combination with the scene and dialog it should lead to; the parameterised test
// stores it before loading "_INIT", since start-up decides from those values. The rows show the
// order of the questions: language, then consent, then the unlock flag. The other tests answer the
// dialogs by button or set a language for the run.
struct Route {
    const char* name;
    int storedLanguage;  // -2: no key
    int consent;         // -1: no key
    int unlocked;
    const char* scene;    // where start-up ends
    const char* visible;  // the dialog shown, if it stays in "_INIT"
};

class StartupRoutes : public AppTest, public ::testing::WithParamInterface<Route> {};

TEST_P(StartupRoutes, EndsWhereTheStoredAnswersSay) {
    const Route& r = GetParam();
    // A missing key is marked by -2 because -1 is itself a stored value under test, in the route
    // NegativeLanguage.
    if (r.storedLanguage != -2) prefs->SetInt("LanguagePicked", r.storedLanguage);
    if (r.consent != -1) prefs->SetInt("PolicyAccept", r.consent);
    prefs->SetInt("AllFeaturesUnlocked", r.unlocked);
    prefs->SetInt("UnlockProgress", 2);
    engine->LoadSceneNow("_INIT");
    Frames(5);
    EXPECT_EQ(engine->ActiveSceneName(), r.scene);
    for (const char* dialog : {"_LangDialog", "_GDPRDialog"})
        EXPECT_EQ(Active(dialog), std::string(r.visible) == dialog) << dialog;
    // Only accepting the consent resets the entry quiz progress.
    EXPECT_EQ(prefs->GetInt("UnlockProgress", -1), 2);
}

INSTANTIATE_TEST_SUITE_P(
    All, StartupRoutes,
    ::testing::Values(Route{"FreshInstall", -2, -1, 0, "_INIT", "_LangDialog"},
                      Route{"NegativeLanguage", -1, 1, 1, "_INIT", "_LangDialog"},
                      Route{"LanguageNoConsent", 3, -1, 0, "_INIT", "_GDPRDialog"},
                      Route{"ConsentRefusedBefore", 3, 0, 1, "_INIT", "_GDPRDialog"},
                      Route{"NotUnlocked", 3, 1, 0, "Unlock-Era", ""},
                      Route{"Unlocked", 0, 1, 1, "Home", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, FirstLaunchSavesEachAnswerAtOnceAndOpensTheEntryQuiz) {
    engine->LoadSceneNow("_INIT");
    Frames(5);
    ASSERT_TRUE(Active("_LangDialog"));
    EXPECT_EQ(engine->FindActiveNode("TxtChooseLanguage") != nullptr, true);

    engine->FindNode("PickALanguage3")->Get<rt::Button>()->Click();
    Frames(1);
    EXPECT_EQ(FlushedInt("LanguagePicked", -1), 3);
    EXPECT_EQ(rt::Localization::Global().Language(), "French");
    EXPECT_FALSE(Active("_LangDialog"));
    ASSERT_TRUE(Active("_GDPRDialog"));

    prefs->SetInt("UnlockProgress", 3);
    engine->FindNode("ClickAcceptGDPR")->Get<rt::Button>()->Click();
    // Read before another frame runs, so the click itself has to save the answer.
    EXPECT_EQ(FlushedInt("PolicyAccept", 0), 1);
    EXPECT_EQ(FlushedInt("UnlockProgress", -1), 0);
    Frames(2);
    EXPECT_EQ(engine->ActiveSceneName(), "Unlock-Era");
}

TEST_F(AppTest, LanguageOfTheRunIsUsedWithoutStoringItUntilTheUserPicksOne) {
    // Language 4 must win over the stored 2 without overwriting it.
    InitManager::_LangForThisRun = 4;
    prefs->SetInt("LanguagePicked", 2);
    // The second start shows that the run's language is not used up by the first.
    for (int start = 0; start < 2; ++start) {
        engine->LoadSceneNow("_INIT");
        Frames(5);
        EXPECT_EQ(rt::Localization::Global().Language(), "Russian");
        EXPECT_TRUE(Active("_GDPRDialog"));
    }
    EXPECT_EQ(prefs->GetInt("LanguagePicked", -1), 2);
    // Picking a language ends the override; otherwise the next start would still be Russian.
    engine->FindNode("Canvas")->Get<InitManager>()->PickALanguage(6);
    engine->LoadSceneNow("_INIT");
    Frames(5);
    EXPECT_EQ(rt::Localization::Global().Language(), "Malay");
}

}  // namespace
