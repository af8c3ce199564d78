// The shipped notice panel: its kinds, the hint and answer table, the held-back close button
// and every offer's reward, advert placement and analytics event.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "boot/GameRoles.h"
#include "services/GameAnalysisManager.h"
#include "support/LogCapture.h"
#include "panels/NoticePanelScript.h"
#include "panels/PanelTestStage.h"

namespace tx {
namespace {

using test::PanelStage;

// Names of the objects under Card/Kinds. The position in this list is not the kind number: the
// kinds are 0, 3, 5, 6, 7 and 8, paired with their objects in the first test.
const char* const kKindObjects[] = {"Stamina", "InfinityStamina", "UnlockLevel", "UnlockAllLevel",
                                    "Gift",    "HintAndAnswer"};

// Runs each test against the shipped template on a fresh stage. Tests open the notice by message,
// press its buttons by path and read the outcome from object states, statistics, the recorded
// adverts and three counters.
class NoticePanelTest : public ::testing::Test {
protected:
    // The setup is here and not in a constructor because a fatal assertion needs a function
    // returning void. When one fails, the test body is skipped and never meets a null panel or
    // script.
    void SetUp() override {
        panel = stage.Place("NoticePanel");
        ASSERT_NE(panel, nullptr);
        script = panel->GetComponent<NoticePanelScript>();
        ASSERT_NE(script, nullptr);
        ASSERT_TRUE(script->IsInitialized());
    }

    // Opens kind `kind` and waits for the show to end; the continuations count into the fields.
    void Open(std::int32_t kind, std::string tip = {}, std::string answer = {}) {
        // The three continuations are told apart only by position: the first runs when the notice
        // has been shown, the second after a reward, the third on closing.
        PanelStage::Send(
            PanelMessageType::NoticePanel, kind, false, [this] { ++shown; }, [this] { ++rewarded; },
            [this] { ++closed; }, std::move(tip), std::move(answer));
        // Half a second of frames, enough for the show to finish; tests that look at an earlier
        // moment send the message themselves.
        stage.Step(30);
    }
    // A wrong path fails the test here and gives null, which Press turns into false, so an
    // asserted press stops the test without dereferencing anything.
    Button* ButtonAt(const std::string& path) {
        GameObject* go = PanelStage::Find(panel, "Card/" + path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<Button>() : nullptr;
    }
    bool Press(const std::string& path) {
        Button* b = ButtonAt(path);
        return b && b->Press();
    }
    // Counts an object as on only if its parents are on too, so anything under a hidden kind reads
    // as off whatever its own switch says.
    bool On(const std::string& path) { return PanelStage::On(panel, "Card/" + path); }
    static std::int32_t Count(StatsType type) { return StatsManager::GetIntStatsCount(type); }

    PanelStage stage;
    GameObject* panel = nullptr;
    NoticePanelScript* script = nullptr;
    // These add up over all openings in a test; a test with several cases sets them back itself.
    int shown = 0, rewarded = 0, closed = 0;
};

TEST_F(NoticePanelTest, EachKindShowsOnlyItsOwnObjects) {
    EXPECT_FALSE(panel->ActiveSelf()) << "the panel starts closed";
    EXPECT_FALSE(Notices::IsOpen());
    const std::pair<std::int32_t, const char*> kinds[] = {{0, "Stamina"},     {3, "InfinityStamina"},
                                                          {5, "UnlockLevel"}, {6, "UnlockAllLevel"},
                                                          {7, "Gift"},        {8, "HintAndAnswer"}};
    // The notice is not closed between the kinds, so each opening also has to switch off the
    // objects the previous one left on.
    for (const auto& [kind, object] : kinds) {
        SCOPED_TRACE(object);
        Open(kind);
        EXPECT_TRUE(panel->ActiveSelf());
        EXPECT_TRUE(Notices::IsOpen());
        for (const char* other : kKindObjects)
            EXPECT_EQ(On(std::string("Kinds/") + other), std::string(other) == object) << other;
    }
    EXPECT_EQ(shown, 6) << "one open continuation per opening";
}

TEST_F(NoticePanelTest, HintAndAnswerFollowTheCurrentLevelsFlags) {
    struct Case {
        const char* name;
        bool tip, answer;
        bool tipText, answerText, tipButton, answerButton;
    };
    // The answer flag decides first: with it set, only the answer text shows, whatever the hint
    // flag says. With the hint alone, its text stands beside the answer's button; with neither,
    // both buttons show.
    const Case cases[] = {
        {"answer unlocked", true, true, false, true, false, false},
        {"answer unlocked, hint flag not", false, true, false, true, false, false},
        {"hint unlocked", true, false, true, false, false, true},
        {"neither", false, false, false, false, true, true},
    };
    // Creating the fake is enough to make it the source of the flags; nothing passes it to the
    // panel.
    test::FakeLevelFlags flags;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags are set before opening, since the opening is what reads them for the layout.
        flags.tip = c.tip;
        flags.answer = c.answer;
        Open(NoticePanelScript::kHintAndAnswer, "看看窗台", "猫在窗帘后");
        EXPECT_EQ(On("Kinds/HintAndAnswer/TipText"), c.tipText);
        EXPECT_EQ(On("Kinds/HintAndAnswer/AnswerText"), c.answerText);
        EXPECT_EQ(On("Kinds/HintAndAnswer/TipButton"), c.tipButton);
        EXPECT_EQ(On("Kinds/HintAndAnswer/AnswerButton"), c.answerButton);
        // Both texts are filled in every case, even where their objects are hidden, so a later
        // unlock only has to switch an object on.
        EXPECT_EQ(script->tipText->GetText(), "看看窗台");
        EXPECT_EQ(script->answerText->GetText(), "猫在窗帘后");
    }
}

// No fake flags are created here, so nothing answers for the current level and the notice must
// fall back to both buttons.
TEST_F(NoticePanelTest, WithoutAPlayerOfTheLevelFlagsNeitherIsUnlocked) {
    Open(NoticePanelScript::kHintAndAnswer);
    EXPECT_TRUE(On("Kinds/HintAndAnswer/TipButton"));
    EXPECT_TRUE(On("Kinds/HintAndAnswer/AnswerButton"));
    EXPECT_FALSE(On("Kinds/HintAndAnswer/TipText"));
    EXPECT_FALSE(On("Kinds/HintAndAnswer/AnswerText"));
}

TEST_F(NoticePanelTest, HintFirstThenAnswer) {
    test::FakeLevelFlags flags;
    // References into the fake, so they follow what the panel marks as unlocked without being read
    // again.
    const bool& tip = flags.tip;
    const bool& answer = flags.answer;
    Open(NoticePanelScript::kHintAndAnswer, "提示", "答案");

    // The answer's button is visible and accepts the press while the hint is still locked, but the
    // press has no effect.
    ASSERT_TRUE(Press("Kinds/HintAndAnswer/AnswerButton"));
    EXPECT_TRUE(stage.ads.empty()) << "the answer waits for the hint: no advert";
    EXPECT_FALSE(answer);

    ASSERT_TRUE(Press("Kinds/HintAndAnswer/TipButton"));
    ASSERT_EQ(stage.ads.size(), 1u);
    EXPECT_EQ(stage.ads[0].placement, "tishi");
    // No frame is stepped after the press: the fake advert grants at once, and the panel marks the
    // flag and rearranges its objects within the same call.
    EXPECT_TRUE(tip);
    EXPECT_TRUE(On("Kinds/HintAndAnswer/TipText"));
    EXPECT_FALSE(On("Kinds/HintAndAnswer/TipButton"));
    EXPECT_TRUE(On("Kinds/HintAndAnswer/AnswerButton"));

    ASSERT_TRUE(Press("Kinds/HintAndAnswer/AnswerButton"));
    // The hint's advert does not pay for the answer; the second unlock asks for one of its own.
    ASSERT_EQ(stage.ads.size(), 2u);
    EXPECT_EQ(stage.ads[1].placement, "tishi");
    EXPECT_TRUE(answer);
    EXPECT_TRUE(On("Kinds/HintAndAnswer/AnswerText"));
    EXPECT_FALSE(On("Kinds/HintAndAnswer/AnswerButton"));
    EXPECT_FALSE(On("Kinds/HintAndAnswer/TipButton"));
    // The hint's text goes away again once the answer is shown, as in the table of the earlier
    // test.
    EXPECT_FALSE(On("Kinds/HintAndAnswer/TipText"));
    EXPECT_TRUE(panel->ActiveSelf()) << "unlocking does not close the notice";
}

TEST_F(NoticePanelTest, CloseButtonWaitsForTheConfiguredDelayFromTheLatestOpening) {
    // The step lengths below are chosen for a delay of two seconds, so a changed configuration
    // should stop the test here and not fail later on timing.
    ASSERT_FLOAT_EQ(stage.config->StaminaPanelCloseButtonShowingDelay, 2.0f);
    PanelStage::Send(PanelMessageType::NoticePanel, 0);
    stage.Step(1);
    EXPECT_FALSE(On("CloseButton"));
    stage.StepSeconds(1.0);
    // Opened again one second in: the close button waits two seconds from here.
    PanelStage::Send(PanelMessageType::NoticePanel, 7);
    // By now 61 + 90 = 151 frames have passed since the first opening, more than its 120, so a
    // delay left over from it would already have shown the button.
    stage.StepSeconds(1.5);
    EXPECT_FALSE(On("CloseButton")) << "the first opening's delay does not count any more";
    stage.StepSeconds(0.4);
    EXPECT_FALSE(On("CloseButton"));
    // Counted from the second opening, the steps are 90 + 24 = 114 frames, still under 120, and
    // then 12 more make 126.
    stage.StepSeconds(0.2);
    EXPECT_TRUE(On("CloseButton"));

    ASSERT_TRUE(Press("CloseButton"));
    EXPECT_EQ(closed, 0) << "only the messages' own continuations count; these had none";
}

TEST_F(NoticePanelTest, CloseButtonsWorkAtOnceAndRunTheCloseContinuationOnce) {
    const char* closers[] = {"Kinds/InfinityStamina/NotNow", "Kinds/UnlockAllLevel/NotNow", "Kinds/Gift/Decline",
                             "Kinds/HintAndAnswer/Done"};
    // Runs parallel to the list above: entry i is the kind whose objects hold closer i, so both
    // must change together.
    const std::int32_t kinds[] = {3, 6, 7, 8};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(closers[i]);
        closed = 0;
        PanelStage::Send(PanelMessageType::NoticePanel, kinds[i], false, {}, {}, [this] { ++closed; });
        // A single frame, far short of the two-second delay, keeps the common close button hidden
        // when the kind's own button is pressed.
        stage.Step(1);
        EXPECT_FALSE(On("CloseButton"));
        ASSERT_TRUE(Press(closers[i])) << "a close button of the kind works while the close button is held back";
        EXPECT_EQ(closed, 1);
        // Closing has two stages: the notice counts as closed and its continuation has run as soon
        // as the button is pressed, while the panel object is switched off only when the hide has
        // ended.
        EXPECT_FALSE(Notices::IsOpen());
        stage.Step(30);
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_EQ(closed, 1);
    }
}

// Walks every offer through the same sequence: the press asks for one advert, the statistic rises
// at once, and the reward continuation follows one frame later if the offer has one.
TEST_F(NoticePanelTest, EachOfferGrantsItsRewardAfterItsAdvert) {
    struct Case {
        const char* button;
        std::int32_t kind;
        const char* placement;
        StatsType stat;
        std::int32_t gain;
        bool rewardContinuation;  // callback2, on the next frame
        bool closes;
    };
    // Offers that appear under two kinds have a second button whose name ends in 2. The
    // single-level unlock changes no statistic, hence its gain of 0; its effect is left to the
    // continuation. The gift is the odd one out: it closes the notice and runs no reward
    // continuation.
    const Case cases[] = {
        {"Kinds/Stamina/StaminaAdButton", 0, "tili", StatsType::Stamina, 5, true, false},
        {"Kinds/Stamina/InfinityStaminaButton2", 0, "", StatsType::InfinityStamina, 1, true, false},
        {"Kinds/InfinityStamina/InfinityStaminaButton", 3, "", StatsType::InfinityStamina, 1, true, false},
        {"Kinds/UnlockLevel/UnlockLevelButton", 5, "jiesuo", StatsType::Stamina, 0, true, false},
        {"Kinds/UnlockLevel/UnlockAllLevelButton2", 5, "", StatsType::UnlockAllLevel, 1, true, false},
        {"Kinds/UnlockAllLevel/UnlockAllLevelButton", 6, "", StatsType::UnlockAllLevel, 1, true, false},
        {"Kinds/Gift/GiftButton", 7, "chaozhilibao", StatsType::Stamina, 100, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The statistics last across the loop, and the counted offers have a maximum of 2.
        // Starting each case from 0 keeps an earlier case from bringing a later one to its limit.
        StatsManager::SetIntStatsValue(StatsType::InfinityStamina, 0);
        StatsManager::SetIntStatsValue(StatsType::UnlockAllLevel, 0);
        StatsManager::SetIntStatsValue(StatsType::Gift_Counter, 0);
        stage.ads.clear();
        rewarded = closed = 0;
        Open(c.kind);
        // Stamina is not set back, so the gain is measured against the value before the press. The
        // first case goes from 2 to 7, which also shows that a reward may exceed the MaxStamina of
        // 5.
        const std::int32_t before = Count(c.stat);
        ASSERT_TRUE(Press(c.button));
        ASSERT_EQ(stage.ads.size(), 1u);
        EXPECT_EQ(stage.ads[0].placement, c.placement);
        EXPECT_EQ(Count(c.stat), before + c.gain);
        EXPECT_EQ(rewarded, 0) << "the reward continuation waits for the next frame";
        stage.Step(1);
        EXPECT_EQ(rewarded, c.rewardContinuation ? 1 : 0);
        // Further frames give a closing notice time to go and would reveal a continuation that ran
        // twice.
        stage.Step(30);
        EXPECT_EQ(rewarded, c.rewardContinuation ? 1 : 0);
        EXPECT_EQ(panel->ActiveSelf(), !c.closes);
        EXPECT_EQ(closed, 0) << "rewards never run the close continuation";
    }
    // The gift is the last case and its counter was cleared just before it, so this count and the
    // last advert both belong to it. A new case must go ahead of it in the table.
    EXPECT_EQ(Count(StatsType::Gift_Counter), 1);
    EXPECT_TRUE(stage.ads.back().hasClose) << "the gift gives the advert a close handler that does nothing";
}

// Each counted offer can be taken from two kinds that share one counter. The test uses one button
// for the first grant and the other for the second, then tries both again at the maximum.
TEST_F(NoticePanelTest, CountedOffersStopAtTheirMaximumAndReportReachingIt) {
    struct Case {
        const char* first;
        const char* second;
        std::int32_t kind;
        StatsType counter;
        const char* param;
    };
    const Case cases[] = {
        {"Kinds/InfinityStamina/InfinityStaminaButton", "Kinds/Stamina/InfinityStaminaButton2", 3,
         StatsType::InfinityStamina, "wuxiantili"},
        {"Kinds/UnlockAllLevel/UnlockAllLevelButton", "Kinds/UnlockLevel/UnlockAllLevelButton2", 6,
         StatsType::UnlockAllLevel, "quanjiesuo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        stage.ads.clear();
        stage.events.clear();
        Open(c.kind);
        ASSERT_TRUE(Press(c.first));  // 1 of 2
        EXPECT_EQ(Count(c.counter), 1);
        EXPECT_TRUE(stage.events.empty()) << "below the maximum nothing is reported";
        // Switches to the other kind that carries the same offer: from 3 to 0 for the stamina,
        // from 6 to 5 for the levels.
        Open(c.kind == 3 ? 0 : 5);
        ASSERT_TRUE(Press(c.second));  // 2 of 2: the maximum
        EXPECT_EQ(Count(c.counter), 2);
        ASSERT_EQ(stage.events.size(), 1u);
        EXPECT_EQ(stage.events[0].kind, 1);
        EXPECT_EQ(stage.events[0].name, "kq_reward_ad");
        EXPECT_EQ(stage.events[0].params, (Analytics::Params{{c.param, ""}}));
        // The second grant's continuation is still due on the next frame; it has to run before the
        // counter is cleared, or it would be taken for a reward at the maximum.
        stage.Step(2);
        rewarded = 0;
        ASSERT_TRUE(Press(c.second));
        Open(c.kind);
        ASSERT_TRUE(Press(c.first));
        stage.Step(2);
        // The two adverts are those of the two grants; neither of the later presses added one, nor
        // a second event.
        EXPECT_EQ(stage.ads.size(), 2u) << "at the maximum the button asks for no advert";
        EXPECT_EQ(Count(c.counter), 2);
        EXPECT_EQ(stage.events.size(), 1u);
        EXPECT_EQ(rewarded, 0);
    }
}

TEST_F(NoticePanelTest, AnAdvertNotWatchedGrantsNothingAndTheNoticeStays) {
    // The recorder still notes each request but no longer runs the reward, as when a player leaves
    // an advert early.
    stage.grantAds = false;
    const char* buttons[] = {"Kinds/Stamina/StaminaAdButton", "Kinds/Stamina/InfinityStaminaButton2"};
    Open(0);
    for (const char* button : buttons) ASSERT_TRUE(Press(button));
    stage.Step(30);
    EXPECT_EQ(stage.ads.size(), 2u);
    // Two is the statistic's default from the stage, so nothing was added.
    EXPECT_EQ(Count(StatsType::Stamina), 2);
    EXPECT_EQ(Count(StatsType::InfinityStamina), 0);
    EXPECT_EQ(rewarded, 0);
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(NoticePanelTest, TheLatestOpeningOwnsTheContinuations) {
    int first = 0, second = 0;
    PanelStage::Send(PanelMessageType::NoticePanel, 5, false, {}, [&] { ++first; });
    // Five frames in, the first show has not been given its usual time to end, so the second
    // opening arrives in the middle of it.
    stage.Step(5);
    PanelStage::Send(PanelMessageType::NoticePanel, 5, false, {}, [&] { ++second; });
    stage.Step(30);
    ASSERT_TRUE(Press("Kinds/UnlockLevel/UnlockLevelButton"));
    stage.Step(1);
    // The second opening replaces the waiting continuations and does not add to them: one press
    // gives one call, to the newer sender.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(NoticePanelTest, AKindWithoutObjectsIsReportedAndShowsNoKind) {
    test::LogCapture log;
    // The failed opening must also leave no kind's objects on; the negative number below checks
    // the other end of the range.
    Open(42);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "notice kind 42 is not configured"));
    for (const char* kind : kKindObjects) EXPECT_FALSE(On(std::string("Kinds/") + kind)) << kind;
    Open(-1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "notice kind -1 is not configured"));
}

TEST_F(NoticePanelTest, WithoutAConfigurationTheDefaultsServeAndItIsReported) {
    // Only the current configuration is taken away; the stage still owns the object, and the panel
    // was set up while it was present.
    GameConfig::SetCurrent(nullptr);
    test::LogCapture log;
    Open(0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no GameConfig is loaded"));
    ASSERT_TRUE(Press("Kinds/Stamina/StaminaAdButton"));
    // The expected reward comes from a default-built GameConfig, added to the starting stamina of
    // 2, so the test follows the defaults if they change.
    EXPECT_EQ(Count(StatsType::Stamina), 2 + GameConfig().AdStaminaRewardCount);
}

TEST_F(NoticePanelTest, ARewardThatArrivesAfterThePanelWentDoesNothing) {
    Adverts::Callback late;
    // Replaces the immediate grant: the reward is kept here so that it can be run after the panel
    // has been destroyed.
    stage.adverts.onShow = [&](Adverts::Callback reward, Adverts::Callback, const std::string&) {
        late = std::move(reward);
    };
    Open(0);
    ASSERT_TRUE(Press("Kinds/Stamina/StaminaAdButton"));
    Object::Destroy(panel);
    stage.Step(1);
    ASSERT_TRUE(late);
    late();
    // A reward continuation normally follows a frame later, so the checks wait past that frame
    // before they conclude that nothing ran.
    stage.Step(2);
    EXPECT_EQ(Count(StatsType::Stamina), 2);
    EXPECT_EQ(rewarded, 0);
}

}  // namespace
}  // namespace tx

namespace tx {
namespace {

// Has no fixture because the game's own players must be seated on top of the stage's recorders,
// which the other tests read directly.
TEST(NoticePanelBridges, WithTheGamesPlayersOffersGoThroughTheAdvertAndAnalyticsBridges) {
    test::PanelStage stage;
    // Created after the stage and so destroyed before it; the recorders are still there when these
    // players leave their seats.
    GameRoles roles;  // seated over the stage's recorders
    std::vector<std::string> sent;
    const auto id = GameAnalysisManager::OnEventSend().Add(
        [&](std::int32_t kind, const std::string& name, const AnalyticsParams* params) {
            // A fatal assertion inside the lambda leaves only the lambda, so a missing parameter
            // list records nothing and the comparison at the end fails as well.
            ASSERT_NE(params, nullptr);
            for (const auto& [key, value] : *params)
                sent.push_back(std::to_string(kind) + " " + name + " " + key + "=" + std::get<std::string>(value));
        });
    GameObject* panel = stage.Place("NoticePanel");
    ASSERT_NE(panel, nullptr);
    test::PanelStage::Send(PanelMessageType::NoticePanel, 3);
    stage.Step(30);
    Button* button =
        test::PanelStage::Find(panel, "Card/Kinds/InfinityStamina/InfinityStaminaButton")->GetComponent<Button>();
    ASSERT_TRUE(button->Press());
    // Two grants bring the counter from 0 to its maximum of 2, and only the second one reports, so
    // exactly one event is expected.
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::InfinityStamina), 2)
        << "the bridge grants every rewarded offer";
    EXPECT_EQ(sent, std::vector<std::string>{"1 kq_reward_ad wuxiantili="});
    // The event outlives this test while the handler writes to the local list, so it has to be
    // removed before the list goes.
    GameAnalysisManager::OnEventSend().Remove(id);
}

}  // namespace
}  // namespace tx
