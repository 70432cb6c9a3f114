#pragma once
// The challenge fixture with what a played attempt needs: the tables, English terms and the
// generated content, the app's overlay (its life manager counts the lives) and the advert
// manager (it counts the interstitials shown). Today is fixed at Friday 2026-12-25.
#include "app/ads/AdsNetwork.h"
#include "challenges/ChallengeGame.h"
#include "tests/challenges/ChallengeFixture.h"

class ChallengePlayFixture : public ChallengeFixture {
  protected:
    void SetUp() override {
        FixClock(MyDateTime::FromLocal(2026, 12, 25, 10, 0, 0, 0));
        ASSERT_NO_FATAL_FAILURE(SetUpChallenges({.seed = 11, .content = true, .overlay = true}));
        ads = &engine->PersistentRoot().AddChild("ADS_MANAGER").Add<AdsNetwork>();
    }
    // Opens "WeeklyChallenge_" + n and runs its entry frames.
    void OpenChallenge(int n) { ASSERT_NO_FATAL_FAILURE(Open(GameType::Challenge, n)); }

    int Lives() const { return prefs->GetInt("MyLivesLeftAmount", 5); }
    int Interstitials() const { return ads->InterstitialsShown(); }
    bool ChallengeDoneToday() const {
        return prefs->GetString(ChallengeGame::kDoneKey, "") == "20261225";
    }

    AdsNetwork* ads = nullptr;
};
