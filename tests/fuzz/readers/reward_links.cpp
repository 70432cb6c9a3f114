// The reward links table with the site prefix put in.
#include "economy/DailyMissions.h"
#include "tests/fuzz/FuzzTarget.h"

VYR_FUZZ_TARGET(reward_links) {
    (void)DailyMissions::ParseRewardLinks(std::string(input), "https://lumo.vyr-fan.example");
}
