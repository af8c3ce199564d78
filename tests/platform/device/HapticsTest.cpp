/*
 * Checks the rumble played on failure, with and without a device, and the log notice that replaces
 * it. A log listener collects the lines that mention haptics, so each test can tell silence from a
 * notice. Device lookup is switched off or the rumble function replaced, which keeps results
 * independent of attached hardware.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Haptics.h"

namespace tx {
namespace {

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        listener = Log::AddListener([this](LogLevel level, std::string_view text) {
            if (std::string_view(text).find("haptics") != std::string_view::npos)
                lines.emplace_back(level, std::string(text));
        });
    }
    // The listener captures this and writes to lines, so it must be gone before the fixture's
    // members are destroyed.
    void TearDown() override { Log::RemoveListener(listener); }

    Engine engine;
    std::vector<std::pair<LogLevel, std::string>> lines;
    std::uint64_t listener = 0;
};

TEST_F(HapticsTest, WithoutADeviceFailureIsANoOpSaidOnceAtInformationLevel) {
    Haptics::Get().SetDeviceLookup(false);
    EXPECT_FALSE(Haptics::Failure());
    EXPECT_FALSE(Haptics::Failure());
    EXPECT_FALSE(Haptics::Get().HasDevice());
    // Two failures but one line: the notice is given once, not per call.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, LogLevel::Info);
}

TEST_F(HapticsTest, FailurePlaysAShortRumbleOnTheDevice) {
    std::vector<std::pair<float, int>> rumbles;
    // Records each request instead of driving a motor, and returns true to report that the rumble
    // was played.
    Haptics::Get().SetRumbleForTesting([&](float strength, int milliseconds) {
        rumbles.emplace_back(strength, milliseconds);
        return true;
    });
    EXPECT_TRUE(Haptics::Failure());
    ASSERT_EQ(rumbles.size(), 1u);
    EXPECT_GT(rumbles[0].first, 0.0f);
    EXPECT_LE(rumbles[0].first, 1.0f);
    EXPECT_GT(rumbles[0].second, 0);
    EXPECT_LE(rumbles[0].second, 500);  // a short buzz, not a long vibration
    EXPECT_TRUE(lines.empty());
}

TEST(HapticsEngines, EachEngineStartsWithoutTheNoticeGiven) {
    // Two engines run in one process. If the notice flag were shared between them, the second run
    // would count 0 instead of 1.
    for (int run = 0; run < 2; ++run) {
        Engine engine;
        int infos = 0;
        auto id = Log::AddListener([&](LogLevel level, std::string_view text) {
            if (level == LogLevel::Info && text.find("haptics") != std::string_view::npos) ++infos;
        });
        Haptics::Get().SetDeviceLookup(false);
        Haptics::Failure();
        // Removed within the loop body because the lambda refers to infos, which ends with each
        // run.
        Log::RemoveListener(id);
        EXPECT_EQ(infos, 1) << "run " << run;
    }
}

}  // namespace
}  // namespace tx
