#pragma once
// The sequence board, styled as a producer's timeline: five lanes and six two-second columns
// (12 s in all) hold coloured blocks, each standing for one song whose opening plays while the
// cursor sweeps across it; blocks sounding together share the volume. The player drags each
// title card onto its block and submits; the blocks are then judged in turn: a right title
// scores 5, a wrong one costs one of five lives. A round adds a bonus by its share of right
// titles and 20 for completing it. Ten rounds of fixed layouts; the game ends after the tenth
// or when the lives run out. No pre-game panel and no pause: the overlay shows its home button
// and the score header.
//
// A round: building (loading indicator, songs decoded) -> naming (play, drag, tap to unname)
// -> judging block by block -> the next-round button, or the overlay's game-over panel.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/art/ArtGame.h"
#include "runtime/core/Math.h"

class GameSequence_Block;
class GameSequence_Cursor;
class GameSequence_Option;
namespace rt {
class AudioClip;
class AudioPlayer;
class Text;
}  // namespace rt

// What the Sequence scene's builder hands its controller.
struct SequenceSceneData : virtual ArtSceneData {
    static constexpr int kLanes = 5;
    SequenceSceneData() { DoesWithout(_Pregame); }  // the first round opens at once
    Handed<GameSequence_Cursor> _Cursor{this, "_Cursor"};
    Handed<rt::Node> _BTNSubmit{this, "_BTNSubmit"};
    Handed<rt::Node> _BTNNextRound{this, "_BTNNextRound"};
    Handed<rt::Node> _CTNMusicControl{this, "_CTNMusicControl"};
    Handed<rt::Node> _CTNOptions{this, "_CTNOptions"};
    Handed<rt::Node> _CTNScoreCheck{this, "_CTNScoreCheck"};
    Handed<rt::Node> _CTNHeart{this, "_CTNHeart"};
    Handed<rt::Text> _TxtRoundCounter{this, "_TxtRoundCounter"};
    Handed<rt::Text> _TxtResultScore{this, "_TxtResultScore"};
    Handed<rt::Text> _TxtResultBonus{this, "_TxtResultBonus"};
    Handed<rt::Text> _TxtPlayGlyph{this, "_TxtPlayGlyph"};  // the play button's sign: play or stop
    Handed<rt::Node> _Board{this, "_Board"};                // the lanes' rect: W x H
    std::vector<rt::Color> _CLForBlock;
    std::array<rt::Node*, kLanes> _MLanes{};
    std::vector<GameSequence_Option*> _AllSongOptionsOBJ;
    std::vector<rt::Node*> _HeartBOJs;
};

class GameSequence_Control : public ArtGame, public SequenceSceneData {
  public:
    static constexpr int kRounds = 10;
    static constexpr int kColumns = 6;
    static constexpr float kDurationTotalSequence = 12;  // seconds across the board
    static constexpr float kMixFade = 0.1f;
    static constexpr float kJudgeSeconds = 2;
    static constexpr float kAfterJudging = 0.5f;
    static inline const std::string kLevel1 = "0_2_LINE_1_2_LINE_2_2_LINE_3_2_LINE_4_2";
    static const std::array<std::string, 4> kLevel2;
    static const std::array<std::string, 5> kLevel3;

    GameSequence_Control() = default;

    // A block of a layout: start column and width in columns.
    struct BlockInfo {
        int column = 0, width = 1;
        std::string text;  // "c_w" as written in the layout
    };
    // The lanes of a layout string, first lane first; malformed blocks are skipped.
    static std::vector<std::vector<BlockInfo>> ParseLayout(const std::string& layout);
    // The ten rounds: level 1, the level-2 layouts in a random order, then the level-3 ones.
    static std::vector<std::string> MixMapsForLevel();
    // Points of the last share step that right x 100 / blocks reaches (10, 30, 50, 80, 100 give
    // 1, 3, 8, 12, 20); nothing under 10 %.
    static int BonusFor(int right, int blocks);

    int myLIVES = 5;
    int _SCORE = 0;
    int _ROUND = 0;
    int _CounterForSongPick = 0;
    std::vector<int> _ArraySongRandomness;
    int _CounterForColorUsing = 0;
    std::vector<std::string> _MapINFOs;
    std::vector<GameSequence_Block*> _PoolOfBlocks;
    std::vector<GameSequence_Block*> _PlayingBlocks;
    std::vector<GameSequence_Option*> _AvaiOptions;
    std::vector<std::string> _NamesOfSongForThisRound;
    bool _IsPlayingMusic = false;
    bool _NeedChangeVolumeOfBlocks = false;
    std::vector<rt::AudioPlayer*> _ActivatingMusicPlayers;
    int _BonusForACorrect = 5;
    int _BonusForRoundComplete = 20;
    std::string _Label_BlockName = "BLOCK";
    // Makes one block under a lane (the block template).
    std::function<GameSequence_Block&(rt::Node& lane)> _PRFBlock;

    float BoardWidth() const;
    float BoardHeight() const;
    float CursorX() const { return cursorX_; }
    float GetTimePointFromXPosition(float xDistance) const;

    void MakeANewGame() override;
    void AllContainerToHide() override;
    void CreatANewRound();
    void LetsPlayMusic();
    void ClickSubmit();
    // Gives back the card of a block's title, which the block then drops.
    void ClearABlock(const std::string& tName);
    // Names the touched block of the round with the card's title; false when there is none.
    bool TargetOfDraggName(GameSequence_Option& card);
    bool CheckAllBlockNamed() const;
    void AllBlockToPause();
    // The cursor was moved to x by a drag: playback stops.
    void CursorDragged(float x, bool began);
    void LateUpdate() override;

    enum class Phase { Building, Naming, Judging, RoundDone, Over };
    Phase CurrentPhase() const { return phase_; }
    int RightThisRound() const { return roundRight_; }

  protected:
    void InitThings() override;
    void Ready() override;
    // No pre-game panel: the first round opens as soon as the scene is set up.

  private:
    rt::Routine RunBuildRound();
    // The round's blocks with their songs there (a null clip for one that failed locally).
    void LayOutRound(const std::vector<std::vector<BlockInfo>>& lanes,
                     const std::vector<int>& songs,
                     const std::vector<std::shared_ptr<rt::AudioClip>>& clips);
    rt::Routine RunJudging();
    void UpdateBlocks();
    void UpdateMix();
    void SetCursor(float x);
    void ShowHearts();
    void ShowPlaying(bool on);
    GameSequence_Block& TakeBlock(rt::Node& lane);
    void MakeGameOver();

    Phase phase_ = Phase::Building;
    float cursorX_ = 0;
    int roundRight_ = 0;
    int roundGain_ = 0;
};
