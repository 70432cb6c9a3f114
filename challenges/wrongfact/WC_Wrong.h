#pragma once
// The true-or-false challenge: twelve statements about the members or a song, one at a time,
// five seconds each. Twelve right calls win the day's challenge; a wrong call or the clock
// ends the attempt and costs a life.
//
// Statements by the count of right calls p: 0-1 a birth year, 2-3 the title of the song that
// plays, 4-5 a blood group (members 0, 1, 4 and 5 in every attempt), 6-7 taller, 8-9 older,
// 10-11 the same blood group (two random members, the truth taken from the facts).
#include <memory>
#include <string>
#include <vector>

#include "challenges/ChallengeGame.h"
#include "challenges/ChallengePanels.h"
#include "runtime/render/Texture.h"
#include "runtime/routine/Routine.h"

class TimerControl;
namespace rt {
class AudioClip;
class AudioPlayer;
class ClipTask;
class Image;
class Text;
}  // namespace rt

// What the WrongFact scene's builder hands its controller.
struct WrongFactSceneData : virtual ChallengeSceneData {
    Handed<rt::Node> _CTNSingleQuestion{this, "_CTNSingleQuestion"};
    Handed<rt::Text> _QTXTSingle{this, "_QTXTSingle"};
    Handed<rt::Node> _CTNCompareQuestion{this, "_CTNCompareQuestion"};
    Handed<rt::Text> _QTXTCompa{this, "_QTXTCompa"};
    Handed<TimerControl> _TIMER{this, "_TIMER"};
    Handed<rt::Image> _IMGMem{this, "_IMGMem"};
    Handed<rt::Node> _SongBadge{this, "_SongBadge"};  // over the picture while a song plays
    Handed<rt::Image> _IMGCompa0{this, "_IMGCompa0"};
    Handed<rt::Image> _IMGCompa1{this, "_IMGCompa1"};
    Handed<rt::Text> _TXTProgress{this, "_TXTProgress"};
};

class WC_Wrong : public ChallengeGame, public WrongFactSceneData {
  public:
    static constexpr int totalQuestion = 12;
    float _DurationForAQuestion = 5;

    // The facts, by member (filled from the member table at set-up; tests may replace them).
    std::vector<std::string> _Data_MemNames;
    std::vector<int> _Data_Birthday;  // yyyyMMdd
    std::vector<int> _Data_Height;    // cm
    std::vector<std::string> _Data_Blood;
    std::vector<std::string> _LibSongs;  // titles by song id
    static inline const std::vector<std::string> _AllBloodType = {"A", "B", "AB", "O"};

    int pProgress = 0;
    std::vector<int> arrrForSingleRandom;
    int randomNumberForQuestion0 = 0, randomNumberForQuestion1 = 0;
    bool _ShowTheCorrectInfo = true;
    std::string _QuestionString;
    bool canClickAnswer = false;

    // Scene data.
    std::vector<rt::Sprite> _ArtOfMembers;
    challengekit::PregameParts pregame;
    challengekit::CompletionParts completion;

    void Awake() override;
    void AllContainerToHide() override;
    void MakeANewGame() override { CallNewGame(); }

    void CallNewGame();
    void ClickStartGame() { CreateNextQuestion(); }
    // The end panel's try again: a new attempt while a life is left.
    void ClickReplay();
    void CreateNextQuestion();
    // yes = the player calls the statement wrong; false = calls it right.
    void UserAnswered(bool yes);
    void onTimeUp();
    void TheGameIsOver(bool uWin, bool wChoice);

    // The song of the current song statement (-1 for the others).
    int SongPlaying() const { return songPlaying_; }
    rt::AudioPlayer* Player() const { return mPLAYER; }
    bool Judging() const { return judging_; }

    // The statement's template with its placeholders filled ("ABC", "XYZ", "2000").
    static std::string FillTemplate(std::string text, const std::string& abc,
                                    const std::string& xyz, const std::string& year);

  protected:
    void InitThings() override;
    void Ready() override;

  private:
    rt::Routine RunCheckAnswer(bool aYes);
    bool FactsUsable() const;
    int Members() const { return int(_Data_MemNames.size()); }
    void SingleStatement(int p);
    void CompareStatement(int p);
    void SongStatement();
    void PlaySong(std::shared_ptr<rt::AudioClip> clip);
    // Answers accepted and the statement's clock started.
    void OpenStatement();
    void ShowMember(rt::Image* image, int m);
    void PrefetchSongs();
    void StopSong();

    rt::AudioPlayer* mPLAYER = nullptr;
    // Drawn for the two song statements when an attempt starts, so their songs decode early.
    std::vector<int> songDraws_[2];
    std::shared_ptr<rt::ClipTask> songTasks_[2];
    int songPlaying_ = -1;
    int songWaited_ = -1;  // the song slot the statement being made must wait for
    bool judging_ = false;
};
