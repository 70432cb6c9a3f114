/*
 * Keeps the moment at which time is up instead of a running remainder, so frame length adds no
 * error. Each Update derives the time left from it and redraws the displays, or ends the
 * countdown. A pause stores its own moment, and resuming moves the end by the length of the pause.
 */
#include "core/TimerControl.h"

#include <cmath>
#include <cstdio>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
double Now() {
    return rt::Time().time;
}

// 30 -> "30", 2.5 -> "2.5".
std::string SecondsText(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(s));
    return buf;
}
}  // namespace

void TimerControl::Awake() {
    CaptureFullScale();
}

void TimerControl::CaptureFullScale() {
    // The width is read once, before the bar shrinks; a later reading would take a shortened bar
    // for the full one.
    if (fullScaleRead_ || !theScale) return;
    fullScale = theScale->Size().x;
    fullScaleRead_ = true;
}

void TimerControl::MyDisplayReset(float ttTime) {
    totalTime = ttTime;
    if (txtCount) txtCount->SetText(SecondsText(ttTime));
    if (radialTimer) radialTimer->SetFillAmount(1);
}

void TimerControl::StartCountDown(float limit) {
    CaptureFullScale();
    MyDisplayReset(limit);
    endTime = Now() + totalTime;
    if (theScale) theScale->SetSize({fullScale, theScale->Size().y});
    if (txtCount) txtCount->SetText(std::to_string(int(totalTime)));
    if (radialTimer) radialTimer->SetFillAmount(1);
    paused_ = false;
    counting = true;
}

double TimerControl::TimeLeft() const {
    return endTime - (paused_ ? pauseTime : Now());
}

void TimerControl::Refresh(double left) {
    if (totalTime <= 0) return;
    if (theScale) theScale->SetSize({float(left * fullScale / totalTime), theScale->Size().y});
    // Rounds up to the second in progress: 29.3 shows 30 and 0.4 shows 1, so 0 never appears while
    // time is left.
    if (txtCount) txtCount->SetText(std::to_string(int(std::floor(left)) + 1));
    if (radialTimer) radialTimer->SetFillAmount(float(left / totalTime));
}

void TimerControl::TimeUp() {
    // Both flags are cleared before the message, so a receiver may start a new countdown from it.
    counting = false;
    paused_ = false;
    rt::SendMessage(theControl, "onTimeUp");
}

void TimerControl::Update() {
    if (!counting) return;
    double left = endTime - Now();
    if (left <= 0) {
        TimeUp();
        return;
    }
    Refresh(left);
}

void TimerControl::onPause() {
    // Only a running countdown pauses: a second pause must keep the moment of the first.
    if (!counting) return;
    paused_ = true;
    counting = false;
    pauseTime = Now();
}

void TimerControl::onResume() {
    // A countdown that ended, or never started, stays as it is: resuming it would call
    // "onTimeUp" a second time or start one that nobody asked for.
    if (!paused_) return;
    paused_ = false;
    // Paused at 10 with the end at 30 and resumed at 25, the end moves to 45 and 20 seconds
    // remain.
    endTime += Now() - pauseTime;
    Refresh(endTime - Now());
    counting = true;
}

void TimerControl::penaltyTime(float amout) {
    if (!counting && !paused_) return;
    // Also works during a pause, where TimeLeft is measured from the pause.
    if (amout >= TimeLeft()) {
        TimeUp();
        return;
    }
    endTime -= amout;
}
