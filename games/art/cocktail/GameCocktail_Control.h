#pragma once
// The song cocktail: three songs play at once, each from its beginning; the player marks the
// three titles that are in the mix among a panel of options and submits. Every option is then
// revealed in turn: the songs of the mix play for three seconds each, and a marked title that
// is not in the mix costs one of five lives. A round scores 0, 1, 4 or 10 for 0 to 3 songs
// found; rounds follow one another until the lives run out. No pause: the overlay shows its
// home button and the score header.
//
// A round: the mix plays (status 0: play again) -> three marked (status 1: submit) -> judging
// (status 2) -> the round's result and the next-round button, or the overlay's game-over panel.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "games/art/ArtGame.h"
#include "runtime/core/Math.h"

class SongMeter;
namespace rt {
class AudioClip;
class AudioPlayer;
class Image;
class Text;
}  // namespace rt

// What the Cocktail scene's builder hands its controller.
struct CocktailSceneData : virtual ArtSceneData {
    Handed<rt::Node> _CTNResult{this, "_CTNResult"};
    Handed<rt::Node> _BTNPlay{this, "_BTNPlay"};
    Handed<rt::Node> _BTNSubmit{this, "_BTNSubmit"};
    Handed<rt::Node> _BTNChecking{this, "_BTNChecking"};
    Handed<rt::Text> txtBonusPoint{this, "txtBonusPoint"};
    Handed<SongMeter> _SongMeter{this, "_SongMeter"};
    std::vector<rt::Text*> _OptionSongNames;
    std::vector<rt::Image*> _DecorCirlce;
    std::vector<rt::Image*> _DecorLines;
    std::vector<rt::Image*> _TickDot;
    std::vector<rt::Text*> _TickGlyph;        // the tick's sign, one per option
    std::array<std::string, 3> _iconForTick;  // 0 plain, 1 right, 2 wrong
    std::array<rt::Color, 4> _backColors{};   // 0 neutral, 1 marked, 2 in the mix, 3 not in it
    std::vector<rt::Node*> _HeartBOJs;
    Handed<rt::Text> txtRoundCompletion{this, "txtRoundCompletion"};
    Handed<rt::Text> txtPerformance{this, "txtPerformance"};
};

class GameCocktail_Control : public ArtGame, public CocktailSceneData {
  public:
    static constexpr int kMix = 3;
    static constexpr float kBeforeJudging = 0.5f;
    static constexpr float kRevealSong = 3;
    static constexpr float kRevealOther = 0.6f;
    static constexpr float kPlayerVolume = 0.4f;

    GameCocktail_Control() = default;

    int myLIVES = 5;
    int _SCORE = 0;
    int qCount = 0;
    int roundCorrect = 0;
    int _StageCount = 1;
    std::vector<int> pickedByUser;
    std::vector<bool> alreadyPick;
    std::array<std::string, kMix> _CorrectNames;
    bool _ImPlaying = false;
    std::array<int, 4> bonusPoint{0, 1, 4, 10};
    std::array<rt::AudioPlayer*, kMix> mPlayers{};

    void MakeANewGame() override;
    void AllContainerToHide() override;
    void UserPickASong(int order);
    void ClickSubmitPickedSongs();
    void ClickNextRound();
    // Plays all three songs from their beginnings, or stops them.
    void CallAllPlayers(bool toPlay);
    void ShowPlayStatus(int prog);
    // The library index of a title in the mix, else -100.
    int IDOfCorrectSong(const std::string& uName) const;
    void MakeGameOver();

    int PlayStatus() const { return status_; }
    bool Judging() const { return judging_; }
    int Options() const { return int(_OptionSongNames.size()); }
    const std::string& OptionTitle(int k) const { return titles_[size_t(k)]; }

  protected:
    void InitThings() override;

  private:
    rt::Routine RunStartRound();
    // The round with the mix's songs there (a null clip for one that failed locally).
    void OpenMix(const std::vector<std::shared_ptr<rt::AudioClip>>& clips);
    rt::Routine RunJudging();
    void PaintOption(int k, int color, int tick, bool tickShown);
    void ShowHearts();
    void ShowRoundResult();

    int status_ = 0;
    bool judging_ = false;
    std::vector<std::string> titles_;  // the options' titles, in panel order
    std::array<int, kMix> mixSongs_{};
    std::array<std::shared_ptr<rt::AudioClip>, kMix> mixClips_;
};
