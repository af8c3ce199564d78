/*
 * Checks a label that counts down to the next restored unit of a statistic and hides when nothing
 * is being restored. A test lowers stamina to begin a restore, then lets real time pass with
 * Advance. The text is read after the counter's own once-a-second check, or straight after a
 * direct call to UpdateState.
 */
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "stats/StatsDisplayFixture.h"
#include "stats/StatsRestoreTimeCounter.h"

namespace tx {
namespace {

class StatsRestoreTimeCounterTest : public test::StatsDisplayFixture {
protected:
    StatsRestoreTimeCounter* MakeCounter() {
        GameObject* object = Spawn("stamina timer", [](GameObject* o) {
            o->AddComponent<Text>();
            // The type is set on the template, so the spawned copy already has it when it is
            // created.
            o->AddComponent<StatsRestoreTimeCounter>()->targetType = StatsType::Stamina;
        });
        label = object->GetComponent<Text>();
        return object->GetComponent<StatsRestoreTimeCounter>();
    }
    GameObject* Object() const { return label->GetGameObject(); }

    Text* label = nullptr;
};

TEST_F(StatsRestoreTimeCounterTest, ShowsMinutesAndSecondsWithTheFractionsDropped) {
    auto* counter = MakeCounter();
    ASSERT_EQ(counter->targetInterval, 300);
    StatsManager::ChangeIntStatsValue(StatsType::Stamina, -1);  // the restore starts now
    struct Case {
        double elapsed;  // since the restore started
        const char* text;
    };
    // The text is 300 s less the elapsed time, cut to whole seconds: 1.1 s leaves 298.9, shown as
    // 04:58, and 299.6 s leaves 0.4, shown as 00:00 with the label still visible.
    const Case cases[] = {
        {0.0, "05:00"},   {0.3, "04:59"},   {1.0, "04:59"},   {1.1, "04:58"},
        {239.0, "01:01"}, {299.0, "00:01"}, {299.6, "00:00"}, {299.9, "00:00"},
    };
    double at = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        // Elapsed times count from the start of the restore, so only the difference is stepped:
        // 0.7 s, or 7 frames, from 0.3 to 1.0.
        Advance(c.elapsed - at);
        at = c.elapsed;
        counter->UpdateState();
        EXPECT_EQ(label->GetText(), c.text);
        EXPECT_TRUE(Object()->ActiveSelf());
    }
}

TEST_F(StatsRestoreTimeCounterTest, AppearsWhenTheStatisticFallsAndHidesWhenItIsFullAgain) {
    MakeCounter();
    EXPECT_FALSE(Object()->ActiveSelf()) << "full: no restore running";
    // Time spent at full stamina must not count: the countdown later starts from the whole
    // interval.
    Advance(2);
    StatsManager::ChangeIntStatsValue(StatsType::Stamina, -1);
    Advance(1);  // the once-a-second check runs while the object is hidden
    EXPECT_TRUE(Object()->ActiveSelf());
    EXPECT_EQ(label->GetText(), "04:59");
    Advance(1);
    EXPECT_EQ(label->GetText(), "04:58");
    // 1 + 1 + 298 s complete the interval of 300 s.
    Advance(298);
    EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::Stamina), 5);
    EXPECT_FALSE(Object()->ActiveSelf());
}

TEST_F(StatsRestoreTimeCounterTest, AfterOneUnitTheNextCountdownStartsFromTheWholeInterval) {
    // Two units short: the second unit's countdown starts again at the interval.
    auto* counter = MakeCounter();
    StatsManager::ChangeIntStatsValue(StatsType::Stamina, -2);
    Advance(300);
    EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::Stamina), 4);
    EXPECT_TRUE(Object()->ActiveSelf());
    counter->UpdateState();
    EXPECT_EQ(label->GetText(), "05:00");
}

TEST_F(StatsRestoreTimeCounterTest, ADestroyedCounterStopsTicking) {
    auto* counter = MakeCounter();
    StatsManager::ChangeIntStatsValue(StatsType::Stamina, -1);
    Advance(1);
    Object::Destroy(counter);
    engine.Step(0.1);
    label->SetText("left alone");
    // Long enough for the once-a-second check to have overwritten the text, had it survived.
    Advance(2);
    EXPECT_EQ(label->GetText(), "left alone");
}

}  // namespace
}  // namespace tx
