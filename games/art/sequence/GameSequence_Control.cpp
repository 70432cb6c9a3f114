/*
 * Drives the board through the phases held in phase_; the play, drag, drop and submit actions
 * check it first, so one that comes at the wrong moment does nothing. A round starts in a routine
 * that frees the pooled blocks and asks for the songs, and the layout step then opens naming.
 * While naming, playback and dragging both write cursorX_ through SetCursor, and the blocks decide
 * from it whether to sound. Submitting starts a second routine that judges the blocks in board
 * order and leads to the next round or the end. Blocks and cards are reused, so each round resets
 * what the last one left.
 */
#include "games/art/sequence/GameSequence_Control.h"

#include <algorithm>
#include <sstream>

#include "core/AppServices.h"
#include "core/RandomizeGlobal.h"
#include "games/art/sequence/GameSequence_Block.h"
#include "games/art/sequence/GameSequence_Cursor.h"
#include "games/art/sequence/GameSequence_Option.h"
#include "games/frame/GameOverlay.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/audio/AudioClipCache.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Text.h"

// _LINE_ parts the lanes and _BL_ the blocks within one. In the first layout the last lane,
// 0_3_BL_4_2, fills columns 0 to 2 and 4 to 5 and leaves column 3 empty. Each of these layouts has
// six blocks.
const std::array<std::string, 4> GameSequence_Control::kLevel2 = {
    "2_2_LINE_3_3_LINE_1_3_LINE_0_1_LINE_0_3_BL_4_2",
    "1_2_LINE_3_3_LINE_0_3_LINE_0_2_BL_4_2_LINE_2_2",
    "0_2_LINE_3_3_LINE_2_3_LINE_1_2_BL_4_2_LINE_0_3",
    "3_3_LINE_0_3_LINE_2_3_LINE_0_2_BL_4_2_LINE_2_2",
};
// Eight blocks each, as many as the scene has cards. A ninth block would need a ninth card, or the
// round could not be fully named and submitted.
const std::array<std::string, 5> GameSequence_Control::kLevel3 = {
    "1_2_LINE_2_3_LINE_0_2_BL_2_2_BL_4_2_LINE_0_2_BL_3_3_LINE_0_3",
    "0_4_BL_5_1_LINE_0_1_BL_4_1_LINE_1_1_BL_3_1_LINE_2_1_LINE_2_4",
    "0_1_BL_2_3_LINE_1_1_LINE_0_3_BL_3_3_LINE_2_1_BL_4_2_LINE_3_1",
    "0_1_BL_2_4_LINE_0_2_BL_3_3_LINE_0_3_BL_4_2_LINE_0_4_LINE_0_5",
    "0_4_LINE_0_2_BL_3_3_LINE_0_1_BL_2_2_LINE_0_3_LINE_1_1_BL_2_4",
};

namespace {
// Empty pieces are kept, so "2_" gives "2" and "", which ParseInt then refuses. Text without the
// separator comes back whole as one piece. sep must not be empty, or the search would never move
// on.
std::vector<std::string> Split(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        size_t at = s.find(sep, from);
        out.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return out;
        from = at + sep.size();
    }
}

// Takes one or two digits and nothing else, so the value stays within 0 to 99 and cannot overflow.
// On failure out may hold a partial value and must not be used.
bool ParseInt(const std::string& s, int& out) {
    if (s.empty() || s.size() > 2) return false;
    out = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}
}  // namespace

std::vector<std::vector<GameSequence_Control::BlockInfo>> GameSequence_Control::ParseLayout(
    const std::string& layout) {
    std::vector<std::vector<BlockInfo>> lanes;
    for (const std::string& lane : Split(layout, "_LINE_")) {
        std::vector<BlockInfo> blocks;
        for (const std::string& b : Split(lane, "_BL_")) {
            const auto parts = Split(b, "_");
            // The count of parts is tested first, so both exist when they are read. "4_2" passes
            // because 4 + 2 reaches the right edge exactly; "4_3" and "2_0" are skipped.
            BlockInfo info;
            // A block must lie on the board: columns 0..5, at least one column wide.
            if (parts.size() != 2 || !ParseInt(parts[0], info.column) ||
                !ParseInt(parts[1], info.width) || info.column >= kColumns || info.width < 1 ||
                info.column + info.width > kColumns)
                continue;
            info.text = b;
            blocks.push_back(info);
        }
        // A lane whose blocks were all skipped is still added, empty, so the lanes after it keep
        // their place on the board.
        lanes.push_back(std::move(blocks));
    }
    if (lanes.size() > size_t(kLanes)) lanes.resize(size_t(kLanes));
    return lanes;
}

// One, four and five layouts make the ten of kRounds, and _ROUND indexes the result directly.
// Shuffling within a level keeps the block counts rising: 5, then 6, then 8.
std::vector<std::string> GameSequence_Control::MixMapsForLevel() {
    std::vector<std::string> maps = {kLevel1};
    std::vector<std::string> two(kLevel2.begin(), kLevel2.end());
    std::vector<std::string> three(kLevel3.begin(), kLevel3.end());
    for (auto& s : RandomizeGlobal::ShuffleListString(two)) maps.push_back(s);
    for (auto& s : RandomizeGlobal::ShuffleListString(three)) maps.push_back(s);
    return maps;
}

// Climbs the steps and keeps the points of the last one reached: 3 of 5 is 60 %, past 50 but short
// of 80, so 8 points; 5 of 6 is 83.3 %, so 12. The early return avoids a division by zero.
int GameSequence_Control::BonusFor(int right, int blocks) {
    if (blocks <= 0) return 0;
    static constexpr float kSteps[] = {10, 30, 50, 80, 100};
    static constexpr int kPoints[] = {1, 3, 8, 12, 20};
    const float share = float(right) * 100.0f / float(blocks);
    int points = 0;
    for (size_t i = 0; i < std::size(kSteps); ++i)
        if (share >= kSteps[i]) points = kPoints[i];
    return points;
}

float GameSequence_Control::BoardWidth() const {
    return _Board->Size().x;
}

float GameSequence_Control::BoardHeight() const {
    return _Board->Size().y;
}

// Linear over the board: at a width of 660, x = 110 is one column and gives 12 * 110 / 660 = 2
// seconds.
float GameSequence_Control::GetTimePointFromXPosition(float xDistance) const {
    return kDurationTotalSequence * xDistance / BoardWidth();
}

void GameSequence_Control::InitThings() {
    LoadSongLibrary();
    _ArraySongRandomness = rdSongOrder;
    for (GameSequence_Option* card : _AllSongOptionsOBJ) {
        card->canDrag = [this] { return phase_ == Phase::Naming; };
        card->onDropped = [this](GameSequence_Option& c) { return TargetOfDraggName(c); };
        // Home is where the scene placed the card, so it has to be read before a drag or a tween
        // moves the card.
        card->myOriginPostion = card->node().AnchoredPosition();
    }
}

void GameSequence_Control::Ready() {
    MakeANewGame();
}

void GameSequence_Control::AllContainerToHide() {
    ArtGame::AllContainerToHide();
    for (rt::Node* n : {_CTNMusicControl, _CTNOptions, _CTNScoreCheck, _BTNSubmit, _BTNNextRound})
        n->SetActive(false);
}

// The lives come from the number of hearts in the scene, so the two cannot disagree. The song
// order is shuffled anew and read from its start, while the colour counter is left to run on from
// the game before.
void GameSequence_Control::MakeANewGame() {
    if (!Initialised()) return;
    StopPlay();
    AllBlockToPause();
    AllContainerToHide();
    myLIVES = int(_HeartBOJs.size());
    ShowHearts();
    _ROUND = 0;
    _SCORE = 0;
    _MapINFOs = MixMapsForLevel();
    _CounterForSongPick = 0;
    _ArraySongRandomness = RandomizeGlobal::ShuffleInt(_ArraySongRandomness);
    StartPlayRoutine(RunBuildRound());
}

// RunJudging has already raised _ROUND when it enters RoundDone, so this only has to build.
void GameSequence_Control::CreatANewRound() {
    if (phase_ != Phase::RoundDone) return;
    StartPlayRoutine(RunBuildRound());
}

// An inactive node marks a free block, which is why RunBuildRound deactivates the whole pool
// first. A new block is made only when none is free, and its callbacks and board size are set that
// one time and kept through later rounds.
GameSequence_Block& GameSequence_Control::TakeBlock(rt::Node& lane) {
    for (GameSequence_Block* b : _PoolOfBlocks)
        if (!b->node().ActiveSelf()) {
            b->node().SetParent(lane, false);
            b->node().SetActive(true);
            return *b;
        }
    GameSequence_Block& b = _PRFBlock(lane);
    // The cards recognise a block by its node name, so this label must equal their own
    // _Label_BlockName or a drag would find no target.
    b.node().SetName(_Label_BlockName);
    b.boardSize = {BoardWidth(), BoardHeight()};
    b.timeAtX = [this](float x) { return GetTimePointFromXPosition(x); };
    b.onCleared = [this](const std::string& title) { ClearABlock(title); };
    _PoolOfBlocks.push_back(&b);
    return b;
}

rt::Routine GameSequence_Control::RunBuildRound() {
    phase_ = Phase::Building;
    AllBlockToPause();
    // The way home stays while the songs come (a slow web root may take a while).
    GameOverlay::Show(kShowLoading | kShowBackHome);
    co_await rt::WaitEndOfFrame();

    // Goes over the whole pool, not just the last round's blocks. The players let go of their
    // clips here so that they no longer hold the old songs when UnloadUnused runs below.
    for (GameSequence_Block* b : _PoolOfBlocks) {
        b->ChangeTouching(false);
        b->node().SetActive(false);
        if (b->mPLAYER) b->mPLAYER->SetClip(nullptr);
    }
    _TxtRoundCounter->SetText("~ ROUND " + std::to_string(_ROUND + 1) + " ~");
    _PlayingBlocks.clear();
    _AvaiOptions.clear();
    _NamesOfSongForThisRound.clear();
    rt::AudioClipCache::Global().UnloadUnused();

    // The songs first, decoded on the worker while the loading indicator shows; from a web root
    // a failed one asks to try again.
    auto lanes = ParseLayout(_MapINFOs[size_t(std::min(_ROUND, int(_MapINFOs.size()) - 1))]);
    // One song per block, picked lane by lane; LayOutRound walks the lanes in the same order to
    // pair them again.
    std::vector<int> songs;
    for (const auto& lane : lanes)
        for (size_t i = 0; i < lane.size(); ++i) {
            if (_ArraySongRandomness.empty()) break;
            // A whole game takes 5 + 24 + 40 = 69 picks. With fewer songs the order starts over
            // and titles come back; an empty order was caught above, before it could be indexed.
            if (_CounterForSongPick >= int(_ArraySongRandomness.size())) _CounterForSongPick = 0;
            songs.push_back(_ArraySongRandomness[size_t(_CounterForSongPick++)]);
        }
    // The callback owns copies of the lanes and songs, because this routine's locals may be gone
    // by the time the clips arrive.
    WaitForSongs(
        songs, kShowBackHome | kShowScore, nullptr,
        [this, lanes = std::move(lanes), songs](std::vector<std::shared_ptr<rt::AudioClip>> clips) {
            LayOutRound(lanes, songs, clips);
        });
}

void GameSequence_Control::LayOutRound(const std::vector<std::vector<BlockInfo>>& lanes,
                                       const std::vector<int>& songs,
                                       const std::vector<std::shared_ptr<rt::AudioClip>>& clips) {
    // k counts blocks across all lanes, so songs[k] and clips[k] belong to the same block. A block
    // without a clip stays silent but still has a title to be named.
    size_t k = 0;
    for (size_t l = 0; l < lanes.size() && l < _MLanes.size(); ++l)
        for (const BlockInfo& info : lanes[l]) {
            if (k >= songs.size()) break;
            GameSequence_Block& block = TakeBlock(*_MLanes[l]);
            const std::string& title = TitleOf(songs[k]);
            _NamesOfSongForThisRound.push_back(title);
            // The counter is not reset between rounds: with eight colours and five blocks in the
            // first round, the second round begins at the sixth colour.
            rt::Color color =
                _CLForBlock.empty()
                    ? rt::Color::White()
                    : _CLForBlock[size_t(_CounterForColorUsing++) % _CLForBlock.size()];
            block.SetMeUp(info.text, color, title, k < clips.size() ? clips[k] : nullptr);
            _PlayingBlocks.push_back(&block);
            ++k;
        }

    // The blocks already hold their right titles, so this shuffle only decides which card shows
    // which title.
    _NamesOfSongForThisRound = RandomizeGlobal::ShuffleListString(_NamesOfSongForThisRound);
    for (size_t i = 0; i < _AllSongOptionsOBJ.size(); ++i) {
        GameSequence_Option* card = _AllSongOptionsOBJ[i];
        // Five titles fill the first five cards and hide the rest. Dealt cards stay in
        // _AvaiOptions even when a drop hides them, since ClearABlock looks for them there.
        if (i < _NamesOfSongForThisRound.size()) {
            card->SetTitle(_NamesOfSongForThisRound[i]);
            card->node().SetActive(true);
            card->MoveToMyOriginPostion();
            _AvaiOptions.push_back(card);
        } else {
            card->node().SetActive(false);
        }
    }

    SetCursor(0);
    ShowPlaying(false);
    for (rt::Node* n : {_CTNMusicControl, _CTNOptions}) n->SetActive(true);
    _Cursor->node().SetActive(true);
    for (rt::Node* n : {_CTNScoreCheck, _BTNSubmit, _BTNNextRound}) n->SetActive(false);
    GameOverlay::Show(kShowBackHome | kShowScore);
    GameOverlay::ShowScoreHeaderValue(_SCORE);
    _PlayUI->SetActive(true);
    roundRight_ = roundGain_ = 0;
    // Input opens only now that blocks, cards and cursor are in place. The check below reads the
    // phase, so it has to follow.
    phase_ = Phase::Naming;
    CheckAllBlockNamed();
}

// Clamping makes the cursor land exactly on the board's width at the end, which is the value
// LateUpdate and LetsPlayMusic test for.
void GameSequence_Control::SetCursor(float x) {
    cursorX_ = std::clamp(x, 0.0f, BoardWidth());
    _Cursor->ToNewAnchorPostion(cursorX_);
}

void GameSequence_Control::ShowPlaying(bool on) {
    _IsPlayingMusic = on;
    _TxtPlayGlyph->SetText(on ? "\u25A0" : "\u25B6");
}

void GameSequence_Control::LetsPlayMusic() {
    if (phase_ != Phase::Naming) return;
    if (_IsPlayingMusic) {
        // The same button stops the board.
        AllBlockToPause();
        return;
    }
    // A cursor resting at the end starts over. The blocks are updated at once, so one under the
    // cursor can sound without waiting for the next frame.
    if (cursorX_ >= BoardWidth()) SetCursor(0);
    UpdateBlocks();
    ShowPlaying(true);
}

// Later calls of the same drag only move the line. Nothing resumes playback when the finger lifts;
// play has to be pressed again.
void GameSequence_Control::CursorDragged(float x, bool began) {
    if (phase_ != Phase::Naming) return;
    if (began) AllBlockToPause();
    SetCursor(x);
}

void GameSequence_Control::LateUpdate() {
    if (!_IsPlayingMusic) return;
    const float w = BoardWidth();
    if (cursorX_ < w) {
        // A 660-wide board moves 660 / 12 = 55 units a second. The end is tested after the step,
        // so the frame that reaches the edge also stops the songs.
        SetCursor(cursorX_ + w / kDurationTotalSequence * rt::Time().deltaTime);
        UpdateBlocks();
    }
    if (cursorX_ >= w) AllBlockToPause();
}

// Every block must be asked, without leaving the loop early, because the call itself starts and
// stops its song. The mix is worked out again only when one of them changed.
void GameSequence_Control::UpdateBlocks() {
    for (GameSequence_Block* b : _PlayingBlocks)
        if (b->CheckForPlayOrNot(cursorX_)) _NeedChangeVolumeOfBlocks = true;
    if (_NeedChangeVolumeOfBlocks) UpdateMix();
}

void GameSequence_Control::UpdateMix() {
    _NeedChangeVolumeOfBlocks = false;
    _ActivatingMusicPlayers.clear();
    for (GameSequence_Block* b : _PlayingBlocks)
        if (b->Sounding()) _ActivatingMusicPlayers.push_back(b->mPLAYER);
    if (_ActivatingMusicPlayers.empty()) return;
    // Two sounding blocks get 0.5 each and three get a third. The return above keeps this from
    // dividing by zero.
    const float each = 1.0f / float(_ActivatingMusicPlayers.size());
    for (rt::AudioPlayer* p : _ActivatingMusicPlayers)
        p->FadeVolume(each, kMixFade).SetEase(rt::Ease::Linear);
}

void GameSequence_Control::AllBlockToPause() {
    ShowPlaying(false);
    for (GameSequence_Block* b : _PlayingBlocks)
        if (b->mPLAYER) {
            // A fade still running would go on changing the volume after the stop, even over the
            // full volume RunJudging sets.
            rt::tw::KillOf(b->mPLAYER->node());
            b->mPLAYER->Stop();
        }
    _ActivatingMusicPlayers.clear();
    _NeedChangeVolumeOfBlocks = false;
}

bool GameSequence_Control::TargetOfDraggName(GameSequence_Option& card) {
    if (phase_ != Phase::Naming) return false;
    // Only a block that is still unnamed and editable takes a title: one named by an earlier
    // drop may keep its touched mark, and it never takes a second title.
    GameSequence_Block* target = nullptr;
    for (GameSequence_Block* b : _PlayingBlocks)
        if (b->imTouching && !b->imNamed && b->editable) {
            target = b;
            break;
        }
    // All marks go out, whether or not a target was found. Returning false then sends the card
    // home from its OnEndDrag.
    for (GameSequence_Block* b : _PlayingBlocks) b->ChangeTouching(false);
    if (!target) return false;
    target->ChangeMyStatus(true, card.Title());
    card.node().SetActive(false);
    CheckAllBlockNamed();
    return true;
}

void GameSequence_Control::ClearABlock(const std::string& tName) {
    if (phase_ != Phase::Naming) return;
    // Titles can repeat when the songs run short, so only a hidden card counts and the search ends
    // at the first, giving back one card per cleared block.
    for (GameSequence_Option* card : _AvaiOptions)
        if (card->Title() == tName && !card->node().ActiveSelf()) {
            card->node().SetActive(true);
            card->MoveToMyOriginPostion(false);
            break;
        }
    CheckAllBlockNamed();
}

// Also switches the submit button, so it is called after each drop and each title taken back. A
// board without blocks counts as not named, which keeps an empty round from being submitted.
bool GameSequence_Control::CheckAllBlockNamed() const {
    bool all = !_PlayingBlocks.empty();
    for (GameSequence_Block* b : _PlayingBlocks) all = all && b->imNamed;
    _BTNSubmit->SetActive(all && phase_ == Phase::Naming);
    return all;
}

void GameSequence_Control::ClickSubmit() {
    if (phase_ != Phase::Naming || !CheckAllBlockNamed()) return;
    // The phase changes first, so drops and cursor drags are refused from here on; the board's
    // songs stop before judging plays them one by one.
    phase_ = Phase::Judging;
    AllBlockToPause();
    for (rt::Node* n : {_CTNMusicControl, _CTNOptions, _BTNSubmit}) n->SetActive(false);
    _Cursor->node().SetActive(false);
    _CTNScoreCheck->SetActive(true);
    for (GameSequence_Block* b : _PlayingBlocks) {
        b->editable = false;
        b->ChangeTouching(false);
    }
    _CTNHeart->SetActive(true);
    ShowHearts();
    _TxtResultScore->SetText("");
    _TxtResultBonus->SetText("");
    StartPlayRoutine(RunJudging());
}

void GameSequence_Control::ShowHearts() {
    for (size_t i = 0; i < _HeartBOJs.size(); ++i) _HeartBOJs[i]->SetActive(int(i) < myLIVES);
}

rt::Routine GameSequence_Control::RunJudging() {
    roundRight_ = roundGain_ = 0;
    for (GameSequence_Block* b : _PlayingBlocks) {
        if (b->mPLAYER && b->mPLAYER->Clip()) {
            // The mix may have left this player at a share such as 0.5, and its song partway
            // through.
            b->mPLAYER->SetVolume(1);
            b->mPLAYER->SetTime(0);
            b->mPLAYER->Play();
        }
        const bool right = b->ThisBlockIsCorrectNamed();
        b->ShowJudgement(right);
        b->ChangeTouching(true);  // lit while its song plays
        if (right) {
            _SCORE += _BonusForACorrect;
            roundGain_ += _BonusForACorrect;
            roundRight_ += 1;
            GameOverlay::ShowScoreHeaderValue(_SCORE);
            _TxtResultScore->SetText(gamekit::GameText("Common/Score") + " +" +
                                     std::to_string(roundGain_));
        } else {
            myLIVES -= 1;
            ShowHearts();
            GameOverlay::PlaySoundWrong1();
        }
        co_await rt::WaitSeconds(kJudgeSeconds);
        if (b->mPLAYER) b->mPLAYER->Stop();
        b->ChangeTouching(false);
        // Tested after each block, so the last lost life ends the game with the remaining blocks
        // unjudged and no round bonus; points for earlier right titles stay.
        if (myLIVES <= 0) {
            MakeGameOver();
            co_return;
        }
    }
    const int blocks = int(_PlayingBlocks.size());
    const int bonus = BonusFor(roundRight_, blocks);
    // A clean first round adds 5 * 5 for its titles before this, then 20 for the full share and 20
    // for completing: 65 in all.
    _SCORE += bonus + _BonusForRoundComplete;
    GameOverlay::ShowScoreHeaderValue(_SCORE);
    _TxtResultBonus->SetText(gamekit::GameText("Common/Correct") + " " +
                             std::to_string(roundRight_) + "/" + std::to_string(blocks) + " : +" +
                             std::to_string(bonus) + "\n" +
                             gamekit::GameText("Game/Producer_Completion") + ": +" +
                             std::to_string(_BonusForRoundComplete));
    GameOverlay::PlaySoundCompletion();
    co_await rt::WaitSeconds(kAfterJudging);
    // _ROUND counts from 0, so 0 to 8 lead on and 9, the tenth round, ends the game.
    if (_ROUND < kRounds - 1) {
        _ROUND += 1;
        phase_ = Phase::RoundDone;
        _BTNNextRound->SetActive(true);
    } else {
        MakeGameOver();
    }
}

// Reached when the lives run out or after the last round. The overlay is cleared before it is
// asked for the game-over panel.
void GameSequence_Control::MakeGameOver() {
    phase_ = Phase::Over;
    AllBlockToPause();
    AllContainerToHide();
    GameOverlay::HideAll();
    GameOverlay::CallToShowGameOver(_SCORE);
}
