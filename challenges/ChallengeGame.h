#pragma once
// The base of every weekly challenge controller: a game on the shared frame whose result is a
// day's challenge done or a life lost, never a score.
#include <functional>
#include <string>

#include "games/frame/GameFrame.h"

// What every challenge's builder hands its controller: besides the pre-game panel, the play
// screen and the end panel.
struct ChallengeSceneData : virtual FrameSceneData {
    Handed<rt::Node> _PlayUI{this, "_PlayUI"};
    Handed<rt::Node> _Completion{this, "_Completion"};
};

class ChallengeGame : public GameFrame, public virtual ChallengeSceneData {
  public:
    // The key and the date form the missions tab compares with today.
    static inline const std::string kDoneKey = "WC_LastDateCompleted";

    // Marks today's challenge done: today's "yyyyMMdd" under kDoneKey, written durably.
    // False when the store refused the write.
    static bool RecordChallengeWon();
    // One life, through the overlay's life manager (nothing without an overlay).
    static void CostALife();
    // True when a life is left (always without an overlay); with showNoLife the overlay offers
    // its no-life dialog when none is.
    static bool HasLifeLeft(bool showNoLife);
    // Today's weekday in the player's language, for the pre-game panel.
    static std::string TodayWeekdayName();

  protected:
    explicit ChallengeGame(GameFrameDef def = {}) : GameFrame(def) {}

    // The first step of a challenge whose content may not make an attempt: when `usable` is
    // false an error alert that leads home; else the way home, and `start` when a life is left
    // (without one the overlay's no-life dialog opens). An attempt that never starts costs
    // nothing.
    static void OfferAttempt(bool usable, const std::function<void()>& start);

    // The pre-game panel with the way home and the lives bar; false, with the no-life dialog
    // instead, when no life is left.
    bool ShowPregameIfLifeLeft();
    // The connection alert: "Try again" (button 0) or "Quit" (1); answer runs only while this
    // controller's scene lasts.
    void AskTryAgainOrQuit(std::function<void(int)> answer);
};
