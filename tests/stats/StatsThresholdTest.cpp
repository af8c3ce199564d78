#include <gtest/gtest.h>

#include "stats/StatsManager.h"
#include "stats/StatsThreshold.h"
#include "stats/StatsDisplayFixture.h"

namespace tx {
namespace {

class StatsThresholdTest : public test::StatsDisplayFixture {};

// At or above a configured threshold counts as reached, a threshold of 0 from the start; a
// threshold the tables do not have is never reached, whatever the counter.
TEST_F(StatsThresholdTest, ReachedAtOrAboveAConfiguredThresholdAndNeverForAMissingOne) {
    const struct {
        std::int32_t threshold, counter;
        bool reached;
    } cases[] = {{2, 1, false}, {2, 2, true}, {2, 3, true}, {0, 0, true}, {0, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.threshold) + " / " + std::to_string(c.counter));
        StatsManager::SetIntStatsValue(StatsType::MaxStamina, c.threshold);
        StatsManager::SetIntStatsValue(StatsType::InfinityStamina, c.counter);
        EXPECT_EQ(StatsThreshold::Reached(StatsType::InfinityStamina, StatsType::MaxStamina), c.reached);
        EXPECT_EQ(StatsThreshold::Reached(c.counter, StatsType::MaxStamina), c.reached);
    }
    ASSERT_FALSE(StatsManager::HasIntStats(StatsType::InfinityStaminaMax));
    ASSERT_FALSE(StatsManager::HasIntStats(StatsType::UnlockAllLevelMax));
    EXPECT_FALSE(StatsThreshold::InfinityStaminaActive()) << "no threshold in the tables: never reached";
    EXPECT_FALSE(StatsThreshold::AllLevelsUnlocked());
    EXPECT_FALSE(StatsThreshold::Reached(0, StatsType::UnlockAllLevelMax));
}

}  // namespace
}  // namespace tx
