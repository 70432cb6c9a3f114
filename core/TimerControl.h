#pragma once
// A countdown on the game clock, shown as a whole number, a shrinking bar and/or a draining
// ring (each only when present). When time is up it calls "onTimeUp" on the game control.
#include "runtime/core/Component.h"

namespace rt {
class Image;
class Text;
}  // namespace rt

class TimerControl : public rt::Component {
  public:
    rt::Node* theControl = nullptr;  // receives "onTimeUp"
    float totalTime = 0;
    double endTime = 0;    // game-clock second at which time is up
    double pauseTime = 0;  // game-clock second of the pause
    bool counting = false;
    rt::Text* txtCount = nullptr;
    rt::Node* theScale = nullptr;  // the bar: its width shrinks from fullScale to 0
    float fullScale = 0;
    rt::Image* radialTimer = nullptr;  // the ring: its fill drains from 1 to 0

    void Awake() override;
    void Update() override;

    // Shows ttTime without counting.
    void MyDisplayReset(float ttTime);
    void StartCountDown(float limit);
    void onPause();
    // Only after onPause while counting: the paused time is not counted.
    void onResume();
    // Takes amout seconds off; ends the countdown at once when that is all that is left.
    void penaltyTime(float amout);

    bool Paused() const { return paused_; }
    // Seconds left (frozen while paused).
    double TimeLeft() const;

  private:
    void CaptureFullScale();
    void Refresh(double left);
    void TimeUp();

    bool paused_ = false;
    bool fullScaleRead_ = false;
};
