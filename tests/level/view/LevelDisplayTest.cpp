/*
 * Checks what a level shows around its picture: the countdown text, the effects for wrong and
 * found spots, the HUD, and the finish panel with its offers. The tests put objects together from
 * bare components, set the public fields that content would fill, and advance 1/60 s frames to
 * look just before and just after a step is due. HUD and panel tests go through shared state:
 * LevelManager holds the level, step and timer, LevelView reaches the seated view, and
 * StatsManager holds the gift counters. Fields are therefore filled before Live is called, and
 * results are read from the component it returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/LevelInfo.h"
#include "level/LevelView.h"
#include "level/view/FindItemEffectSubCell.h"
#include "level/LevelItemPoint.h"
#include "level/view/LevelFinishPanelScript.h"
#include "level/view/LevelItemCellScript.h"
#include "level/view/LevelRootScript.h"
#include "level/view/LevelTopUIScript.h"
#include "level/view/LevelViewFixture.h"
#include "level/view/WrongEffectSubCell.h"
#include "localisation/LocalisationTestSupport.h"
#include "localisation/MLSID.h"
#include "messages/EventMessage.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Tasks.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/SaveHandler.h"
#include "stats/StatsManager.h"
#include "support/TempFolder.h"
#include "base/Adverts.h"

namespace tx {
namespace {

using test::kFrame;

TEST(LevelTopUITimer, ShowsWholeSecondsRoundedUpInMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // Rounding up comes before the split into minutes: 75.2 becomes 76, shown as 01:16, and 59.01
    // becomes 60, shown as 01:00. So 00:00 appears only when no time is left. Negative time is
    // held at zero, and minutes grow past two digits instead of turning into hours.
    const Case cases[] = {
        {75.2f, "01:16"}, {60, "01:00"}, {59.01f, "01:00"}, {0.2f, "00:01"},
        {0, "00:00"},     {-3, "00:00"}, {6000, "100:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelTopUIScript::TimerText(c.seconds), std::string("答题倒计时: <color=red>") + c.shown + "</color>")
            << c.seconds;
}

class EffectTest : public test::LevelViewFixture {
protected:
    // Opaque red, so that a test can tell a change of alpha alone from a change that also
    // overwrites the colour.
    static SpriteRenderer* Stroke(const std::string& name, Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetColor({1, 0, 0, 1});
        return sr;
    }
};

TEST_F(EffectTest, TheWrongCrossDrawsItsCircleThenItsStrokesAndReportsOnce) {
    GameObject* go = GameObject::Create("Wrong");
    auto* cross = go->AddComponent<WrongEffectSubCell>();
    cross->Circle = Stroke("Circle", go->GetTransform());
    cross->X1 = Stroke("X1", go->GetTransform());
    cross->X2 = Stroke("X2", go->GetTransform());
    // Three different durations, so that a mix-up between them shifts the times below. X2 starts
    // halfway through the circle, at 0.4 / 2 = 0.2 s, and X1 starts at (0.2 + 0.4) / 2 = 0.3 s. X1
    // is therefore the last to finish, at 0.5 s, and the hide delay counts from there.
    cross->circleShowTime = 0.4f;
    cross->lineShowTime = 0.2f;
    cross->hideDelay = 0.3f;
    int values = 0;
    cross->Show({1, 2, 0}, 1.5f).Subscribe([&](const Unit&) { ++values; });
    EXPECT_FLOAT_EQ(go->GetTransform()->Position().y, 2);
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(cross->X1->GetColor().a, 0);
    EXPECT_FLOAT_EQ(cross->X2->GetColor().a, 0);
    EXPECT_FLOAT_EQ(cross->X2->GetColor().r, 1);  // the colour is kept
    Frames(15);                                   // 0.25 s: X2 (from 0.2 s) under way, X1 (from 0.3 s) not
    EXPECT_GT(cross->X2->GetColor().a, 0);
    EXPECT_FLOAT_EQ(cross->X1->GetColor().a, 0);
    Frames(18);  // 0.55 s
    // By 0.55 s the circle (0.4 s) and X2 (0.2 + 0.2 = 0.4 s) are both finished.
    EXPECT_NEAR(cross->Circle->GetMaterial()->GetFloat(FindItemEffectSubCell::kProgress), 1, 1e-5);
    EXPECT_FLOAT_EQ(cross->X2->GetColor().a, 1);
    // 0.3 + 0.2 + (0.2 + 0.4) / 2 = 0.8 s
    Frames(14);  // 0.783 s
    EXPECT_EQ(values, 0);
    // 49 frames in total are 0.817 s, just past the 0.8 s mark. The 30 frames after that make sure
    // no second value follows.
    Frames(2);
    EXPECT_EQ(values, 1);
    Frames(30);
    EXPECT_EQ(values, 1);
}

TEST_F(EffectTest, AFoundCircleThatReturnsToThePoolReportsEarlyAndFadesOut) {
    GameObject* go = GameObject::Create("Found");
    auto* cell = go->AddComponent<FindItemEffectSubCell>();
    cell->circleImg = go->AddComponent<SpriteRenderer>();
    int values = 0;
    cell->Show({3, 0.5f, 1}, {0, 0, 0}, true).Subscribe([&](const Unit&) { ++values; });
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalScale().x, 3);
    // The x size of 3 is taken as it is, but the y size of 0.5 ends up as a scale of 1.
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalScale().y, 1);
    Frames(17);  // 0.283 s
    EXPECT_EQ(values, 0);
    Frames(2);  // 0.317 s
    EXPECT_EQ(values, 1);
    Frames(12);  // 0.517 s: the fade has begun
    EXPECT_LT(cell->circleImg->GetColor().a, 1);
    // 51 frames, or 0.85 s, since Show: the fade is over. The report came at about 0.3 s, so a
    // subscriber hears of it while the circle is still visible.
    Frames(20);
    EXPECT_FLOAT_EQ(cell->circleImg->GetColor().a, 0);

    // Stop has a delay of its own even though the circle has already faded: no value after 11
    // frames (0.183 s), one after 13 (0.217 s).
    int stopped = 0;
    cell->Stop().Subscribe([&](const Unit&) { ++stopped; });
    Frames(11);
    EXPECT_EQ(stopped, 0);
    Frames(2);
    EXPECT_EQ(stopped, 1);
}

class HudTest : public test::LevelViewFixture {
protected:
    HudTest() {
        level = std::make_unique<LevelInfo>();
        level->ID = "L3";
        LevelManager::SetCurrentLevel(level.get());
    }
    // The destructor body runs before the members are destroyed, so LevelManager drops the raw
    // pointer while the level still exists.
    ~HudTest() override { LevelManager::SetCurrentLevel(nullptr); }

    LevelTopUIScript* MakeHud() {
        GameObject* go = GameObject::CreateIn("HUD", Holder());
        GameObject* title = GameObject::Create("Title", go->GetTransform());
        GameObject* intro = GameObject::Create("Intro", go->GetTransform());
        // The references are assigned before Live, so the HUD already has them when it comes
        // alive. No item cell or step marks are set, so tests that need those build their own HUD.
        auto* hud = go->AddComponent<LevelTopUIScript>();
        hud->titleRoot = title;
        hud->titleText = GameObject::Create("TitleText", title->GetTransform())->AddComponent<Text>();
        hud->counterText = GameObject::Create("Counter", go->GetTransform())->AddComponent<Text>();
        hud->timerText = GameObject::Create("Timer", go->GetTransform())->AddComponent<Text>();
        hud->IntroRoot = intro;
        hud->IntroText = GameObject::Create("IntroText", intro->GetTransform())->AddComponent<Text>();
        return Live<LevelTopUIScript>(go);
    }

    std::unique_ptr<LevelInfo> level;
};

TEST_F(HudTest, TheCountersFollowTheKindOfLevel) {
    LevelManager::SetCurrentLevelMaxStep(5);
    LevelManager::SetCurrentLevelStep(2);
    level->isItemLevel = true;
    LevelTopUIScript* hud = MakeHud();
    hud->onQuestionChanged();
    EXPECT_EQ(hud->counterText->GetText(), "2/5");
    // Destruction is completed by the frame that follows, so the first HUD is gone before the
    // second one is made.
    Object::Destroy(hud->GetGameObject());
    Frames(1);

    level->isItemLevel = false;
    level->isComplexLevel = true;
    GameObject* rootGo = GameObject::Create("LevelRoot");
    auto* root = rootGo->AddComponent<LevelRootScript>();
    GameObject* picture = GameObject::Create("Main", rootGo->GetTransform());
    // The title of a complex level is read from the name of a child of the main picture: the part
    // after the T0- prefix. No text is set anywhere else in this test.
    GameObject::Create("T0-找出三把钥匙", picture->GetTransform());
    root->main = picture;
    LevelManager::SetCurrentLevelQuestion(1);
    hud = MakeHud();
    struct Case {
        int step, maxStep;
        const char* title;
    };
    // The step count is added only when there is more than one step: a maximum of 1 gives the bare
    // title, while step 1 of 3 gives the title with (1/3).
    for (const Case& c : {Case{0, 1, "找出三把钥匙"}, Case{1, 3, "找出三把钥匙(1/3)"}}) {
        LevelManager::SetCurrentLevelStep(c.step);
        LevelManager::SetCurrentLevelMaxStep(c.maxStep);
        hud->onQuestionChanged();
        EXPECT_EQ(hud->titleText->GetText(), c.title);
    }
}

TEST_F(HudTest, TheCaptionShowsForTwoSecondsAndTheTimerEveryFrame) {
    LevelTopUIScript* hud = MakeHud();
    // LevelView::Hud() below reaches the HUD through this seat, so the test stops here if the HUD
    // has not taken it.
    ASSERT_TRUE(Seat<LevelHudView>::Taken());
    EXPECT_FALSE(hud->titleRoot->ActiveSelf());  // hidden until play starts
    LevelView::Hud().ShowIntro("一把钥匙");
    Frames(1);
    EXPECT_TRUE(hud->IntroRoot->ActiveSelf());
    EXPECT_EQ(hud->IntroText->GetText(), "一把钥匙");
    // 119 frames since ShowIntro are 1.98 s, so the caption is still up. Three more make 2.03 s,
    // and it is gone.
    Frames(118);
    EXPECT_TRUE(hud->IntroRoot->ActiveSelf());
    Frames(3);
    EXPECT_FALSE(hud->IntroRoot->ActiveSelf());

    LevelManager::SetTimer(75.2f);
    // Nobody tells the HUD about the new time. It reads the timer on its own, so one frame is
    // enough.
    Frames(1);
    EXPECT_EQ(hud->timerText->GetText(), "答题倒计时: <color=red>01:16</color>");
    Object::Destroy(hud->GetGameObject());
    Frames(1);
    // The seat is given up when the HUD is destroyed, so a later HUD can take it.
    EXPECT_FALSE(Seat<LevelHudView>::Taken());
}

TEST_F(HudTest, AnItemLevelGetsOneCellPerItemOnceTheItemsAreKnown) {
    level->isItemLevel = true;
    GameObject* go = GameObject::CreateIn("HUD", Holder());
    auto* tpl = go->AddComponent<LevelTopUIScript>();
    GameObject* bar = GameObject::Create("Bar", go->GetTransform());
    GameObject* cellGo = GameObject::Create("Cell", bar->GetTransform());
    auto* cell = cellGo->AddComponent<LevelItemCellScript>();
    cell->itemImage = GameObject::Create("Image", cellGo->GetTransform())->AddComponent<Image>();
    // The cell is a pattern for copies. It stays inactive in the bar, while the copies made from
    // it must come out active.
    cellGo->SetActive(false);
    tpl->itemCellInstance = cell;
    tpl->titleText = GameObject::Create("TitleText", go->GetTransform())->AddComponent<Text>();
    LevelTopUIScript* hud = Live<LevelTopUIScript>(go);
    // The bar was created before the title text, so it is child 0. The live HUD has its own bar,
    // and the cells appear there.
    Transform* liveBar = hud->GetTransform()->GetChild(0);
    Frames(3);
    // The one child is the pattern cell itself.
    EXPECT_EQ(liveBar->ChildCount(), 1u);  // waits for the items

    std::vector<LevelItemPoint*> points;
    for (const char* name : {"Item-钥匙-1", "Item-灯-2"}) {
        GameObject* p = GameObject::Create(name);
        points.push_back(p->AddComponent<LevelItemPoint>());  // registers itself a frame later
    }
    Frames(3);
    // The pattern plus one copy for each of the two items.
    ASSERT_EQ(liveBar->ChildCount(), 3u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Index i + 1 steps over the pattern. The copies stand in the order in which the items
        // were created, and each item must point to its own copy, as TargetCell shows.
        auto* made = liveBar->GetChild(i + 1)->GetGameObject()->GetComponent<LevelItemCellScript>();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(points[i]->TargetCell(), made);
        EXPECT_TRUE(made->GetGameObject()->ActiveSelf());
    }
    EXPECT_FALSE(hud->titleText->GetGameObject()->ActiveSelf());  // item levels show no title
}

TEST_F(HudTest, TheTitleSlidesInThenTheStepMarksFadeIn) {
    GameObject* go = GameObject::CreateIn("HUD", Holder());
    auto* tpl = go->AddComponent<LevelTopUIScript>();
    GameObject* title = GameObject::Create("Title", go->GetTransform());
    // The HUD has to take the title's resting place from its own starting position. A value other
    // than zero shows that the slide returns there and not to the origin.
    title->GetTransform()->SetLocalPosition({0, -50, 0});
    tpl->titleRoot = title;
    GameObject* marks = GameObject::Create("Marks", go->GetTransform());
    tpl->stepMarkRootCG = marks->AddComponent<CanvasGroup>();
    LevelTopUIScript* hud = Live<LevelTopUIScript>(go);
    bool done = false;
    // The flag goes in as a parameter, which the coroutine frame copies. A capture would be lost
    // with the temporary lambda while the task is still waiting.
    Tasks::Start(hud, [](bool* flag) -> Task<void> {
        co_await LevelView::Hud().ShowTitle();
        *flag = true;
    }(&done));
    EXPECT_TRUE(hud->titleRoot->ActiveSelf());
    // The marks are made invisible as soon as ShowTitle starts, before any frame passes, so they
    // cannot flash up ahead of the title.
    EXPECT_FLOAT_EQ(hud->stepMarkRootCG->Alpha(), 0);
    Frames(22);  // 0.37 s: in place, the marks fading
    EXPECT_NEAR(hud->titleRoot->GetTransform()->LocalPosition().y, -50, 1e-3);
    EXPECT_FALSE(done);
    // 35 frames in total, 0.58 s. ShowTitle finishes only after the marks have faded in, not when
    // the title has arrived.
    Frames(13);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(hud->stepMarkRootCG->Alpha(), 1);
}

class FinishPanelTest : public test::LevelViewFixture {
protected:
    FinishPanelTest() {
        // The save folder is set before Initialize, so the saves go into the temporary folder and
        // one test's gift flags do not reach the next.
        SaveHandler::SetSaveFolder((folder.Path() / "save").string());
        SaveHandler::Initialize();
        // Gift_Counter starts at 1 and Gift_Shown at false, so one gift is ready to be offered
        // when a test begins.
        stats = StatsManager::FromJson(R"({
          "enterDateSaveKey": "FirstEnter", "lastDateSaveKey": "LastEnter", "oldVersionPlayerSaveKey": "OldPlayer",
          "intStatsDataList": [
            {"type": "Stamina", "key": "Stamina", "defaultCount": 0},
            {"type": "InfinityStamina", "key": "InfinityStamina", "defaultCount": 0},
            {"type": "InfinityStaminaMax", "key": "InfinityStaminaMax", "defaultCount": 2},
            {"type": "Gift_Counter", "key": "Gift_Counter", "defaultCount": 1}
          ],
          "boolStatsDataList": [{"type": "Gift_Shown", "key": "Gift_Shown", "defaultValue": false}]
        })",
                                       "finish panel stats");
        // Initialize returns a task. Subscribing starts it, and the frame gives it time to finish
        // before a panel reads the stats.
        stats->Initialize().ToObservable().Subscribe();
        Frames(1);
        // Only messages for the notice panel are kept, each by its number, so a test can see which
        // notice was asked for and how often.
        notices = MessageBroker::Default().Receive<EventMessage>().Subscribe([this](const EventMessage& m) {
            if (m.IsType(EventMessageType::PanelMessageType, PanelMessageType::NoticePanel))
                kinds.push_back(m.passingInt);
        });
    }

    // Grants the reward while `grant` is set, and records the placements.
    struct Ads : Adverts {
        explicit Ads(FinishPanelTest& t) : test(t) {}
        // The callbacks run at once, the reward before the close, so tests can check the result
        // right after Press without waiting a frame. Closing is reported with or without a reward,
        // as when a player leaves a video early.
        void ShowRV(Callback reward, Callback close, const std::string& placement) override {
            test.placements.push_back(placement);
            if (test.grant && reward) reward();
            if (close) close();
        }
        FinishPanelTest& test;
    };

    // A panel put together as content does; `resume` adds the extra-time button, `offers` the
    // revive and more-chances buttons.
    LevelFinishPanelScript* MakePanel(bool resume = false, bool offers = false) {
        GameObject* go = GameObject::CreateIn("FinishPanel", Holder());
        auto* panel = go->AddComponent<LevelFinishPanelScript>();
        panel->successGo = GameObject::Create("Success", go->GetTransform());
        panel->failGo = GameObject::Create("Fail", go->GetTransform());
        // Buttons that were not asked for stay unset, so the panel also has to work without them.
        // The second home button comes along with the extra-time button.
        if (resume) {
            panel->resumeButton = GameObject::Create("Resume", go->GetTransform())->AddComponent<Button>();
            panel->homeButton2 = GameObject::Create("Home2", go->GetTransform())->AddComponent<Button>();
        }
        if (offers) {
            panel->reviveButton = GameObject::Create("Revive", go->GetTransform())->AddComponent<Button>();
            panel->addChanceButton = GameObject::Create("Chances", go->GetTransform())->AddComponent<Button>();
        }
        return Live<LevelFinishPanelScript>(go);
    }

    test::TempFolder folder;
    std::unique_ptr<StatsManager> stats;
    Disposable notices;
    std::vector<std::int32_t> kinds;
    std::vector<std::string> placements;
    bool grant = true;
    Ads ads{*this};
    Seating adsSeat = Seat<Adverts>::Take(ads);
};

TEST_F(FinishPanelTest, TheGiftIsOfferedByItselfOncePerSave) {
    LevelFinishPanelScript* panel = MakePanel();
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    panel->Show(false);
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(panel->successGo->ActiveSelf());
    EXPECT_TRUE(panel->failGo->ActiveSelf());
    // Showing the panel is enough to send the notice, with no button pressed. It also sets the
    // shown flag and uses up the one gift, taking the counter from 1 to 0.
    EXPECT_EQ(kinds, std::vector<std::int32_t>{LevelFinishPanelScript::kGiftNotice});
    EXPECT_TRUE(StatsManager::GetBoolStatsValue(StatsType::Gift_Shown));
    EXPECT_EQ(StatsManager::GetIntStatsCount(StatsType::Gift_Counter), 0);
    panel->Hide();
    // The second showing is a success page instead of a failure page, and it still sends no
    // further notice.
    panel->Show(true);
    EXPECT_EQ(kinds.size(), 1u);
}

TEST_F(FinishPanelTest, ExtraTimeNeedsTheAdvertsRewardThenRestartsTheCountdown) {
    LevelFinishPanelScript* panel = MakePanel(true);
    ASSERT_EQ(LevelFinishPanelScript::Instance(), panel);
    GameObject* panelGo = panel->GetGameObject();
    Button* resume = panel->resumeButton.Get();
    ASSERT_NE(resume, nullptr);
    // With the timer at zero, any time found later must come from the reward.
    LevelManager::SetTimer(0);
    LevelView::Finish().ShowFailure(LevelFailure::TimeUp);
    ASSERT_TRUE(panelGo->ActiveSelf());
    grant = false;
    resume->Press();
    EXPECT_EQ(placements, std::vector<std::string>{"yanshi"});
    EXPECT_TRUE(panelGo->ActiveSelf());  // closed without the reward: nothing changes
    EXPECT_FLOAT_EQ(LevelManager::Timer(), 0);
    grant = true;
    // The button still works after the refused attempt. This time the reward closes the panel and
    // sets the countdown to 120 seconds.
    resume->Press();
    EXPECT_FALSE(panelGo->ActiveSelf());
    EXPECT_FLOAT_EQ(LevelManager::Timer(), 120);
}

TEST_F(FinishPanelTest, TheFailurePageOffersOnlyWhatFitsWhyTheLevelFailed) {
    LevelFinishPanelScript* panel = MakePanel(true, true);
    GameObject* go = panel->GetGameObject();
    // The game in play goes on after running out of chances, not after being caught.
    struct Game : LevelSecondChance {
        // Being caught is refused here, so the revive button must stay hidden although a game is
        // seated.
        bool Offers(LevelFailure why) override { return why == LevelFailure::OutOfChances; }
        void Continue(LevelFailure why) override { continued.push_back(why); }
        std::vector<LevelFailure> continued;
    } game;
    struct Case {
        LevelFailure why;
        bool seated;
        bool resume, chances, revive;
    };
    // The columns are the cause, whether a game is seated, and the expected buttons. Extra time
    // depends on the cause TimeUp. More chances needs both the cause OutOfChances and a seated
    // game that accepts it, which is why the second and third rows differ.
    const Case cases[] = {
        {LevelFailure::TimeUp, true, true, false, false},
        {LevelFailure::OutOfChances, true, false, true, false},
        {LevelFailure::OutOfChances, false, false, false, false},  // a game that cannot go on
        {LevelFailure::Caught, true, false, false, false},
        {LevelFailure::Unknown, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.why)) + (c.seated ? " with a second chance" : " without"));
        // Declared inside the loop, so the seat is given up at the end of each round. The unseated
        // row would otherwise still find the game from the row before it.
        Seating seat;
        if (c.seated) seat = Seat<LevelSecondChance>::Take(game);
        // The same panel serves every row, so ShowFailure has to switch buttons back off as well
        // as on.
        LevelView::Finish().ShowFailure(c.why);
        EXPECT_TRUE(panel->failGo->ActiveSelf());
        EXPECT_EQ(panel->resumeButton->GetGameObject()->ActiveSelf(), c.resume);
        EXPECT_EQ(panel->addChanceButton->GetGameObject()->ActiveSelf(), c.chances);
        EXPECT_EQ(panel->reviveButton->GetGameObject()->ActiveSelf(), c.revive);
        EXPECT_TRUE(panel->homeButton2->GetGameObject()->ActiveSelf()) << "home is always there";
        if (c.chances) {
            // The fixture grants rewards by default, so one press runs the whole path: the advert,
            // the reward, Continue with the cause, and the panel closing.
            ASSERT_TRUE(panel->addChanceButton->Press());
            ASSERT_FALSE(placements.empty());
            EXPECT_EQ(placements.back(), "cishu");
            EXPECT_EQ(game.continued, std::vector<LevelFailure>{LevelFailure::OutOfChances});
            EXPECT_FALSE(go->ActiveSelf()) << "the panel goes and the game goes on";
        }
        panel->Hide();
    }
}

TEST_F(FinishPanelTest, TheFailurePageIsWordedForItsCause) {
    // Built by hand instead of with MakePanel, because the texts and the table of pages must be in
    // place before Live.
    GameObject* go = GameObject::CreateIn("FinishPanel", Holder());
    auto* tpl = go->AddComponent<LevelFinishPanelScript>();
    tpl->successGo = GameObject::Create("Success", go->GetTransform());
    tpl->failGo = GameObject::Create("Fail", go->GetTransform());
    tpl->failTitle = GameObject::Create("Title", tpl->failGo->GetTransform())->AddComponent<Text>();
    tpl->failMessage = GameObject::Create("Line", tpl->failGo->GetTransform())->AddComponent<Text>();
    test::SheetFolder sheets;
    // The header row names the ID column and one language. The rows below it give the words for
    // the four IDs used in failurePages.
    sheets.Write("Assets/Localisation/S.sheet.csv",
                 "ID,简体中文\nTimeUp,时间到了\nTimeUpLine,线索还没找齐\nFailed,挑战失败\nFailedLine,再试一次\n");
    sheets.WriteController("\"Assets/Localisation/S.asset\"");
    auto table = sheets.Load();
    ASSERT_NE(table, nullptr);
    table->Initialize();
    // The Unknown entry doubles as the fallback: a cause without a page, such as Caught, takes its
    // words.
    tpl->failurePages = {{LevelFailure::TimeUp, MLSID("TimeUp"), MLSID("TimeUpLine")},
                         {LevelFailure::Unknown, MLSID("Failed"), MLSID("FailedLine")}};
    LevelFinishPanelScript* panel = Live<LevelFinishPanelScript>(go);
    struct Case {
        LevelFailure why;
        const char* title;
        const char* message;
    };
    // TimeUp comes a second time after the fallback, to show that the general wording does not
    // stick to the panel.
    for (const Case& c : {Case{LevelFailure::TimeUp, "时间到了", "线索还没找齐"},
                          Case{LevelFailure::Caught, "挑战失败", "再试一次"},  // no entry of its own
                          Case{LevelFailure::TimeUp, "时间到了", "线索还没找齐"}}) {
        SCOPED_TRACE(ToString(c.why));
        panel->ShowFailure(c.why);
        EXPECT_EQ(panel->failTitle->GetText(), c.title);
        EXPECT_EQ(panel->failMessage->GetText(), c.message);
    }
}

TEST_F(FinishPanelTest, AHomeButtonSwitchesOffTheRestOfItsGroup) {
    LevelFinishPanelScript* panel = MakePanel(true);
    panel->Show(false);
    panel->homeButton2->Press();
    // The button is pressed although its group is switched off. An empty placements list shows
    // that the press did not reach the advert, which would have recorded its placement at once.
    panel->resumeButton->Press();
    EXPECT_TRUE(placements.empty());  // the extra-time offer went with the home button's group
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace tx
