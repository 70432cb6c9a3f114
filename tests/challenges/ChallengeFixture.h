#pragma once
// The fixture of the challenge tests: the game-scene fixture with the challenge scenes
// registered too, so Open(GameType::Challenge, n) enters "WeeklyChallenge_" + n as the
// missions tab does.
#include "challenges/ChallengeScenes.h"
#include "tests/support/GameSceneFixture.h"

class ChallengeFixture : public GameSceneFixture {
  protected:
    void SetUpChallenges(Options options) {
        ASSERT_NO_FATAL_FAILURE(SetUpGames(options));
        RegisterChallengeScenes(*engine);
    }
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpChallenges({})); }
};
