/*
 * Plays a stage of the translation challenge: Korean lyrics go through a chain of machine
 * translations ending in the player's language, and the player names the song from what is left.
 * Ready leads through a connection check to the pre-game panel, whose start button loads the
 * stage; each translation step then starts the next until the quiz shows. _QLYRICS carries the
 * text between steps and trlSTEP counts them, so both are set afresh before a chain begins. Trying
 * again after a network failure goes back to the connection check. The right answer stores the won
 * day and the next position.
 */
#include "challenges/translation/WC_Translation.h"

#include <algorithm>

#include "app/AppNet.h"
#include "app/AppTranslator.h"
#include "app/NodeRef.h"
#include "app/PlatformCalls.h"
#include "app/ui/AppWidgets.h"
#include "core/AppServices.h"
#include "core/AutoLoadPhoto.h"
#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "core/QuizOptions.h"
#include "core/RandomizeGlobal.h"
#include "games/frame/GameOverlay.h"
#include "games/frame/GameSceneKit.h"
#include "games/puzzle/LevelListText.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/net/CloudStorage.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/Translator.h"
#include "runtime/storage/Settings.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Text.h"

// The play order: a title of the song library, "_PIC_" and the art of the stage, each used once.
const std::array<std::string, WC_Translation::kStageCount> WC_Translation::_STAGES = {
    "Lantern Signal_PIC_Lyrics000",    "Velvet Orbit_PIC_Lyrics001",
    "Paper Comet_PIC_Lyrics002",       "Glasshouse Rain_PIC_Lyrics003",
    "Midnight Ferris_PIC_Lyrics004",   "Tangerine Radio_PIC_Lyrics005",
    "Copper Tide_PIC_Lyrics006",       "Silent Arcade_PIC_Lyrics007",
    "Satellite Picnic_PIC_Lyrics008",  "Honey Thunder_PIC_Lyrics009",
    "Lumo Lights_PIC_Lyrics010",       "Winter Carousel_PIC_Lyrics011",
    "Mirror Fever_PIC_Lyrics012",      "Pocket Galaxy_PIC_Lyrics013",
    "Neon Harbor_PIC_Lyrics014",       "Rooftop Kites_PIC_Lyrics015",
    "Thunder Lullaby_PIC_Lyrics016",   "Apricot Skyline_PIC_Lyrics017",
    "Marble Heartbeat_PIC_Lyrics018",  "Seven Signals_PIC_Lyrics019",
    "Blue Hour Bicycle_PIC_Lyrics020", "Ember Postcard_PIC_Lyrics021",
    "Snowglobe Dance_PIC_Lyrics022",   "Cloud Parlor_PIC_Lyrics023",
    "Echo Garden_PIC_Lyrics024",       "Lemon Meteor_PIC_Lyrics025",
    "Quiet Fireworks_PIC_Lyrics026",   "Paper Boat Kingdom_PIC_Lyrics027",
    "Starling Avenue_PIC_Lyrics028",   "Moth and Moon_PIC_Lyrics029",
    "Radio Sunflower_PIC_Lyrics030",   "Gravity Swing_PIC_Lyrics031",
    "Marathon Hearts_PIC_Lyrics032",   "Saltwater Mail_PIC_Lyrics033",
    "Crimson Ferry_PIC_Lyrics034",     "Sleepy Volcano_PIC_Lyrics035",
    "Clockwork Cherry_PIC_Lyrics036",  "Pixel Meadow_PIC_Lyrics037",
    "Monsoon Diary_PIC_Lyrics038",     "Feather Ladder_PIC_Lyrics039",
    "Stitched Heart_PIC_Lyrics040",    "Lost Umbrella Club_PIC_Lyrics041",
    "Morning Astronaut_PIC_Lyrics042", "Rainbow Receipt_PIC_Lyrics043",
    "Flamingo Escape_PIC_Lyrics044",   "Silver Sparrow_PIC_Lyrics045",
    "Dandelion Riot_PIC_Lyrics046",    "Lighthouse Sketch_PIC_Lyrics047",
    "Cassette Ocean_PIC_Lyrics048",    "Charcoal Roses_PIC_Lyrics049",
    "Mint Avalanche_PIC_Lyrics050",    "Cardboard Crown_PIC_Lyrics051",
    "Ghost Orchard_PIC_Lyrics052",     "Weather in a Jar_PIC_Lyrics053",
    "Hummingbird Math_PIC_Lyrics054",  "Encore Sky_PIC_Lyrics055",
};

namespace {

// Runs fn on the controller of the node, if it still exists when an alert answers.
template <class Fn>
std::function<void(int)> OnController(rt::Node& node, Fn fn) {
    // The callback holds a NodeRef and no controller pointer, because the scene may be gone by the
    // time the player answers. Node and component are looked up at that moment.
    NodeRef ref(&node);
    return [ref, fn](int button) {
        if (rt::Node* n = ref.Get())
            if (auto* c = n->Get<WC_Translation>()) fn(*c, button);
    };
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: it would match at every position and
// the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

// Collects the lines between the one equal to entry and the next txtSplt line, or the end of the
// list if none follows. Each line gets lSpli behind it, the last one too, so the lyrics travel
// through the translator as one string. An unknown entry or an empty block gives an empty string,
// which RunLoadStage takes as unplayable.
std::string WC_Translation::ExtractLyrics(const std::vector<std::string>& lines,
                                          const std::string& entry) {
    std::string lyrics;
    bool inBlock = false;
    for (const std::string& line : lines) {
        if (!inBlock) {
            inBlock = line == entry;
            continue;
        }
        if (line == txtSplt) break;
        lyrics += line + lSpli;
    }
    return lyrics;
}

// The full separator is replaced first; doing the short form before it would leave the trailing
// blank at the start of each line. For example "A | B |C | " becomes "A\nB\nC\n", and the trim
// below takes off the last break.
std::string WC_Translation::LyricsForShow(std::string translated) {
    ReplaceAll(translated, lSpli, "\n");
    // A separator whose trailing blank the translation dropped is a line break all the same.
    ReplaceAll(translated, " |", "\n");
    while (!translated.empty() && (translated.back() == '\n' || translated.back() == ' '))
        translated.pop_back();
    return translated;
}

// Winning the last stage stores a position equal to kStageCount. That value, like a negative one,
// reads as 0 here, so the stages begin again from the first.
int WC_Translation::StageOf(int savedPosition) {
    return savedPosition >= 0 && savedPosition < kStageCount ? savedPosition : 0;
}

WC_Translation::WC_Translation() = default;
WC_Translation::~WC_Translation() = default;

void WC_Translation::AllContainerToHide() {
    ChallengeGame::AllContainerToHide();
    for (rt::Node* n : {_PlayUI, _Completion, _LoadingDialog, _CTNNeedService}) n->SetActive(false);
}

// The icon row is put away because a plain message has no chain to show; RunPlayTranslate turns it
// back on.
void WC_Translation::ShowLoadingInfo(const std::string& lif) {
    _LDTranslatingCTN->SetActive(false);
    _LDInfo->SetText(lif);
    _LoadingDialog->SetActive(true);
}

void WC_Translation::InitThings() {
    AllContainerToHide();
    GameOverlay::HideAll();
    ShowLoadingInfo(gamekit::GameText("Challenge/LoadingGame"));
    std::string error;
    // An unreadable table is only logged here. _Level_Information then has no lines, no lyrics are
    // found, and the player gets the content alert from RunLoadStage.
    if (auto text = LevelListText::ReadTable(kLyricsFile, &error))
        _Level_Information = LevelListText::Lines(*text);
    else
        rt::LogError("translation challenge: " + error);
    _AnswerOptions->soundOnAnswer = true;
    _AnswerOptions->showTheCorrectAnswer = false;
    _AnswerOptions->multilpeAnswer = true;
    _AnswerOptions->_EVAnswerCorrect.AddListener([this] { TheChallengeCompleted(); });
    _AnswerOptions->_EVAnswerWrong.AddListener([this] { UserAnswer(false); });
    service_ = std::make_unique<AppTranslator>();
    // This may be null when no service is available, which Ready tests before anything else.
    translator_ = service_->Get();
}

void WC_Translation::Ready() {
    // Without a service nothing can be played: say so, with the way home, before any life
    // is asked for or could be lost.
    if (!translator_) {
        ShowNeedService();
        return;
    }
    if (!HasLifeLeft(true)) return;
    StartRoutine(RunCheckInternet());
}

void WC_Translation::ShowNeedService() {
    AllContainerToHide();
    _CTNNeedService->SetActive(true);
    GameOverlay::Show(kShowBackHome);
}

// A "net.probe" setting takes precedence. Without settings, or with that entry empty, the probe is
// the art of the first stage in the content storage.
std::string WC_Translation::ProbeAddress() const {
    std::string probe = App().settings ? App().settings->Get("net.probe") : std::string();
    return probe.empty() ? ContentAddress(theStorage + "/" + "Lyrics000.jpg") : probe;
}

rt::Routine WC_Translation::RunCheckInternet() {
    ShowLoadingInfo(gamekit::GameText("Challenge/LoadingGame"));
    AppNet* net = AppNet::Get();
    bool connected = net != nullptr;
    if (net) {
        // The default probe address is a picture, hence the photo size limit. The shared pointer
        // keeps the task alive while the routine waits on it.
        auto probe = std::make_shared<rt::Task<std::string>>(
            net->Http().GetText(ProbeAddress(), {.maxBytes = rt::body_limit::kPhoto}));
        co_await rt::WaitFor(probe);
        // The question is whether the network can be reached, not whether the file is there, so a
        // failure that is neither a connection error nor a cancellation still counts as connected.
        connected = !probe->IsConnectionError() && !probe->IsCancelled();
    }
    if (!connected) {
        AletDownloadError();
        co_return;
    }
    _TxtPreWeekday->SetText(TodayWeekdayName());
    _Pregame->SetActive(true);
    _LoadingDialog->SetActive(false);
    GameOverlay::Show(kShowBackHome);
    GameOverlay::WeNeedLifeManager(true);
}

// Serves the connection check and a failed translation alike. The order of the buttons is fixed by
// ErrorWhenDownload: 0 tries again, 1 quits.
void WC_Translation::AletDownloadError() {
    platform_calls::ShowAlert(
        MyUtilities::TranslatedString("Common/ConnectionErrorTitle"),
        MyUtilities::TranslatedString("Common/ConnectionErrorInfo"),
        {MyUtilities::TranslatedString("Common/TryAgain"),
         MyUtilities::TranslatedString("Common/Quit")},
        OnController(node(), [](WC_Translation& c, int button) { c.ErrorWhenDownload(button); }));
}

void WC_Translation::ErrorWhenDownload(int buttonIndex) {
    if (buttonIndex == 0) {
        // The old round is stopped before the check starts, so the two do not run side by side. A
        // retry begins at the pre-game panel, not at the step that failed.
        StopRound(RoundTweens::Kill);
        StartRoutine(RunCheckInternet());
    } else if (buttonIndex == 1) {
        MyUtilities::BackToHome();
    }
}

void WC_Translation::LetLoadNextStage() {
    _Pregame->SetActive(false);
    StartPlayRoutine(RunLoadStage());
}

rt::Routine WC_Translation::RunLoadStage() {
    ShowLoadingInfo(gamekit::GameText("Challenge/LoadingStage"));
    // Lets the frame with the loading text finish before the work starts.
    co_await rt::WaitEndOfFrame();
    _PROGRESS_Stage = StageOf(MyUtilities::GetSaveInt(_PROGRESS_SaveKey, 0));
    // The lyrics are taken from the table each time, because the previous chain has overwritten
    // _QLYRICS with its translations.
    _QLYRICS = ExtractLyrics(_Level_Information, _STAGES[size_t(_PROGRESS_Stage)]);
    if (_QLYRICS.empty()) {
        // Nothing to translate is nothing to guess: the stage cannot be played, and that is
        // not the player's loss.
        rt::LogError("translation challenge: no lyrics for " + _STAGES[size_t(_PROGRESS_Stage)]);
        AllContainerToHide();
        GameOverlay::Show(kShowBackHome);
        platform_calls::ShowAlert(MyUtilities::TranslatedString("Common/Error"),
                                  gamekit::GameText("Challenge/ContentError"),
                                  {MyUtilities::TranslatedString("App/Home")},
                                  [](int) { MyUtilities::BackToHome(); });
        co_return;
    }
    CallToStartTranslatePlay();
}

// Arrow 0 and icons 0 and 1 are left alone since step 0 uses them at once. For k = 2 the loop
// hides arrow 1 and icon 2, and so on to the end of the chain.
void WC_Translation::CallToStartTranslatePlay() {
    trlSTEP = 0;
    for (size_t k = 2; k < _LDIconLang.size(); ++k) {
        if (k - 1 < _LDIconArrow.size() && _LDIconArrow[k - 1])
            _LDIconArrow[k - 1]->SetActive(false);
        if (_LDIconLang[k]) _LDIconLang[k]->SetActive(false);
    }
    StartPlayRoutine(RunPlayTranslate());
}

rt::Routine WC_Translation::RunPlayTranslate() {
    // The bounds matter because the value later indexes _LANG_Code.
    myLANG = MyUtilities::GetSaveIntIn(MyConstant::_LANG_Key, 0, 0, MyConstant::kLanguageCount - 1);
    // Drawn anew at every step, of which only this step's entry is used: steps 0 to 2 go to a
    // language other than the player's (twice the same one in a row may happen), the last
    // step always to the player's.
    std::vector<int> others;
    for (int i = 0; i < MyConstant::kLanguageCount; ++i)
        if (i != myLANG) others.push_back(i);
    others = RandomizeGlobal::ShuffleListInt(others);
    // Needs at least trlTotal - 1 languages besides the player's, or the range would run past the
    // end of the list. With four steps the first three shuffled entries are taken and the player's
    // own language comes fourth.
    avaiLangToTranlate.assign(others.begin(), others.begin() + (trlTotal - 1));
    avaiLangToTranlate.push_back(myLANG);

    // Must come before trlTO is set below: from step 1 on, the source is the target of the step
    // before. A chain to A and then B translates Korean to A, then A to B.
    trlFROM = trlSTEP == 0 ? koreanCode : trlTO;
    const int target = avaiLangToTranlate[size_t(trlSTEP)];
    trlTO = MyConstant::_LANG_Code[size_t(target)];

    // Step n lights arrow n and icon n + 1, so step 0 uses arrow 0 and icon 1.
    if (size_t(trlSTEP) < _LDIconArrow.size() && _LDIconArrow[size_t(trlSTEP)])
        _LDIconArrow[size_t(trlSTEP)]->SetActive(true);
    const size_t icon = size_t(trlSTEP) + 1;
    if (icon < _LDIconCode.size() && _LDIconCode[icon]) _LDIconCode[icon]->SetText(trlTO);
    if (icon < _LDIconLang.size() && _LDIconLang[icon]) _LDIconLang[icon]->SetActive(true);
    _LDInfo->SetText(gamekit::GameText("Dialog/Translating"));
    _LDTranslatingCTN->SetActive(true);
    co_await rt::WaitEndOfFrame();

    auto task =
        std::make_shared<rt::Task<std::string>>(translator_->Translate(_QLYRICS, trlFROM, trlTO));
    co_await rt::WaitFor(task);
    std::string error = task->IsSucceeded() ? std::string() : task->Error();
    // An empty answer counts as a failure, since the next step would have nothing to translate. A
    // failed task without an error text is caught here too if its result is empty.
    if (error.empty() && task->Result().empty()) error = "empty translation";
    OnTranslationReady(task->Result(), error);
}

// On an error _QLYRICS and trlSTEP stay as they were. Otherwise the result becomes the input of
// the next step; with four steps, the answer to step 3 raises trlSTEP to 4 and the quiz opens.
void WC_Translation::OnTranslationReady(const std::string& _TLString, const std::string& errorMsg) {
    if (!errorMsg.empty()) {
        MyUtilities::_DebugOnEditor("translation failed: " + errorMsg);
        AletDownloadError();
        return;
    }
    _QLYRICS = _TLString;
    trlSTEP += 1;
    if (trlSTEP < trlTotal)
        StartPlayRoutine(RunPlayTranslate());
    else
        ShowTheQuiz();
}

void WC_Translation::ShowTheQuiz() {
    _LoadingDialog->SetActive(false);
    // "Lantern Signal_PIC_Lyrics000" gives the title "Lantern Signal" as the right answer and
    // "Lyrics000.jpg" as the art to fetch.
    const std::vector<std::string> parts =
        LevelListText::Fields(_STAGES[size_t(_PROGRESS_Stage)], iSplit);
    _CORRECTsong = parts.empty() ? std::string() : parts[0];
    _PTLink = (parts.size() > 1 ? parts[1] : std::string()) + ".jpg";
    _AnswerOptions->SetUpAnswers(
        MyUtilities::MakeQuizOptionsFromArrayString(_CORRECTsong, MyConstant::_LIBofSONG,
                                                    _AnswerOptions->AmountOfOptions()),
        true);
    // Cleared for the new stage, otherwise the guards in UserAnswer and TheChallengeCompleted
    // would ignore its answers.
    completed_ = false;
    _TxtTranslatedLyrics->SetText("");
    _PlayUI->SetActive(true);
    GameOverlay::Show(kShowBackHome);
    ClickShowAnswerTable(false);
    // Machine-translated text is shown as it came: never read as markup.
    _TxtTranslatedLyrics->rich = false;
    _TxtTranslatedLyrics->SetText(LyricsForShow(_QLYRICS));
    rt::tw::Typewriter(*_TxtTranslatedLyrics, 2);
    LoadTheLyricsArt();
}

// Asked for when the quiz opens, so the art has the time of the guessing to arrive before the
// completion panel needs it.
void WC_Translation::LoadTheLyricsArt() {
    AppNet* net = AppNet::Get();
    if (!net) return;
    auto address =
        std::make_shared<rt::Task<std::string>>(net->Storage().GetDownloadUrl(theStorage, _PTLink));
    NodeRef ref(&node());
    // A picture that does not come leaves the completion panel without art; nothing is said.
    address->Then([ref](const rt::Task<std::string>& t) {
        rt::Node* n = ref.Get();
        auto* c = n ? n->Get<WC_Translation>() : nullptr;
        if (c && c->_CPLArt && t.IsSucceeded()) c->_CPLArt->CallToLoadPhoto(t.Result(), false);
    });
}

// The lives header goes with the answer table, the place where a wrong answer can cost a life.
void WC_Translation::ClickShowAnswerTable(bool toShow) {
    _DialogQuiz->SetActive(toShow);
    GameOverlay::WeNeedLifeManager(toShow);
}

void WC_Translation::UserAnswer(bool itCorrect) {
    // A right answer is handled by TheChallengeCompleted, and a wrong one after the win costs
    // nothing.
    if (itCorrect || completed_) return;
    CostALife();
}

void WC_Translation::TheChallengeCompleted() {
    // A second right answer must not record the day or move the position again.
    if (completed_) return;
    completed_ = true;
    if (!RecordChallengeWon()) rt::LogError("translation challenge: the won day was not stored");
    // May step past the last stage; StageOf brings it back to 0 on the next load. If storing
    // fails, that load reads the old position and the same stage comes again.
    _PROGRESS_Stage += 1;
    if (!MyUtilities::UpdateSaveInt(_PROGRESS_SaveKey, _PROGRESS_Stage))
        rt::LogError("translation challenge: the next stage was not stored");
    // Has to run before ShowCompletion, because it hides the completion panel along with the
    // others.
    AllContainerToHide();
    GameOverlay::HideAll();
    GameOverlay::WeNeedLifeManager(false);
    _TxtCPLSong->SetText(_CORRECTsong);
    challengekit::ShowCompletion(completion, true, true);
    GameOverlay::PlaySoundApplause();
    GameOverlay::ShowTheInterstitial();
}
