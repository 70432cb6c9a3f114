/*
 * Runs the game as a chain of rounds. MakeANewGame resets everything and starts RunStartRound,
 * which picks the songs and waits for their clips; OpenMix then lays out the titles and plays the
 * mix. Picks lead to ClickSubmitPickedSongs and RunJudging, which ends in the round result or in
 * game over, and ClickNextRound closes the circle. _ImPlaying is true only between OpenMix and the
 * submission, and the handlers for picking and submitting refuse to act outside that time.
 */
#include "games/art/cocktail/GameCocktail_Control.h"

#include <algorithm>
#include <array>

#include "core/RandomizeGlobal.h"
#include "games/art/SongMeter.h"
#include "games/frame/GameOverlay.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/audio/AudioClipCache.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
void Show(rt::Node* n, bool on) {
    if (n) n->SetActive(on);
}

// A term with its number put in place of the placeholder 1000.
std::string WithNumber(const std::string& key, int n) {
    std::string text = gamekit::GameText(key);
    // The 4 in the replacement is the length of "1000". With n as 2, "Round 1000" becomes "Round
    // 2". Just the first match is replaced, and a text without the placeholder comes back
    // unchanged.
    const size_t at = text.find("1000");
    if (at != std::string::npos) text.replace(at, 4, std::to_string(n));
    return text;
}
}  // namespace

void GameCocktail_Control::InitThings() {
    LoadSongLibrary();
    for (auto& player : mPlayers) {
        player = &CreatePlayer(false);
        player->SetVolume(kPlayerVolume);
    }
    // The meter gets copies of the player pointers, so this has to follow the loop that creates
    // them.
    _SongMeter->players = {mPlayers.begin(), mPlayers.end()};
    alreadyPick.assign(_OptionSongNames.size(), false);
    titles_.assign(_OptionSongNames.size(), "");
}

void GameCocktail_Control::AllContainerToHide() {
    ArtGame::AllContainerToHide();
    Show(_CTNResult, false);
}

void GameCocktail_Control::MakeANewGame() {
    if (!Initialised()) return;
    StopPlay();
    CallAllPlayers(false);
    AllContainerToHide();
    _StageCount = 1;
    // Lives are set before ShowHearts, which lights the hearts from this value.
    myLIVES = 5;
    ShowHearts();
    _SCORE = 0;
    qCount = 0;
    _ImPlaying = false;
    judging_ = false;
    ReshuffleSongOrder();
    GameOverlay::Show(kShowBackHome | kShowScore);
    GameOverlay::ShowScoreHeaderValue(0);
    StartPlayRoutine(RunStartRound());
}

// color and tick are indexes into _backColors and _iconForTick. A found song is painted with 2, 1,
// true: right colour, right mark, shown. An option without one of the parts is passed over.
void GameCocktail_Control::PaintOption(int k, int color, int tick, bool tickShown) {
    const rt::Color c = _backColors[size_t(color)];
    const size_t i = size_t(k);
    if (i < _DecorCirlce.size()) _DecorCirlce[i]->color = c;
    if (i < _DecorLines.size()) _DecorLines[i]->color = c;
    if (i < _TickDot.size()) {
        _TickDot[i]->color = c;
        _TickDot[i]->node().SetActive(tickShown);
    }
    if (i < _TickGlyph.size()) _TickGlyph[i]->SetText(_iconForTick[size_t(tick)]);
}

rt::Routine GameCocktail_Control::RunStartRound() {
    _ImPlaying = false;
    // The way home stays while the songs come (a slow web root may take a while).
    GameOverlay::Show(kShowLoading | kShowBackHome);
    co_await rt::WaitEndOfFrame();

    pickedByUser.clear();
    for (int k = 0; k < Options(); ++k) {
        alreadyPick[size_t(k)] = false;
        PaintOption(k, 0, 0, false);
    }
    for (auto* p : mPlayers) p->SetClip(nullptr);  // the last mix goes before the next decodes
    for (int i = 0; i < kMix; ++i) {
        // qCount runs on from round to round, so the first round takes positions 0 to 2 of the
        // shuffled order and the second 3 to 5. MakeANewGame sets it back to 0 along with a new
        // shuffle.
        mixSongs_[size_t(i)] = SongAtPosition(qCount);
        qCount += 1;
        _CorrectNames[size_t(i)] = TitleOf(mixSongs_[size_t(i)]);
        // The control holds the old clips too, so clearing the players alone would not let them
        // go.
        mixClips_[size_t(i)] = nullptr;
    }
    // The three songs decode on the worker while the loading indicator turns; from a web root
    // a failed one asks to try again.
    WaitForSongs({mixSongs_.begin(), mixSongs_.end()}, kShowBackHome | kShowScore, nullptr,
                 [this](std::vector<std::shared_ptr<rt::AudioClip>> clips) { OpenMix(clips); });
}

void GameCocktail_Control::OpenMix(const std::vector<std::shared_ptr<rt::AudioClip>>& clips) {
    for (int i = 0; i < kMix; ++i) {
        // A clip that did not arrive becomes null, and CallAllPlayers then leaves that player
        // silent while the others play.
        mixClips_[size_t(i)] = size_t(i) < clips.size() ? clips[size_t(i)] : nullptr;
        mPlayers[size_t(i)]->SetClip(mixClips_[size_t(i)]);
    }
    rt::AudioClipCache::Global().UnloadUnused();

    // The mix's titles, then other titles of the library (never one of the three), shuffled.
    std::vector<std::string> others;
    for (const std::string& t : _LibSongs)
        if (std::find(_CorrectNames.begin(), _CorrectNames.end(), t) == _CorrectNames.end())
            others.push_back(t);
    // Shuffled before the list is cut to length, so that the wrong titles change from round to
    // round.
    others = RandomizeGlobal::ShuffleListString(others);
    std::vector<std::string> list(_CorrectNames.begin(), _CorrectNames.end());
    // With eight options, three titles from the mix leave room for five others. A library with
    // just three other titles ends the loop early, and the last two options stay blank.
    for (size_t i = 0; list.size() < _OptionSongNames.size() && i < others.size(); ++i)
        list.push_back(others[i]);
    // The second shuffle mixes the right titles in, which would otherwise take the first places.
    list = RandomizeGlobal::ShuffleListString(list);
    for (size_t k = 0; k < _OptionSongNames.size(); ++k) {
        titles_[k] = k < list.size() ? list[k] : "";
        _OptionSongNames[k]->SetText(titles_[k]);
    }

    GameOverlay::ShowScoreHeaderValue(_SCORE);
    Show(_CTNResult, false);
    Show(_PlayUI, true);
    ShowPlayStatus(0);
    CallAllPlayers(true);
    roundCorrect = 0;
    // Set last, so a press that comes before the titles and clips are in place has no effect.
    _ImPlaying = true;
}

void GameCocktail_Control::CallAllPlayers(bool toPlay) {
    for (rt::AudioPlayer* p : mPlayers) {
        if (!p) continue;
        // Stopping and rewinding first makes every player start from 0, so the songs stay together
        // on a replay as well. With toPlay false the loop just stops them.
        p->Stop();
        if (toPlay && p->Clip()) {
            p->SetVolume(kPlayerVolume);
            p->SetTime(0);
            p->Play();
        }
    }
}

void GameCocktail_Control::ShowPlayStatus(int prog) {
    status_ = prog;
    Show(_BTNPlay, prog == 0);
    Show(_BTNSubmit, prog == 1);
    Show(_BTNChecking, prog == 2);
}

void GameCocktail_Control::UserPickASong(int order) {
    if (!_ImPlaying || order < 0 || order >= Options()) return;
    const size_t k = size_t(order);
    // A second press takes the pick back. That leaves fewer than three, so the submit button gives
    // way to the play button again.
    if (alreadyPick[k]) {
        alreadyPick[k] = false;
        std::erase(pickedByUser, order);
        PaintOption(order, 0, 0, false);
        ShowPlayStatus(0);
        return;
    }
    if (int(pickedByUser.size()) >= kMix) return;  // a fourth mark waits for one to go
    alreadyPick[k] = true;
    pickedByUser.push_back(order);
    PaintOption(order, 1, 0, true);
    if (int(pickedByUser.size()) == kMix) ShowPlayStatus(1);
}

int GameCocktail_Control::IDOfCorrectSong(const std::string& uName) const {
    for (int i = 0; i < kMix; ++i)
        if (_CorrectNames[size_t(i)] == uName) return mixSongs_[size_t(i)];
    // RunJudging compares with this value to tell a title outside the mix. The match is by title,
    // so two songs with the same title count as the same answer.
    return -100;
}

void GameCocktail_Control::ClickSubmitPickedSongs() {
    if (!_ImPlaying || int(pickedByUser.size()) != kMix) return;
    ShowPlayStatus(2);
    // From here on the picks are frozen, so RunJudging can read alreadyPick over several seconds
    // without it changing.
    _ImPlaying = false;
    judging_ = true;
    CallAllPlayers(false);
    StartPlayRoutine(RunJudging());
}

rt::Routine GameCocktail_Control::RunJudging() {
    co_await rt::WaitSeconds(kBeforeJudging);
    // The first player is borrowed for the solo parts and loses its own clip on the way.
    // RunStartRound clears the clips anyway before the next mix.
    rt::AudioPlayer* reveal = mPlayers[0];
    for (int k = 0; k < Options(); ++k) {
        const bool marked = alreadyPick[size_t(k)];
        const int song = IDOfCorrectSong(titles_[size_t(k)]);
        if (song != -100) {
            if (marked) roundCorrect += 1;
            // A song the player missed is still coloured as right, but carries the note instead of
            // the right mark.
            PaintOption(k, 2, marked ? 1 : 0, true);
            // Every song of the mix is heard on its own, found or not.
            for (int i = 0; i < kMix; ++i)
                if (mixSongs_[size_t(i)] == song) reveal->SetClip(mixClips_[size_t(i)]);
            // A song on its own plays at full volume. CallAllPlayers puts the mix volume back
            // before the next replay.
            reveal->SetVolume(1);
            reveal->SetTime(0);
            reveal->Play();
            co_await rt::WaitSeconds(kRevealSong);
            reveal->Stop();
            continue;
        }
        PaintOption(k, 3, marked ? 2 : 0, true);
        if (marked) {
            // Just marked wrong titles cost a life. One right and two wrong picks take 5 lives
            // down to 3 and leave roundCorrect at 1.
            myLIVES -= 1;
            ShowHearts();
            GameOverlay::PlaySoundWrong1();
            co_await rt::WaitSeconds(kRevealOther);
            // Running out of lives ends the reveal at once, so this round adds no points to the
            // score that game over shows.
            if (myLIVES <= 0) {
                MakeGameOver();
                co_return;
            }
        }
        co_await rt::WaitSeconds(kRevealOther);
    }
    judging_ = false;
    ShowRoundResult();
}

void GameCocktail_Control::ShowRoundResult() {
    Show(_PlayUI, false);
    Show(_CTNResult, true);
    // Indexed by the number of songs found, from 0 to kMix, so the table needs kMix + 1 entries.
    const int points = bonusPoint[size_t(std::clamp(roundCorrect, 0, kMix))];
    txtRoundCompletion->SetText(WithNumber("Game/Cocktail_RoundCompleted", _StageCount));
    txtPerformance->SetText(WithNumber("Game/Cocktail_SongsFound", roundCorrect));
    txtBonusPoint->SetText(WithNumber("Game/Cocktail_RoundScore", points));
    _SCORE += points;
    GameOverlay::ShowScoreHeaderValue(_SCORE);
    if (points > 0) GameOverlay::PlaySoundCompletion();
}

void GameCocktail_Control::ClickNextRound() {
    // The first press hides the panel, so a quick second press stops here and can't skip a round.
    if (!_CTNResult->ActiveSelf()) return;
    Show(_CTNResult, false);
    _StageCount += 1;
    StartPlayRoutine(RunStartRound());
}

void GameCocktail_Control::ShowHearts() {
    for (size_t i = 0; i < _HeartBOJs.size(); ++i) _HeartBOJs[i]->SetActive(int(i) < myLIVES);
}

void GameCocktail_Control::MakeGameOver() {
    judging_ = false;
    _ImPlaying = false;
    CallAllPlayers(false);
    AllContainerToHide();
    // The overlay is emptied before the game over call, so that hiding can't undo what that call
    // shows.
    GameOverlay::HideAll();
    GameOverlay::CallToShowGameOver(_SCORE);
}
