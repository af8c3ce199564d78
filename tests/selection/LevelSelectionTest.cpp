// The level selection screen: page kinds, the paged grid and its dots, paging by dot and by drag,
// the cells and their thumbnails, the offers and the stamina label, and the reopened page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/Script.h"
#include "platform/backend/ScriptRunner.h"
#include "platform/backend/UiScripting.h"
#include "selection/SelectionStage.h"
#include "support/LogCapture.h"
#include "panels/NoticePanelScript.h"

namespace tx {
namespace {

using test::SelectionStage;
using Ids = std::vector<std::string>;

// Checks that the page count is rounded up and that the cells left over on the last page are off.
TEST(LevelSelectionPages, PageCountsDotsAndCellsOfTheLastPage) {
    struct Case {
        int levels;
        int perPage;
        int pages;
        Ids lastPage;  // the grid on the last page ("" = cell off)
    };
    // Ten levels at four a page need three pages, with L9 and L10 on the last; eight fill two
    // exactly, without an empty third; no levels give no pages, but the four cells are still made.
    const Case cases[] = {
        {10, 4, 3, {"L9", "L10", "", ""}},
        {8, 4, 2, {"L5", "L6", "L7", "L8"}},
        {1, 4, 1, {"L1", "", "", ""}},
        {0, 4, 0, {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levels) + " levels, " + std::to_string(c.perPage) + " per page");
        SelectionStage stage;
        stage.AddLevels(c.levels);
        stage.AddLevels(3, 1, "Other");  // another kind never shows here
        auto* screen = stage.Place(c.perPage);
        stage.Press("Front/Kind0");
        // A cell appears only when its thumbnail has arrived, which takes a few frames.
        stage.Step(3);
        EXPECT_FALSE(stage.On("Front"));
        EXPECT_TRUE(stage.On("Selection"));
        EXPECT_EQ(screen->MaxPageCount(), c.pages);
        EXPECT_EQ(stage.DotsOn(), c.pages);
        ASSERT_EQ(screen->Cells().size(), static_cast<std::size_t>(c.perPage));
        if (c.pages > 1) {
            // Pages count from 0, so the last is pages - 1. Setting the value starts the slide,
            // and the cells are read once it has settled.
            screen->CurrentPageIndex().SetValue(c.pages - 1);
            ASSERT_TRUE(stage.Settle(screen));
        }
        EXPECT_EQ(SelectionStage::Shown(screen->Cells()), c.lastPage);

        // With one page or none, a drag either way leaves the grid where it is.
        if (c.pages <= 1) {
            const float origin = stage.GridX();
            // From 400 these are 300 pixels to the left and to the right, so both missing
            // neighbours are tried.
            for (float to : {100.0f, 700.0f}) {
                stage.BeginDrag(400);
                stage.Drag(to);
                EXPECT_FLOAT_EQ(stage.GridX(), origin);
                stage.EndDrag(to);
                ASSERT_TRUE(stage.Settle(screen));
                EXPECT_EQ(screen->CurrentPageIndex().Value(), 0);
            }
        }
    }
}

TEST(LevelSelectionPages, APageSizeBelowOneIsReportedAndShowsNothing) {
    SelectionStage stage;
    stage.AddLevels(5);
    // Made before the screen is placed, so that an error logged during its setup is caught as
    // well.
    test::LogCapture log({LogLevel::Error});
    // No number of pages can hold five levels at zero cells each, so the result is no pages, no
    // dots and no cells.
    auto* screen = stage.Place(0);
    stage.Press("Front/Kind0");
    stage.Step(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "pageCellCount is 0")) << "the error names the field";
    EXPECT_EQ(screen->MaxPageCount(), 0);
    EXPECT_EQ(stage.DotsOn(), 0);
    EXPECT_TRUE(screen->Cells().empty());
}

TEST(LevelSelectionPages, AFutureLevelIsAbsentUntilItsTimeAndTheKindIsOpenedAgain) {
    SelectionStage stage;
    stage.AddLevel("A");
    // The last argument is the time from which the level is listed, here an hour ahead.
    stage.AddLevel("Later", 0, 1, SelectionStage::Now() + 3600);
    stage.AddLevel("B");
    stage.AddLevel("Now", 0, 1, SelectionStage::Now());  // not after now: listed
    auto* screen = stage.Place(4);
    stage.Press("Front/Kind0");
    stage.Step(3);
    // The future level leaves no gap: the others close up in the order in which they were added.
    EXPECT_EQ(SelectionStage::Shown(screen->Cells()), (Ids{"A", "B", "Now", ""}));

    // An hour and a bit later (one long frame) the list stays as it was until the kind is
    // opened again.
    stage.engine.Step(3601);
    stage.Step(3);
    EXPECT_EQ(SelectionStage::Shown(screen->Cells()), (Ids{"A", "B", "Now", ""}));
    // The list is made when a kind is opened, so going back and in again is what brings the level
    // in, at its own place between A and B.
    stage.Press("Selection/Back");
    stage.Press("Front/Kind0");
    stage.Step(3);
    EXPECT_EQ(SelectionStage::Shown(screen->Cells()), (Ids{"A", "Later", "B", "Now"}));
}

TEST(LevelSelectionPages, ADotTapSlidesToItsPageWithTheNeighbourBeside) {
    SelectionStage stage;
    auto* screen = stage.OpenTenLevelGrid();
    const float origin = stage.GridX();
    const Transform* dots = stage.Find("Selection/Dots")->GetTransform();
    // Finds a dot by its page and not by its place among the children, and passes over dots that
    // are switched off.
    auto dotAt = [&](int page) -> PageCellScript* {
        for (Transform* t : dots->Children())
            if (auto* dot = t->GetGameObject()->GetComponent<PageCellScript>();
                dot && t->GetGameObject()->ActiveSelf() && dot->Index() == page)
                return dot;
        return nullptr;
    };
    ASSERT_NE(dotAt(2), nullptr);
    EXPECT_TRUE(dotAt(0)->Focused());

    PointerEventData tap;
    // The handler is called directly, so this test does not depend on where the dot lies on the
    // screen.
    dotAt(2)->OnPointerClick(tap);
    EXPECT_TRUE(screen->ContentMoving());
    ASSERT_TRUE(screen->OutsideContent()->GetGameObject()->ActiveInHierarchy());
    // The neighbour waits one screen width, 800, to the side from which its page will come.
    EXPECT_FLOAT_EQ(screen->OutsideContent()->Position().x, origin + 800) << "a later page comes in from the right";
    stage.Step(3);
    EXPECT_EQ(SelectionStage::Shown(screen->OutsideCells()), (Ids{"L9", "L10", "", ""}));
    EXPECT_LT(stage.GridX(), origin);
    // The focus moves while the slide is still running, not at its end.
    EXPECT_TRUE(dotAt(2)->Focused());
    EXPECT_FALSE(dotAt(0)->Focused());

    ASSERT_TRUE(stage.Settle(screen, 40)) << "the slide takes 0.3 s";
    // At the end the grid is back where it started, now with the new page's levels in its own
    // cells, and the neighbour is put away. Every slide can therefore begin from the same place.
    EXPECT_FLOAT_EQ(stage.GridX(), origin);
    EXPECT_FALSE(screen->OutsideContent()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(screen->OutsideContent()->Parent(), stage.Find("Selection")->GetTransform())
        << "given back to the grid's parent";
    EXPECT_EQ(SelectionStage::Shown(screen->Cells()), (Ids{"L9", "L10", "", ""}));

    // Back to the first page: the neighbour comes from the left.
    dotAt(0)->OnPointerClick(tap);
    EXPECT_FLOAT_EQ(screen->OutsideContent()->Position().x, origin - 800);
    ASSERT_TRUE(stage.Settle(screen, 40));
    EXPECT_EQ(SelectionStage::Shown(screen->Cells()), (Ids{"L1", "L2", "L3", "L4"}));
}

// Drags on the grid, in screen pixels: 200 pixels are one world unit, the screen is 800 wide.
TEST(LevelSelectionDrag, ReleaseTurnsThePageOnlyBeyondTheDistance) {
    struct Case {
        const char* name;
        int startPage;
        float from, to;  // screen x
        int endPage;
    };
    const Case cases[] = {
        {"exactly the distance towards the next page settles back", 0, 500, 200, 0},
        {"slightly more turns to the next page", 0, 500, 199, 1},
        {"slightly more towards the previous page turns back", 1, 200, 501, 0},
        {"a short drag settles back", 1, 400, 350, 1},
        {"towards the previous page on the first page", 0, 100, 700, 0},
        {"towards the next page on the last page", 2, 700, 100, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionStage stage;
        auto* screen = stage.OpenTenLevelGrid();
        const float origin = stage.GridX();
        if (c.startPage != 0) {
            screen->CurrentPageIndex().SetValue(c.startPage);
            ASSERT_TRUE(stage.Settle(screen));
        }
        stage.BeginDrag(c.from);
        // The move comes in two parts, so the grid has to follow the distance from the start of
        // the drag and not add the parts up wrongly.
        stage.Drag((c.from + c.to) / 2);
        stage.Drag(c.to);
        // True for the last two cases only, which move 600 pixels and stay on their page. The
        // first case also stays, but 300 is not more than 300, so there the grid is expected to
        // follow the finger.
        const bool blocked = c.endPage == c.startPage && std::abs(c.to - c.from) > 300;
        if (blocked) {
            EXPECT_FLOAT_EQ(stage.GridX(), origin) << "the grid does not move past the ends";
            EXPECT_FALSE(screen->OutsideContent()->GetGameObject()->ActiveSelf());
        } else {
            EXPECT_FLOAT_EQ(stage.GridX(), origin + (c.to - c.from)) << "the grid follows the finger";
            // A finger moving left uncovers the following page, one moving right the page before.
            const int neighbour = c.startPage + (c.to < c.from ? 1 : -1);
            EXPECT_TRUE(screen->OutsideContent()->GetGameObject()->ActiveSelf());
            EXPECT_FLOAT_EQ(screen->OutsideContent()->Position().x, stage.GridX() + (c.to < c.from ? 800 : -800));
            stage.Step(3);
            // Four levels a page: neighbour 1 begins with L5, neighbour 2 with L9.
            EXPECT_EQ(SelectionStage::Shown(screen->OutsideCells())[0], "L" + std::to_string(neighbour * 4 + 1));
        }
        stage.EndDrag(c.to);
        // The finger is up, but the screen counts as busy until the grid has come to rest.
        EXPECT_TRUE(screen->Busy());
        ASSERT_TRUE(stage.Settle(screen));
        EXPECT_EQ(screen->CurrentPageIndex().Value(), c.endPage);
        EXPECT_FLOAT_EQ(stage.GridX(), origin);
        EXPECT_FALSE(screen->OutsideContent()->GetGameObject()->ActiveSelf());
        EXPECT_EQ(SelectionStage::Shown(screen->Cells())[0], "L" + std::to_string(c.endPage * 4 + 1));
    }
}

// Goes through the scripted pointer instead of calling the handlers, so the cells under the finger
// receive the events as well and must not take the drag for a tap.
TEST(LevelSelectionDrag, AFingerDragOverTheCellsTurnsThePageAndATapEntersALevel) {
    SelectionStage stage;
    auto* screen = stage.OpenTenLevelGrid();
    // Script points are in the 1080 x 1920 interface space fitted to the screen's width: the
    // grid's middle (400, 800 on the screen) is 540 1080 there.
    ScriptRunner runner(stage.engine,
                        Script::Parse("drag 945 1080 135 1080 0.3\nwait 30f\ntap 540 1080\nwait 5f\n", "paging.txt"));
    // Attached before the first step, so that the script's drag and tap can reach the interface.
    // The scale is 1080 / 800 = 1.35: the drag from 945 to 135 runs from 700 to 100 on the screen,
    // 600 pixels and well beyond the distance.
    UiScripting::Attach(runner);
    // The limit keeps a script that does not finish from hanging the test.
    for (int i = 0; i < 600 && !runner.Finished(); ++i) stage.Step();
    ASSERT_TRUE(runner.Finished());
    EXPECT_FALSE(runner.Failed()) << runner.FailureText();
    EXPECT_EQ(screen->CurrentPageIndex().Value(), 1);
    EXPECT_EQ(stage.entered.size(), 1u) << "the drag itself entered nothing";
    if (!stage.entered.empty()) {
        // The second page holds L5 to L8, and the tap in the middle reaches the last of them.
        EXPECT_EQ(stage.entered[0], "L8") << "the topmost cell of the second page";
    }
}

TEST(LevelSelectionDrag, TheSettleMovesAtMostOneWorldUnitAFrameAndANewDragStopsIt) {
    SelectionStage stage;
    auto* screen = stage.OpenTenLevelGrid();
    const float origin = stage.GridX();
    stage.BeginDrag(600);
    stage.Drag(299);  // 301 px: just beyond the distance, towards the next page
    stage.EndDrag(299);
    // The drag left the grid at 301 below its origin. One world unit is 200 pixels, so the frames
    // give 501 and 701, and the last covers only the 99 that remain to 800.
    const float expected[] = {origin - 501, origin - 701, origin - 800};
    for (float x : expected) {
        stage.Step();
        EXPECT_FLOAT_EQ(stage.GridX(), x);
    }
    // Settling back can be caught by a new drag.
    ASSERT_TRUE(stage.Settle(screen));
    stage.BeginDrag(400);
    stage.Drag(300);  // short: settles back
    stage.EndDrag(300);
    // No frame passes between the release and this new drag, so the grid is caught while still 100
    // pixels off its place.
    stage.BeginDrag(300);
    EXPECT_TRUE(screen->ContentDragging());
    stage.Step(5);
    EXPECT_FLOAT_EQ(stage.GridX(), origin - 100) << "the settle went on under the finger";
    stage.EndDrag(300);
    ASSERT_TRUE(stage.Settle(screen));
    // Still the page reached by the first drag: neither of the two short ones turned it.
    EXPECT_EQ(screen->CurrentPageIndex().Value(), 1);
}

TEST(LevelSelectionTaps, CellsAndDotsIgnoreTapsDuringASlideOrADrag) {
    SelectionStage stage;
    auto* screen = stage.OpenTenLevelGrid();
    PointerEventData tap;
    auto dot = [&](int page) {
        for (Transform* t : stage.Find("Selection/Dots")->GetTransform()->Children())
            if (auto* d = t->GetGameObject()->GetComponent<PageCellScript>();
                d && t->GetGameObject()->ActiveSelf() && d->Index() == page)
                return d;
        // The cast gives both returns of the lambda the same type; a plain nullptr would not
        // compile beside the pointer returned above.
        return static_cast<PageCellScript*>(nullptr);
    };

    // During a slide.
    screen->CurrentPageIndex().SetValue(1);
    ASSERT_TRUE(screen->ContentMoving());
    screen->Cells()[0]->OnPointerClick(tap);
    dot(2)->OnPointerClick(tap);
    EXPECT_TRUE(stage.entered.empty());
    ASSERT_TRUE(stage.Settle(screen));
    EXPECT_EQ(screen->CurrentPageIndex().Value(), 1);

    // During a drag, and while it settles.
    stage.BeginDrag(400);
    stage.Drag(380);
    screen->Cells()[1]->OnPointerClick(tap);
    dot(0)->OnPointerClick(tap);
    stage.EndDrag(380);
    // No step has run since the release, so this tap falls into the settling.
    screen->Cells()[1]->OnPointerClick(tap);
    EXPECT_TRUE(stage.entered.empty());
    EXPECT_EQ(screen->CurrentPageIndex().Value(), 1);
    ASSERT_TRUE(stage.Settle(screen));

    // At rest a tap enters the cell's level and a dot turns the page.
    screen->Cells()[1]->OnPointerClick(tap);
    // The second cell of the second page: L5, then L6.
    EXPECT_EQ(stage.entered, (Ids{"L6"}));
    dot(0)->OnPointerClick(tap);
    EXPECT_EQ(screen->CurrentPageIndex().Value(), 0);
}

// Two loads race for one cell, and the one that was asked for first arrives last.
TEST(LevelSelectionCells, OnlyTheLatestThumbnailIsShown) {
    SelectionStage stage;
    // The third argument is the number of frames the thumbnail takes, 30 against 2.
    LevelInfo* slow = stage.AddLevel("Slow", 0, 30);
    LevelInfo* fast = stage.AddLevel("Fast", 0, 2);
    auto* screen = stage.Place(4);
    stage.Press("Front/Kind0");
    // The two levels fill cells 0 and 1, so this one can be set by hand without disturbing the
    // page.
    LevelCellScript* cell = screen->Cells()[3].Get();  // empty on this page
    ASSERT_NE(cell, nullptr);

    cell->SetCell(slow);
    stage.Step();
    cell->SetCell(fast);
    stage.Step(3);
    EXPECT_TRUE(cell->GetGameObject()->ActiveSelf());
    EXPECT_EQ(cell->info.thumbImage->GetSprite()->Name(), fast->Thumb.key);
    stage.Step(40);  // the slow picture has arrived meanwhile
    EXPECT_EQ(cell->Level(), fast);
    EXPECT_EQ(cell->info.thumbImage->GetSprite()->Name(), fast->Thumb.key);

    // A load under way when the cell is emptied does not switch it on later.
    cell->SetCell(nullptr);
    // The picture has been loaded by now; releasing it makes the next SetCell start a load again,
    // so that one is under way when the cell is emptied.
    slow->Thumb.ReleaseSprite();
    cell->SetCell(slow);
    cell->SetCell(nullptr);
    stage.Step(40);
    EXPECT_FALSE(cell->GetGameObject()->ActiveSelf());
}

TEST(LevelSelectionCells, MarksNameAndTheLockFollowingStateChanges) {
    SelectionStage stage;
    LevelInfo* hot = stage.AddLevel("Hot");
    hot->isHot = true;
    LevelInfo* fresh = stage.AddLevel("Fresh");
    fresh->isNew = true;
    stage.AddLevel("Missing");
    // Removed before the screen is placed, so the load of this thumbnail finds no entry and fails.
    stage.assets->entries.erase("Assets/Thumbs/Missing.png");
    auto* screen = stage.Place(4);
    stage.Press("Front/Kind0");
    stage.Step(3);
    const auto& cells = screen->Cells();
    EXPECT_TRUE(cells[0]->info.hotMark->ActiveSelf());
    EXPECT_FALSE(cells[0]->info.newMark->ActiveSelf());
    EXPECT_FALSE(cells[1]->info.hotMark->ActiveSelf());
    EXPECT_TRUE(cells[1]->info.newMark->ActiveSelf());
    EXPECT_TRUE(cells[0]->info.lockMark->ActiveSelf()) << "a level never unlocked is locked";
    EXPECT_TRUE(cells[2]->GetGameObject()->ActiveSelf()) << "a thumbnail that fails still shows the level";

    // Unlocking every level: each cell re-reads its lock on its level's state change.
    StatsManager::SetIntStatsValue(StatsType::UnlockAllLevel, 3);
    EXPECT_TRUE(cells[0]->info.lockMark->ActiveSelf()) << "nothing changes before the state change";
    // The lock is read again on the level's own state change, so refreshing one level updates its
    // cell and leaves the next one as it was.
    hot->Refresh();
    EXPECT_FALSE(cells[0]->info.lockMark->ActiveSelf());
    EXPECT_TRUE(cells[1]->info.lockMark->ActiveSelf());

    // A cell given another level no longer follows the old one.
    cells[0]->SetCell(fresh);
    StatsManager::SetIntStatsValue(StatsType::UnlockAllLevel, 0);
    hot->Refresh();
    stage.Step(3);
    EXPECT_FALSE(cells[0]->info.lockMark->ActiveSelf()) << "still showing the lock read at SetCell";
    fresh->Refresh();
    EXPECT_TRUE(cells[0]->info.lockMark->ActiveSelf());
}

TEST(LevelSelectionOffers, NoticeKindsAndTheirRewardContinuations) {
    struct Case {
        const char* button;
        std::int32_t kind;
        StatsType counter;  // what the reward continuation looks at
        std::int32_t maximum;
        bool unlocksAll;
    };
    // The stamina offer watches the infinite-stamina counter too, so its notice has the same
    // condition for closing as the infinite-stamina one. Only the unlock-all offer has something
    // left to do after it closes.
    const Case cases[] = {
        {"AddStamina", NoticePanelScript::kStamina, StatsType::InfinityStamina, 2, false},
        {"Infinity", NoticePanelScript::kInfinityStamina, StatsType::InfinityStamina, 2, false},
        {"UnlockAll", NoticePanelScript::kUnlockAllLevel, StatsType::UnlockAllLevel, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        SelectionStage stage;
        stage.Place(4);
        stage.Press(c.button);
        auto notices = stage.Notices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].passingInt, c.kind);
        EXPECT_FALSE(notices[0].passingBool);
        ASSERT_TRUE(notices[0].callback2);
        // A copy, because the list it comes from is read again below.
        const auto reward = notices[0].callback2;

        // One short of the maximum and then the maximum itself, to fix the exact point at which
        // the notice closes.
        StatsManager::SetIntStatsValue(c.counter, c.maximum - 1);
        reward();
        EXPECT_EQ(stage.Notices().size(), 1u) << "short of the maximum the notice stays open";
        StatsManager::SetIntStatsValue(c.counter, c.maximum);
        reward();
        notices = stage.Notices();
        ASSERT_EQ(notices.size(), 2u);
        // Closing is recorded as a notice of its own, told from an opening one by this flag.
        EXPECT_TRUE(notices[1].passingBool) << "closes the notice";
        EXPECT_EQ(static_cast<bool>(notices[1].callback), c.unlocksAll);
        // Runs what follows the closing, so that the effect can be counted and not just the
        // callback found.
        if (notices[1].callback) notices[1].callback();
        EXPECT_EQ(stage.unlockAllCalls, c.unlocksAll ? 1 : 0);
    }

    SelectionStage stage;
    stage.Place(4);
    stage.Press("Gift");
    const auto notices = stage.Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].passingInt, NoticePanelScript::kGift);
    // The gift has no counter to reach, so there is no continuation to call.
    EXPECT_FALSE(notices[0].callback2);
}

TEST(LevelSelectionOffers, ButtonsFollowTheStatisticsAndInfiniteStaminaShowsInfinity) {
    SelectionStage stage;
    stage.Place(4);
    stage.Step();
    EXPECT_TRUE(stage.On("AddStamina"));
    EXPECT_TRUE(stage.On("Infinity"));
    EXPECT_TRUE(stage.On("UnlockAll"));
    EXPECT_TRUE(stage.On("Gift"));
    EXPECT_EQ(stage.Find("Stamina")->GetComponent<Text>()->GetText(), "5/5");

    StatsManager::SetIntStatsValue(StatsType::Gift_Counter, 1);
    // The gift button is checked after a frame, whereas the other three are checked below right
    // after the values are set and must follow the change itself.
    stage.Step();
    EXPECT_FALSE(stage.On("Gift")) << "the gift was taken";
    // Back to a gift that could be taken, so that its absence in the loop is due to infinite
    // stamina alone.
    StatsManager::SetIntStatsValue(StatsType::Gift_Counter, 0);
    StatsManager::SetIntStatsValue(StatsType::UnlockAllLevel, 3);
    StatsManager::SetIntStatsValue(StatsType::InfinityStamina, 2);
    EXPECT_FALSE(stage.On("AddStamina"));
    EXPECT_FALSE(stage.On("Infinity"));
    EXPECT_FALSE(stage.On("UnlockAll"));
    // Several frames in a row, because the label has to be written anew in each one after the
    // other writer has changed it.
    for (int frame = 0; frame < 3; ++frame) {
        stage.Find("Stamina")->GetComponent<Text>()->SetText("5/5");  // another writer of the label
        stage.Step();
        EXPECT_EQ(stage.Find("Stamina")->GetComponent<Text>()->GetText(), "∞");
        EXPECT_FALSE(stage.On("Gift")) << "no gift while stamina is infinite, whatever its counter";
    }
}

// The kind last opened outlasts the screen, while the page is worked out from the last entered
// level each time a kind is opened.
TEST(LevelSelectionReturn, ReopensTheKindOnThePageOfTheLastEnteredLevel) {
    SelectionStage stage;
    stage.AddLevels(10);
    // Six levels of the second kind make two pages, K1 to K4 and K5 to K6.
    stage.AddLevels(6, 1, "K");
    auto* screen = stage.Place(4);
    EXPECT_TRUE(stage.On("Front"));
    EXPECT_FALSE(stage.On("Selection"));
    EXPECT_EQ(LevelSelectionRootScript::LastPageType(), -1);

    stage.Press("Front/Kind1");
    stage.Step(3);
    EXPECT_EQ(LevelSelectionRootScript::LastPageType(), 1);
    PointerEventData tap;
    screen->CurrentPageIndex().SetValue(1);
    ASSERT_TRUE(stage.Settle(screen));
    screen->Cells()[1]->OnPointerClick(tap);
    ASSERT_EQ(stage.entered, (Ids{"K6"}));
    // Set by hand: the tap above is recorded in the list of entries, and this is the value the new
    // screen goes by.
    stage.lastEntered = "K6";

    // The level plays; back from it the screen is made again.
    stage.Remove();
    // The old screen is gone, so the pointer has to be taken anew before it is used again.
    screen = stage.Place(4);
    EXPECT_FALSE(stage.On("Front"));
    EXPECT_TRUE(stage.On("Selection"));
    // K6 is at index 5 of its kind, and 5 / 4 gives page 1.
    EXPECT_EQ(screen->CurrentPageIndex().Value(), 1);
    EXPECT_EQ(SelectionStage::Shown(screen->Cells()), (Ids{"K5", "K6", "", ""}));
    EXPECT_EQ(stage.DotsOn(), 2);

    // Viewing another page, then back to the front and the same kind again: the page of the
    // last entered level, not the one last viewed.
    screen->CurrentPageIndex().SetValue(0);
    ASSERT_TRUE(stage.Settle(screen));
    // Going back clears the remembered kind, which is why the value below is -1 again.
    stage.Press("Selection/Back");
    stage.Step(2);
    EXPECT_TRUE(stage.On("Front"));
    EXPECT_EQ(LevelSelectionRootScript::LastPageType(), -1);
    EXPECT_EQ(stage.DotsOn(), 0) << "the dots went with the panel";
    stage.Press("Front/Kind1");
    stage.Step(3);
    EXPECT_EQ(screen->CurrentPageIndex().Value(), 1);
    EXPECT_EQ(stage.DotsOn(), 2);

    // Another kind, in which the level is not listed, opens on its first page.
    stage.Press("Selection/Back");
    stage.Press("Front/Kind0");
    stage.Step(3);
    // K6 is not among the ten levels of this kind, so there is no page to return to and the first
    // one is shown.
    EXPECT_EQ(screen->CurrentPageIndex().Value(), 0);
    EXPECT_EQ(stage.DotsOn(), 3);

    // Left from the front panel: made again on the front panel.
    stage.Press("Selection/Back");
    // No kind is remembered after the step back, so the new screen has nothing to reopen.
    stage.Remove();
    stage.Place(4);
    EXPECT_TRUE(stage.On("Front"));
    EXPECT_FALSE(stage.On("Selection"));
}

TEST(LevelSelectionReturn, BackDuringASlideLeavesNoMotionBehind) {
    SelectionStage stage;
    auto* screen = stage.OpenTenLevelGrid();
    const float origin = stage.GridX();
    // Two pages away, and the five frames below leave the slide unfinished when the panel is
    // closed.
    screen->CurrentPageIndex().SetValue(2);
    stage.Step(5);
    ASSERT_TRUE(screen->ContentMoving());
    stage.Press("Selection/Back");
    // Opened again with no frame in between, so a motion that outlived the panel would still be
    // there to move the new grid.
    stage.Press("Front/Kind0");
    // Long enough for a leftover slide to show, either in the grid's position or in the cells of
    // the page it was heading for.
    stage.Step(30);
    EXPECT_FALSE(screen->Busy());
    EXPECT_FLOAT_EQ(stage.GridX(), origin);
    EXPECT_EQ(SelectionStage::Shown(screen->Cells()), (Ids{"L1", "L2", "L3", "L4"}));
}

}  // namespace
}  // namespace tx
