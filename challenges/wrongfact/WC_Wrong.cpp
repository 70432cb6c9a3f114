/*
 * Runs one attempt of twelve statements, from the offer of a start to a win or a lost life.
 * CallNewGame resets the state, draws the songs and shows the pre-game panel; CreateNextQuestion
 * then has a helper set up the statement and its truth, and OpenStatement lets answers in and
 * starts the clock. An answer or the time-up message clears canClickAnswer first, so one of them
 * settles a statement, and leads to the next one or to TheGameIsOver. pProgress, the count of
 * right calls, doubles as the index that selects the kind of statement.
 */
#include "challenges/wrongfact/WC_Wrong.h"

#include <algorithm>

#include "app/ui/AppWidgets.h"
#include "core/AppServices.h"
#include "core/MemberFacts.h"
#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "core/RandomizeGlobal.h"
#include "core/TimerControl.h"
#include "games/frame/GameMessages.h"
#include "games/frame/GameOverlay.h"
#include "runtime/audio/AudioClipCache.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/audio/ClipTask.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/platform/AlertService.h"
#include "runtime/platform/Platform.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
constexpr float kAfterAnswer = 0.4f;

// The search resumes behind the inserted text, so a replacement that contains the searched word,
// such as "ABC" by "ABCD", is not matched again and the loop ends.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}
}  // namespace

std::string WC_Wrong::FillTemplate(std::string text, const std::string& abc, const std::string& xyz,
                                   const std::string& year) {
    // The names go in last: a member called "2000" or "XYZ" stays as it is.
    ReplaceAll(text, "2000", year);
    // The marker keeps the second placeholder apart from the first name: "ABC has XYZ" with abc
    // "XYZ" and xyz "B" becomes "ABC has \x1f", then "XYZ has \x1f", then "XYZ has B".
    ReplaceAll(text, "XYZ", "\x1f");
    ReplaceAll(text, "ABC", abc);
    ReplaceAll(text, "\x1f", xyz);
    return text;
}

void WC_Wrong::Awake() {
    ChallengeGame::Awake();
    RegisterMessage(game_messages::kOnTimeUp, [this](const rt::MessageArg&) { onTimeUp(); });
}

void WC_Wrong::AllContainerToHide() {
    ChallengeGame::AllContainerToHide();
    for (rt::Node* n : {_PlayUI, _Completion, _CTNSingleQuestion, _CTNCompareQuestion})
        n->SetActive(false);
}

void WC_Wrong::InitThings() {
    _TIMER->theControl = &node();
    mPLAYER = &node().Add<rt::AudioPlayer>();
    mPLAYER->playOnAwake = false;
    mPLAYER->SetLoop(true);
    // Facts already present are kept; otherwise one pass fills the four lists in step, so one
    // index means one member in all of them.
    if (_Data_MemNames.empty()) {
        for (const MemberFacts& f : LoadMemberFacts(App().tablesDir)) {
            _Data_MemNames.push_back(f.name);
            // A date such as 15 March 2001 becomes 20010315, so a smaller number is an earlier
            // birth and dividing by 10000 gives the year.
            _Data_Birthday.push_back(f.year * 10000 + f.month * 100 + f.day);
            _Data_Height.push_back(f.heightCm);
            _Data_Blood.push_back(f.bloodGroup);
        }
        // The names the rest of the app shows win over the table's spelling.
        for (size_t m = 0; m < _Data_MemNames.size() && m < MyConstant::_Members.size(); ++m)
            _Data_MemNames[m] = MyConstant::_Members[m];
    }
    if (_LibSongs.empty()) _LibSongs = MyConstant::_LIBofSONG;
    if (_ArtOfMembers.empty()) _ArtOfMembers = GameOverlay::MemberAvatars();
}

bool WC_Wrong::FactsUsable() const {
    // Six single statements need members 0 to 5; the others two members; the songs two titles.
    const size_t n = _Data_MemNames.size();
    // The lists share one index, so their lengths must agree before a statement reads them; the
    // second title serves as the false claim of a song statement.
    return n >= 6 && _Data_Birthday.size() == n && _Data_Height.size() == n &&
           _Data_Blood.size() == n && _LibSongs.size() >= 2;
}

void WC_Wrong::Ready() {
    AllContainerToHide();
    if (pregame.weekday) pregame.weekday->SetText(TodayWeekdayName());
    OfferAttempt(FactsUsable(), [this] { CallNewGame(); });
}

void WC_Wrong::CallNewGame() {
    if (!Initialised() || !FactsUsable()) return;
    StopRound(RoundTweens::Kill);
    StopSong();
    pProgress = 0;
    canClickAnswer = false;
    judging_ = false;
    songWaited_ = -1;
    arrrForSingleRandom = RandomizeGlobal::CreatAnSimpleIntArray(Members(), false);
    // Each slot gets its own shuffle of the song ids: entry 0 is played, entry 1 lends its title
    // to a false statement. The slots are independent and may draw the same song.
    for (auto& draw : songDraws_)
        draw = RandomizeGlobal::ShuffleInt(
            RandomizeGlobal::CreatAnSimpleIntArray(int(_LibSongs.size()), false));
    PrefetchSongs();
    AllContainerToHide();
    if (pregame.weekday) pregame.weekday->SetText(TodayWeekdayName());
    _Pregame->SetActive(true);
    _TIMER->MyDisplayReset(_DurationForAQuestion);
    GameOverlay::Show(kShowBackHome);
}

void WC_Wrong::ClickReplay() {
    if (HasLifeLeft(true)) CallNewGame();
}

void WC_Wrong::PrefetchSongs() {
    for (int i = 0; i < 2; ++i) {
        songTasks_[i].reset();
        if (!songDraws_[i].empty()) songTasks_[i] = DecodeSong(songDraws_[i][0]);
    }
}

void WC_Wrong::StopSong() {
    if (mPLAYER) mPLAYER->Stop();
    songPlaying_ = -1;
}

void WC_Wrong::ShowMember(rt::Image* image, int m) {
    if (!image) return;
    const bool has = m >= 0 && m < int(_ArtOfMembers.size()) && _ArtOfMembers[size_t(m)].Valid();
    if (has) {
        image->SetSprite(_ArtOfMembers[size_t(m)]);
        image->color = rt::Color::White();
    } else {
        image->SetSprite(RoundedSprite(256, 256, 128));
        image->color = look::kCardLight;
    }
    image->preserveAspect = true;
}

void WC_Wrong::CreateNextQuestion() {
    if (!Initialised() || !FactsUsable() || pProgress >= totalQuestion) return;
    AllContainerToHide();
    StopSong();
    rt::Random& rnd = rt::Random::Global();
    // Decides whether a single statement will be true; CompareStatement overwrites it with what
    // the facts say.
    _ShowTheCorrectInfo = rnd.Range(0, 100) >= 50;
    const int p = pProgress;
    if (p < 6)
        SingleStatement(p);
    else
        CompareStatement(p);
    _TXTProgress->SetText(std::to_string(p + 1) + " / " + std::to_string(totalQuestion));
    judging_ = false;
    _PlayUI->SetActive(true);
    if (songWaited_ >= 0) {
        // A song from a web root that its prefetch has not brought: the statement opens, and
        // its clock starts, once the song is there.
        const int slot = songWaited_;
        const int song = songPlaying_;
        songWaited_ = -1;
        WaitForSong(
            [this, slot, song] {
                std::shared_ptr<rt::ClipTask>& task = songTasks_[slot];
                // A missing or failed decode is started again, so a new try does not get the old
                // failure back.
                if (!task || task->IsFaulted()) task = DecodeSong(song);
                return task;
            },
            kShowBackHome, nullptr,
            [this, slot](std::shared_ptr<rt::AudioClip> clip) {
                songTasks_[slot].reset();
                PlaySong(std::move(clip));
                OpenStatement();
            });
        // canClickAnswer is still false here, so neither an answer nor the clock can settle the
        // statement before its song arrives.
        return;
    }
    OpenStatement();
}

void WC_Wrong::OpenStatement() {
    canClickAnswer = true;
    GameOverlay::Show(kShowBackHome);
    _TIMER->StartCountDown(_DurationForAQuestion);
}

void WC_Wrong::SingleStatement(int p) {
    const int m = arrrForSingleRandom[size_t(p)];
    randomNumberForQuestion0 = m;
    int picture = m;
    if (p == 0 || p == 1) {
        // A false statement is one year late: 20010315 plus 10000 is 20020315, which shows 2002.
        const int date =
            _ShowTheCorrectInfo ? _Data_Birthday[size_t(m)] : _Data_Birthday[size_t(m)] + 10000;
        _QuestionString = FillTemplate(MyUtilities::TranslatedString("Challenge/Wrong_BirthYear"),
                                       _Data_MemNames[size_t(m)], "", std::to_string(date / 10000));
    } else if (p == 2 || p == 3) {
        SongStatement();
        // The portrait is a random member and says nothing about the song; SongStatement has also
        // replaced randomNumberForQuestion0 with the song id.
        picture = rt::Random::Global().Range(0, Members());
    } else {
        std::string group = _Data_Blood[size_t(m)];
        if (!_ShowTheCorrectInfo) {
            // Taking out the true group leaves at least three of the four, so front() exists; for
            // "A" the claim is "B", "AB" or "O".
            std::vector<std::string> others = RandomizeGlobal::ShuffleStringArray(_AllBloodType);
            std::erase(others, group);
            group = others.front();
        }
        _QuestionString = FillTemplate(MyUtilities::TranslatedString("Challenge/Wrong_BloodType"),
                                       _Data_MemNames[size_t(m)], group, "");
    }
    ShowMember(_IMGMem, picture);
    _SongBadge->SetActive(p == 2 || p == 3);
    _QTXTSingle->SetText(_QuestionString);
    _CTNSingleQuestion->SetActive(true);
}

void WC_Wrong::SongStatement() {
    const int slot = pProgress == 2 ? 0 : 1;
    std::vector<int>& draw = songDraws_[slot];
    const int song = draw[0];
    randomNumberForQuestion0 = song;
    _QuestionString = _LibSongs[size_t(_ShowTheCorrectInfo ? draw[0] : draw[1])];
    songPlaying_ = song;
    if (!mPLAYER) {
        songTasks_[slot].reset();
        return;
    }
    std::shared_ptr<rt::AudioClip> clip;
    if (songTasks_[slot] && songTasks_[slot]->IsSucceeded()) clip = songTasks_[slot]->Result();
    if (!clip && SongsFromWeb()) {
        songWaited_ = slot;  // never a download on the main thread: the statement waits
        return;
    }
    // With local songs, a prefetch that is unfinished or has failed is passed over and the clip is
    // loaded here at once.
    if (!clip) clip = MyUtilities::ASongFromResource(song);
    songTasks_[slot].reset();
    PlaySong(std::move(clip));
}

void WC_Wrong::PlaySong(std::shared_ptr<rt::AudioClip> clip) {
    if (!mPLAYER) return;
    mPLAYER->SetClip(clip);
    if (clip) mPLAYER->Play();
}

void WC_Wrong::CompareStatement(int p) {
    const std::vector<int> pair =
        RandomizeGlobal::ShuffleInt(RandomizeGlobal::CreatAnSimpleIntArray(Members(), false));
    const int m0 = pair[0], m1 = pair[1];
    randomNumberForQuestion0 = m0;
    randomNumberForQuestion1 = m1;
    const char* term = nullptr;
    if (p < 8) {
        term = "Challenge/Wrong_Taller";
        // A tie makes the statement false: 170 against 170 is not taller, just as equal birthdays
        // are not older.
        _ShowTheCorrectInfo = _Data_Height[size_t(m0)] > _Data_Height[size_t(m1)];
    } else if (p < 10) {
        term = "Challenge/Wrong_Older";
        _ShowTheCorrectInfo = _Data_Birthday[size_t(m0)] < _Data_Birthday[size_t(m1)];
    } else {
        term = "Challenge/Wrong_SameBlood";
        _ShowTheCorrectInfo = _Data_Blood[size_t(m0)] == _Data_Blood[size_t(m1)];
    }
    _QuestionString = FillTemplate(MyUtilities::TranslatedString(term), _Data_MemNames[size_t(m0)],
                                   _Data_MemNames[size_t(m1)], "");
    ShowMember(_IMGCompa0, m0);
    ShowMember(_IMGCompa1, m1);
    _QTXTCompa->SetText(_QuestionString);
    _CTNCompareQuestion->SetActive(true);
}

void WC_Wrong::UserAnswered(bool yes) {
    // The flag is cleared before the routine starts, so a second tap or a time-up during the pause
    // finds it closed.
    if (!canClickAnswer) return;
    canClickAnswer = false;
    StartPlayRoutine(RunCheckAnswer(yes));
}

rt::Routine WC_Wrong::RunCheckAnswer(bool aYes) {
    judging_ = true;
    StopSong();
    _TIMER->onPause();
    co_await rt::WaitEndOfFrame();
    // aYes means the player calls the statement wrong, so a right call is one where the two flags
    // differ: a false statement answered with true, or a true one with false.
    if (aYes != _ShowTheCorrectInfo) {
        ++pProgress;
        // pProgress has already grown: after the eleventh right call it is 11 and one more
        // statement follows, after the twelfth it is 12 and the attempt is won.
        if (pProgress < totalQuestion) {
            GameOverlay::PlaySoundCorrect();
            co_await rt::WaitSeconds(kAfterAnswer);
            CreateNextQuestion();
        } else {
            GameOverlay::PlaySoundApplause();
            co_await rt::WaitSeconds(kAfterAnswer);
            TheGameIsOver(true, true);
        }
    } else {
        GameOverlay::PlaySoundWrong1();
        co_await rt::WaitSeconds(kAfterAnswer);
        TheGameIsOver(false, true);
    }
}

void WC_Wrong::onTimeUp() {
    if (!canClickAnswer) return;
    canClickAnswer = false;
    StopSong();
    GameOverlay::PlaySoundWrong2();
    TheGameIsOver(false, false);
}

// Ends an attempt either way; wChoice tells the end panel whether an answer (true) or the clock
// (false) ended it.
void WC_Wrong::TheGameIsOver(bool uWin, bool wChoice) {
    judging_ = false;
    canClickAnswer = false;
    StopSong();
    _TIMER->onPause();
    AllContainerToHide();
    challengekit::ShowCompletion(completion, uWin, wChoice);
    GameOverlay::HideAll();
    if (uWin) {
        GameOverlay::ShowTheInterstitial();
        if (!RecordChallengeWon()) MyUtilities::TellSaveFailed({});
        return;
    }
    // On a loss the interstitial comes only if all six single statements were called right, so
    // pProgress is 6 or more.
    if (pProgress > 5) GameOverlay::ShowTheInterstitial();
    GameOverlay::WeNeedLifeManager(true);
    CostALife();
}
