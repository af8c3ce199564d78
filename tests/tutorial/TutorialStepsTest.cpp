/*
 * Drives the logic of the guidance without a stage, by feeding it frames, messages and taps and
 * reading its state back. A step enters the queue through Show or a matching message, comes up
 * during Update, and ends by a tap, a message or Finish. Done steps go through two callbacks into
 * a table in memory, which the tests inspect. The checks of step content and of message matching
 * need no such table and run on their own.
 */
#include "tutorial/TutorialSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "messages/EventMessage.h"
#include "messages/EventTypes.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

constexpr float kDt = 1.0f / 60.0f;

EventMessage Message(BaseEventType event, std::string text = "") {
    EventMessage m;
    m.messageType = EventMessageType::BaseEventType;
    m.eventType = event;
    m.passingString = std::move(text);
    return m;
}

// The counterpart of Message as written in a step: the event is held as a plain number here, hence
// the cast.
TutorialEventMessage Pattern(BaseEventType event, std::string text = "") {
    TutorialEventMessage p;
    p.messageType = EventMessageType::BaseEventType;
    p.eventType = static_cast<std::int32_t>(event);
    p.passingString = std::move(text);
    return p;
}

// The plainest step that can be finished: with no target or delay, one OnTap ends it once it is
// accepting.
TutorialData Step(std::string id) {
    TutorialData s;
    s.ID = std::move(id);
    s.finishByClickingAnywhere = true;
    return s;
}

// A save table shared with other keys, as the real one is.
struct FakeTable {
    std::map<std::string, bool> values;
    // Keeps the order of writes and any repeats, which the map alone would hide.
    std::vector<std::string> writes;
    // Both callbacks hold a pointer to this table, so it must outlive the TutorialSteps that use
    // it.
    TutorialSteps::Store Store() {
        // count comes first because operator[] would add the missing key; an absent key reads as
        // not done.
        return {[this](const std::string& k) { return values.count(k) && values[k]; },
                [this](const std::string& k) {
                    values[k] = true;
                    writes.push_back(k);
                }};
    }
};

class TutorialStepsTest : public ::testing::Test {
protected:
    // Each call makes a new object on the same table, so calling it twice in a test acts like a
    // restart on one save.
    TutorialSteps Make(std::vector<TutorialData> steps, bool skip = false) {
        return TutorialSteps(std::move(steps), table.Store(), skip);
    }
    // Frames until the current step accepts input (at most `frames`).
    static void Run(TutorialSteps& steps, int frames, bool targetActive = true) {
        // The callback tells the step whether its target is there; the same answer is given for
        // whichever name is asked.
        for (int i = 0; i < frames; ++i) steps.Update(kDt, [&](const std::string&) { return targetActive; });
    }
    FakeTable table;
};

TEST_F(TutorialStepsTest, DoneStepsAreStoredUnderTheirOwnPrefixAndNeverTouchALevelOfTheSameName) {
    // The bare name is already taken by other data, so a flag stored without the prefix would
    // overwrite it.
    table.values["Kitchen"] = false;  // a level's progress, not completed
    TutorialSteps steps = Make({Step("Kitchen")});
    steps.Show("Kitchen");
    Run(steps, 2);
    ASSERT_TRUE(steps.Accepting());
    EXPECT_TRUE(steps.OnTap());
    EXPECT_EQ(table.writes, std::vector<std::string>{"Tutorial.Kitchen"});
    EXPECT_FALSE(table.values["Kitchen"]);

    TutorialSteps again = Make({Step("Kitchen")});
    again.Show("Kitchen");
    Run(again, 3);
    EXPECT_EQ(again.Current(), nullptr) << "a done step is never shown again";
}

TEST_F(TutorialStepsTest, AStepAskedForTwiceIsQueuedOnceAndADoneOneIsDroppedOnItsTurn) {
    TutorialData shown = Step("A");
    shown.showTriggerMessage = Pattern(BaseEventType::SceneLoaded);
    TutorialSteps steps = Make({shown, Step("B")});
    // Two calls and a matching message ask for A, yet it takes one place; with B the queue holds
    // two.
    steps.Show("A");
    steps.Show("A");
    steps.OnMessage(Message(BaseEventType::SceneLoaded));
    steps.Show("B");
    EXPECT_EQ(steps.Queued(), 2u);
    // B was not done when it was queued, so the done flag has to be looked at again when its turn
    // comes.
    table.values["Tutorial.B"] = true;  // stored meanwhile
    Run(steps, 2);
    ASSERT_NE(steps.Current(), nullptr);
    EXPECT_EQ(steps.Current()->ID, "A");
    steps.OnMessage(Message(BaseEventType::SceneLoaded));  // on screen: not queued behind itself
    // The one entry left is B, because A moved from the queue to the screen.
    EXPECT_EQ(steps.Queued(), 1u);
    steps.OnTap();
    Run(steps, 3);
    EXPECT_EQ(steps.Current(), nullptr);
    EXPECT_EQ(steps.Queued(), 0u);
}

TEST_F(TutorialStepsTest, FinishDisarmsTheStepsTriggerSoItCannotFinishTheNextStep) {
    TutorialData a = Step("A");
    a.finishByClickingAnywhere = false;
    a.finishTriggerMessage = Pattern(BaseEventType::SceneLoaded);
    TutorialData b = Step("B");
    b.finishByClickingAnywhere = false;
    b.finishTriggerMessage = Pattern(BaseEventType::AssetsLoaded);
    TutorialSteps steps = Make({a, b});
    steps.Show("A");
    steps.Show("B");
    Run(steps, 2);
    // Ends A by call, leaving its SceneLoaded trigger unused. The message sent below must then not
    // be taken as the end of B.
    steps.Finish("A");
    Run(steps, 2);
    ASSERT_NE(steps.Current(), nullptr);
    ASSERT_EQ(steps.Current()->ID, "B");
    steps.OnMessage(Message(BaseEventType::SceneLoaded));  // A's trigger comes late
    ASSERT_NE(steps.Current(), nullptr);
    EXPECT_EQ(steps.Current()->ID, "B");
    steps.Finish("A");  // not the current step: nothing
    EXPECT_NE(steps.Current(), nullptr);
    steps.OnMessage(Message(BaseEventType::AssetsLoaded));
    EXPECT_EQ(steps.Current(), nullptr);
}

TEST_F(TutorialStepsTest, AChainIsStoredTogetherAtItsEndAndItsListIsEmptiedThen) {
    TutorialData a = Step("A");
    // A is marked as part of a series and B names it as the step to follow; B has no such mark, so
    // the chain ends there.
    a.isInSerial = true;
    TutorialData b = Step("B");
    b.followAfterTutorial = true;
    b.followedTutorialId = "A";
    TutorialData c = Step("C");
    TutorialSteps steps = Make({a, b, c});
    steps.Show("A");
    Run(steps, 2);
    steps.OnTap();
    EXPECT_TRUE(table.writes.empty()) << "a step in a chain waits for the chain's end";
    EXPECT_EQ(steps.PendingChain(), std::vector<std::string>{"A"});
    // B comes up without a call to Show, because it follows A.
    Run(steps, 2);
    ASSERT_NE(steps.Current(), nullptr);
    EXPECT_EQ(steps.Current()->ID, "B");
    // Finishing the end of the chain writes the waiting A first and then B. A player who quits
    // between the two has neither stored.
    steps.OnTap();
    EXPECT_EQ(table.writes, (std::vector<std::string>{"Tutorial.A", "Tutorial.B"}));
    EXPECT_TRUE(steps.PendingChain().empty());
    steps.Show("C");
    Run(steps, 2);
    // C belongs to no chain, so it is written at once; an A or B left in the pending list would
    // appear here a second time.
    steps.OnTap();
    EXPECT_EQ(table.writes, (std::vector<std::string>{"Tutorial.A", "Tutorial.B", "Tutorial.C"}))
        << "each step is written once";
}

TEST_F(TutorialStepsTest, AMissingTargetDoesNotBlockInputAndIsLoggedOnceAfterTheTimeOut) {
    TutorialData step = Step("A");
    step.posGoName = "NoSuchButton";
    TutorialSteps steps = Make({step});
    test::LogCapture log;
    steps.Show("A");
    // Rounded up to whole frames. The runs below stop five frames short and then go five beyond,
    // which leaves room for rounding in the summed time.
    const int timeoutFrames = static_cast<int>(std::ceil(TutorialSteps::kTargetTimeout / kDt));
    Run(steps, timeoutFrames - 5, false);
    EXPECT_NE(steps.Current(), nullptr);
    EXPECT_FALSE(steps.BlocksInput());
    EXPECT_FALSE(steps.OnTap()) << "a step that is not set up takes no tap";
    EXPECT_FALSE(log.Contains("NoSuchButton"));
    Run(steps, 10, false);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"NoSuchButton\""), 1);
    // Another 200 frames must not repeat the warning.
    Run(steps, 200, false);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"NoSuchButton\""), 1);
    // The time-out did not drop the step: one frame with the object present is enough to set it
    // up.
    Run(steps, 1, true);  // the object comes
    EXPECT_TRUE(steps.BlocksInput());
    EXPECT_TRUE(steps.Accepting());
}

TEST_F(TutorialStepsTest, TapsDuringTheShowingDelayDoNothing) {
    TutorialData step = Step("A");
    // Half a second is 30 frames. After 10 the step is still waiting; after 40, about 0.67
    // seconds, it takes the tap.
    step.showingDelay = 0.5f;
    TutorialSteps steps = Make({step});
    steps.Show("A");
    Run(steps, 10);
    EXPECT_TRUE(steps.Waiting());
    EXPECT_FALSE(steps.OnTap());
    Run(steps, 30);
    EXPECT_FALSE(steps.Waiting());
    EXPECT_TRUE(steps.OnTap());
}

TEST_F(TutorialStepsTest, SkipTutorialShowsAndStoresNothing) {
    TutorialData step = Step("A");
    step.showTriggerMessage = Pattern(BaseEventType::SceneLoaded);
    TutorialSteps steps = Make({step}, true);
    // Both ways into the queue are tried, the direct call and the trigger message, and neither may
    // leave an entry.
    steps.Show("A");
    steps.OnMessage(Message(BaseEventType::SceneLoaded));
    Run(steps, 5);
    EXPECT_EQ(steps.Current(), nullptr);
    EXPECT_EQ(steps.Queued(), 0u);
    EXPECT_FALSE(steps.OnTap());
    EXPECT_TRUE(table.writes.empty());
}

TEST(TutorialStepsCheck, BlankOrRepeatedIdsAndAFlatSpotlightAreContentErrors) {
    struct Case {
        const char* name;
        std::vector<TutorialData> steps;
        const char* expected;  // part of the one error, or null for none
    };
    TutorialData flat = Step("Flat");
    flat.showCircle = true;
    // One zero axis is enough for an error, even with the other at its full size.
    flat.circleScale = {1, 0};
    TutorialData follows = Step("F");
    follows.followAfterTutorial = true;
    follows.followedTutorialId = "Nobody";
    const Case cases[] = {
        {"sound", {Step("A"), Step("B")}, nullptr},
        {"blank", {Step("A"), Step("  ")}, "the ID is blank"},
        {"repeated", {Step("A"), Step("A")}, "used by an earlier step"},
        {"zero spotlight axis", {flat}, "circleScale has a zero axis"},
        {"follows nobody", {follows}, "\"Nobody\" names no step"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> errors = CheckTutorialSteps(c.steps);
        // A sound list has no first error to look at, so the case ends here.
        if (!c.expected) {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        // Each faulty list has a single fault; the assertion also guards the access to errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
}

TEST(TutorialEventMessageTest, MatchesFamilyEventSourceAndText) {
    TutorialEventMessage p = Pattern(BaseEventType::SceneLoaded, "Kitchen");
    EXPECT_TRUE(p.CheckMatch(Message(BaseEventType::SceneLoaded, "Kitchen")));
    EXPECT_FALSE(p.CheckMatch(Message(BaseEventType::SceneLoaded, "Garden")));
    EXPECT_FALSE(p.CheckMatch(Message(BaseEventType::AssetsLoaded, "Kitchen")));
    // A pattern with blank text accepts any text, and a single space counts as blank, so Garden
    // now matches although it failed against Kitchen.
    p.passingString = " ";
    EXPECT_TRUE(p.CheckMatch(Message(BaseEventType::SceneLoaded, "Garden")));
}

}  // namespace
}  // namespace tx
