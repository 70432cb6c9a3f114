#pragma once
// The multi song game: a snippet of a song loops and the first player to tap a title decides
// the round. A right title is a point for that player, a wrong one a point for the other. The
// first to as many points as a panel has score marks wins.
//
// Rounds: countdown (3 s, both halves) -> question open (both panels, each in its own order)
// -> the first pick covers the other panel, the point shows for 1 s -> countdown ... -> win.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "games/multi/MultiGame.h"
#include "runtime/routine/Routine.h"

class MultiSong_Player;
namespace rt {
class AudioClip;
class AudioPlayer;
class ClipTask;
}  // namespace rt

// What the MultiSong scene's builder hands its controller: the two players' panels.
struct MultiSongSceneData : virtual MultiSceneData {
    std::array<Handed<MultiSong_Player>, kPlayers> _PLAYERs{
        {{this, "_PLAYERs[0]"}, {this, "_PLAYERs[1]"}}};
};

class MultiSong_Control : public MultiGame, public MultiSongSceneData {
  public:
    static constexpr float _PRPTotal = 3;    // the countdown before each question
    static constexpr float kPointPause = 1;  // the point shown before the next round
    static constexpr float kSnippetTail = 2;

    int thePointOfWinning = 0;
    int _RoundCount = 0;
    std::array<int, kPlayers> _PScores{};
    bool countingToNextQuestion = false;
    bool canAnswer = false;
    double _PRPEnd = 0;
    std::vector<std::string> _LibSongs;
    std::vector<int> rdSongOrder;
    rt::AudioPlayer* mPlayers = nullptr;

    // A panel's pick: the first of a question decides it, later ones are ignored.
    void AnUserAnswer(int answeredID, bool itsCorrect);
    void Update() override;
    void LateUpdate() override;

    int QuestionsAsked() const { return questions_; }
    const std::string& CurrentTitle() const { return title_; }

  protected:
    void InitThings() override;
    // The players' panels are scene data too.
    void NeedSceneData(SceneDataCheck& check) const override {
        check.NeedPanels("_PLAYERs", _PLAYERs);
    }
    void ResetGame() override;
    void BeginPlay() override;

  private:
    void StartPreparation();
    int SongOfRound() const;
    // The round's song from a web root: the download started during the countdown, or anew
    // when there is none for this song or it failed.
    std::shared_ptr<rt::ClipTask> FetchRoundSong(int song);
    void CreateTheQuestion();
    void OpenTheQuestion(const std::shared_ptr<rt::AudioClip>& clip);
    rt::Routine RunPoint(int receiver);

    int lockPending_ = -1;  // the panel to cover once this frame's taps are delivered
    int questions_ = 0;
    std::string title_;
    std::shared_ptr<rt::ClipTask> songTask_;
    int songOfTask_ = -1;
};
