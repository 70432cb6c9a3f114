#pragma once
// The listening player of the music challenge: plays the round's song in the chosen
// challenge's distorted way on two players (forward on player 0, backward on player 1 where a
// challenge needs both), drives that challenge's bar and markers, and tells the controller when
// listening is over.
//
// Song bars stand for the first 10 s of the song on 300 layout units: 30 units a second.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/routine/Routine.h"

namespace rt {
class AudioClip;
class AudioPlayer;
class Image;
}  // namespace rt

class GameMusicChallenge_Listen : public rt::Component {
  public:
    static constexpr int kChallenges = 6;
    static constexpr float kSliceSeconds = 0.5f;  // challenge 5
    static constexpr float kSliceGap = 0.1f;
    static constexpr int kSlices = 6;
    // The listening length of each challenge, in seconds (challenge 5: six slices and the gaps).
    static float LengthOf(int challenge);

    // Called when the listening ends (played through or stopped).
    std::function<void()> onFinished;
    std::array<rt::AudioPlayer*, 2> mPlayers{};
    std::shared_ptr<rt::AudioClip> theSONG;
    int theChalID = 0;
    std::array<rt::Node*, kChallenges> _CContainers{};
    bool _Listenning = false;
    double _EndTimePlay = 0;
    float _TimeLeft = 0;
    float _DurationOfMusic = 0;
    float _PointOfStartMusic = 0;
    float _WidOfSongBack = 300;
    float _FullSongDura = 10;
    rt::Node* C0_ActiveBack = nullptr;
    rt::Node* C1_ActiveBack = nullptr;
    rt::Image* C0_Fill = nullptr;
    rt::Image* C1_Fill = nullptr;
    rt::Image* C4_Fill = nullptr;
    rt::Image* C2_Forth = nullptr;
    rt::Image* C2_Back = nullptr;
    rt::Image* C3_Forth = nullptr;
    rt::Image* C3_Back = nullptr;
    std::vector<rt::Node*> C5_Backs;
    std::vector<rt::Image*> C5_Fill;
    int C5_Counter = 0;
    std::vector<int> C5_Array;

    // Set-up: the two players and the slice starts 0..9.
    void RunInit();
    void ShowTheMusic();
    // Player 0 from the song's start at normal pitch (after an answer).
    void PlaySongNormaly();
    // Stops both players and any listening under way.
    void StopAll();
    void Update() override;
    // A song time as a position on a bar, in layout units.
    float BarPosition(float seconds) const { return seconds * (_WidOfSongBack / _FullSongDura); }

  private:
    void Play(int player, float fromSeconds, float pitch, float volume);
    void PlaceMarker(rt::Node* marker, float fromSeconds);
    void FillBars(float progress);
    void Finish();
    rt::Routine RunSlices();
    rt::RoutineId slices_;
};
