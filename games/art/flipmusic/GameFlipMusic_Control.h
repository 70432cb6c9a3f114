#pragma once
// Flip music: a pairs game played by ear. Every song on the board sits on exactly two tiles;
// a tap plays one second of the tile's song from a random place. The player picks two tiles in
// turn, and two tiles of the same song leave the board. The clock runs from the start; clearing
// the last pair scores 400 plus the whole seconds left of a ten-minute allowance. No pause: the
// overlay shows only its home button during play.
//
// A pick: picked look on, one second of the song (taps are ignored meanwhile) -> first pick
// remembered, or after 0.3 s the pair judged and both picks cleared.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "games/art/ArtGame.h"

class GameFlipMusic_Item;
namespace rt {
class AudioPlayer;
class ClipTask;
class Text;
}  // namespace rt

// What the FlipMusic scene's builder hands its controller.
struct FlipMusicSceneData : virtual ArtSceneData {
    Handed<rt::Text> _TxtTime{this, "_TxtTime"};
    std::vector<rt::Node*> _MItems;
    std::vector<GameFlipMusic_Item*> _MScripts;
};

class GameFlipMusic_Control : public ArtGame, public FlipMusicSceneData {
  public:
    static constexpr float kBeforeJudging = 0.3f;
    static constexpr float kSnippetTail = 2;  // a listen starts at most this long before the end
    static constexpr int kBaseScore = 400;
    static constexpr double kAllowance = 600;  // seconds

    GameFlipMusic_Control() = default;

    rt::AudioPlayer* mPlayer = nullptr;
    bool canClick = false;
    bool countingTime = false;
    int _ClearCount = 0;
    rt::Text* _TxtPairs = nullptr;  // pairs found, of the board's pairs
    double _TStart = 0;
    double _TElapsed = 0;
    std::array<int, 2> _PickedItems{-1, -1};
    float lstDuration = 1;
    std::vector<int> usedSongID;  // the song on each tile

    // The songs of a board of `tiles` tiles: the first tiles / 2 songs of the order, each on
    // two tiles, in a shuffled arrangement.
    static std::vector<int> DealSongs(const std::vector<int>& order, int tiles);
    // 400 + floor(600 - elapsed) under ten minutes, else 400.
    static int ScoreFor(double elapsed);
    // Minutes and seconds, two digits each at least: "01:07".
    static std::string ClockText(double elapsed);

    void MakeANewGame() override;
    void AnItemPicked(int theIID);
    void BlockPickedReset();
    void MakeGameOver();
    void LateUpdate() override;

    // A pick waits for its song's decode before the song and the ring start.
    bool WaitingForSong() const;
    int Pairs() const { return int(_MScripts.size()) / 2; }
    // The score of the finished game (valid once the last pair is cleared).
    int FinalScore() const { return ScoreFor(_TElapsed); }

  protected:
    void InitThings() override;

  private:
    rt::Routine RunPick(int i);
    // The listen of a picked tile, once its song is there (null: none to hear).
    rt::Routine RunListen(int i, std::shared_ptr<rt::AudioClip> song);
    // Stops the clock while a song downloads, and runs it on without the time it stood.
    void HoldClock(bool hold);
    std::shared_ptr<rt::ClipTask> songDecode_;
    bool clockHeld_ = false;
    double heldAt_ = 0;
    void ShowPairs();
};
