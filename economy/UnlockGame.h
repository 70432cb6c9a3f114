#pragma once
// The entry quiz of scene "Unlock-Era": four stages, one question each, that a new user
// passes once before the home menu opens. Each right answer is saved at once, so the quiz
// resumes at the stage reached.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/SoundEffect.h"
#include "runtime/core/Component.h"

namespace rt {
class AudioClip;
class AudioPlayer;
class Node;
class Text;
class Routine;
}  // namespace rt

class UnlockGame : public rt::Component {
  public:
    static constexpr int kStages = 4;
    static inline const std::string _PKey = "UnlockProgress";

    // Scene data, set by the layout.
    std::array<std::string, kStages> _ENames;
    std::array<std::string, kStages> _EYears;
    std::array<rt::Node*, kStages> _QContainers{};
    std::vector<rt::Node*> _Completions;  // one per stage but the last
    rt::Node* _CTNButtonStart = nullptr;
    rt::Node* _LG_Left = nullptr;
    rt::Node* _LG_Right = nullptr;
    rt::Node* _LG_Line = nullptr;
    rt::Text* _LG_BTText = nullptr;
    rt::Node* _CTNIntro = nullptr;
    rt::Text* _IT_Title = nullptr;
    rt::Text* _IT_Year = nullptr;
    rt::Node* _IT_Top = nullptr;
    rt::Node* _IT_Bot = nullptr;
    rt::Node* _IT_Line = nullptr;
    rt::Node* _CTNQuiz = nullptr;
    rt::Node* _CTNFail = nullptr;
    // [0] right answer, [1] wrong answer, [2] quiz passed; a missing clip, or one still
    // downloading from a web root, plays nothing.
    std::array<rt::SoundEffect, 3> _SFX;
    rt::AudioPlayer* _SFXPlayer = nullptr;

    void Start() override;

    void ShowTheQuestion();
    void UserAnswer(bool crr);
    void ClickNextQuestion();
    void ClickReplay();

    int Progress() const { return theProgress; }
    bool CanPickAnswer() const { return canPickAnswer; }

  private:
    rt::Routine RunOpeningTitle();
    rt::Routine RunShowTheQuestion();
    rt::Routine RunOnAnswer(bool itCorrect);
    void PlaySfx(int k);

    int theProgress = 0;
    bool canPickAnswer = false;
};
