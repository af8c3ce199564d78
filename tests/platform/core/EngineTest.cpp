#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace tx {
namespace {

TEST(Engine, ClocksAdvanceByStep) {
    Engine engine;
    engine.Step(0.5);
    engine.SetTimeScale(0.5);
    engine.Step(1.0);
    EXPECT_DOUBLE_EQ(engine.Time(), 1.0);
    EXPECT_DOUBLE_EQ(engine.RealtimeSinceStartup(), 1.5);
    EXPECT_DOUBLE_EQ(engine.DeltaTime(), 0.5);
    EXPECT_EQ(engine.FrameCount(), 2u);
}

}  // namespace
}  // namespace tx
