#pragma once
// The music quiz: a snippet of a song loops from a random place and the player picks its title
// before one 45-second clock runs out. A right answer scores 20 points plus a speed bonus and
// opens the next song at once; the first wrong answer ends the game. A results list then shows
// every answered question, row by row, before the score goes to the overlay.
//
// States: pre-game -> question open -> answer pause (0.4 s) -> next question, or the results
// list -> the overlay's game-over panel -> replay. The clock running out during the answer
// pause ends the game as soon as the pause is over.
#include <functional>
#include <string>
#include <vector>

#include "games/art/ArtGame.h"

class MQuizItem;
class SongMeter;
class QuizOptions;
class TimerControl;
namespace rt {
class AudioPlayer;
class Button;
class Text;
}  // namespace rt

// What the MusicQuiz scene's builder hands its controller.
struct MusicQuizSceneData : virtual ArtSceneData {
    Handed<QuizOptions> _OptionsManager{this, "_OptionsManager"};
    Handed<rt::Node> _PerformanceCTN{this, "_PerformanceCTN"};
    Handed<rt::Node> _BTNShowGameOver{this, "_BTNShowGameOver"};
    Handed<rt::Node> _CTNResultScrollContent{this, "_CTNResultScrollContent"};
    Handed<rt::Node> _CTNPoolResul{this, "_CTNPoolResul"};
    Handed<TimerControl> theTimer{this, "theTimer"};
    Handed<rt::Text> _TXTQuestion{this, "_TXTQuestion"};  // number of the song being asked
    Handed<SongMeter> _SongMeter{this, "_SongMeter"};     // dances while the snippet plays
    Handed<rt::Text> _TXTScore{this, "_TXTScore"};        // the running score on the play screen
};

class GameMusicQuiz : public ArtGame, public MusicQuizSceneData {
  public:
    static constexpr int kPoolRows = 80;  // rows made at set-up; more are made when needed
    static constexpr float kAnswerPause = 0.4f;
    static constexpr float kResultsDelay = 0.5f;
    static constexpr float kRowInterval = 0.3f;
    static constexpr float kSnippetTail = 2;  // a snippet starts at most this long before the end

    GameMusicQuiz() : ArtGame() {}

    // Makes one results row under the given parent (the row template).
    std::function<MQuizItem&(rt::Node& parent)> _PRFResultItem;

    int _SCORE = 0;
    int qCount = 0;
    float totalTime = 45;
    double _QStartTime = 0;
    float bonusLimitTimeOnAnswer = 5;
    bool _ImPlaying = false;
    std::vector<std::string> _LOG_SongName;
    std::vector<std::string> _LOG_TimeTook;
    std::vector<bool> _LOG_Correction;
    std::vector<int> _LOG_ScoreGet;
    rt::AudioPlayer* mPlayers = nullptr;
    std::vector<MQuizItem*> _PoolResulItem;

    void Awake() override;
    void AllContainerToHide() override;
    void MakeANewGame() override;
    void UserAnswer(bool crr);
    void onTimeUp();
    void GameToPause() override;
    void GameToResume() override;
    // Ends the game at once through the results list.
    void MakeGameOver();
    void ClickShowGameOver();

    // Points of an answer given t seconds (already rounded up to a tenth) after its question
    // opened: 0 when wrong; 20, plus floor((limit - t) x 10) in single precision under the limit.
    static int PointsFor(bool crr, float t, float limit = 5);
    // An answer time as the results list shows it: "3.4".
    static std::string TimeText(float t);

    // Loading: the next question's song still downloading (the clock holds).
    enum class Phase { Pregame, Loading, Question, AnswerPause, Results, Over };
    Phase CurrentPhase() const { return phase_; }
    // Rows shown on the results list, in order.
    std::vector<MQuizItem*> ShownRows() const;

  protected:
    void InitThings() override;

  private:
    void OpenQuestion();
    void ShowQuestion(int song, const std::shared_ptr<rt::AudioClip>& clip);
    void StartGameOver();
    void ReturnRowsToPool();
    MQuizItem& RowAt(size_t i);
    void ShowRunningScore();
    rt::Routine RunAnswer(bool crr);
    rt::Routine RunShowGameOver();

    Phase phase_ = Phase::Pregame;
    bool timeUpPending_ = false;  // the clock ran out during the answer pause
};
