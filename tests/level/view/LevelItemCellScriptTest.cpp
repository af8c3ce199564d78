/*
 * Drives item cells through setup, collection and selection against a level root that has a
 * magnifier. The helpers build a point and a cell bound to it, and collection goes through
 * LevelView::Items(). A cell must be collected before it can be selected, and the selected cell is
 * shared static state read through FocusCell(). The tests follow that state as it passes from one
 * cell to another, is cancelled, and loses its holder.
 */
#include "level/view/LevelItemCellScript.h"

#include <gtest/gtest.h>

#include "level/LevelItemPoint.h"
#include "level/LevelView.h"
#include "level/view/LevelRootScript.h"
#include "level/view/LevelViewFixture.h"
#include "platform/rx/Tasks.h"
#include "platform/ui/Image.h"

namespace tx {
namespace {

class ItemCellTest : public test::LevelViewFixture {
protected:
    // The magnifier starts at (3, 3) and switched off, so that both its opening and its move to
    // the centre can be seen.
    ItemCellTest() {
        GameObject* rootGo = GameObject::Create("LevelRoot");
        root = rootGo->AddComponent<LevelRootScript>();
        magnifier = GameObject::Create("Magnifier", rootGo->GetTransform());
        magnifier->GetTransform()->SetLocalPosition({3, 3, 0});
        magnifier->SetActive(false);
        root->Magnifier = magnifier;
    }

    LevelItemPoint* Point(std::int32_t usage, GameObject* feature = nullptr) {
        GameObject* go = GameObject::Create("Item-钥匙-1");
        auto* point = go->AddComponent<LevelItemPoint>();
        point->itemUsage = usage;
        point->targetFeature = feature;
        return point;
    }
    // The cell is wired under Holder(), but Setup runs on the instance that Live hands back. Tests
    // must read itemImage and focusGo from that instance.
    LevelItemCellScript* Cell(LevelItemPoint* point) {
        GameObject* go = GameObject::CreateIn("Cell", Holder());
        auto* cell = go->AddComponent<LevelItemCellScript>();
        cell->itemImage = GameObject::Create("Image", go->GetTransform())->AddComponent<Image>();
        cell->focusGo = GameObject::Create("Focus", go->GetTransform());
        LevelItemCellScript* live = Live<LevelItemCellScript>(go);
        live->Setup(point);
        return live;
    }
    void Collect(LevelItemCellScript* cell) {
        Tasks::Start(cell, LevelView::Items().ItemCellOnCollect(cell, {1, 1, 0}));
        // Twenty frames are a third of a second at sixty a second, enough for the flight to end
        // and the cell to count as collected.
        Frames(20);
    }

    LevelRootScript* root = nullptr;
    GameObject* magnifier = nullptr;
    LevelItemBar bar;  // as the HUD plays it
    Seating barSeat = Seat<LevelItemBarView>::Take(bar);
};

TEST_F(ItemCellTest, SetupShowsASilhouetteAndLinksThePoint) {
    LevelItemPoint* point = Point(LevelItemPoint::kOpenMagnifier);
    LevelItemCellScript* cell = Cell(point);
    EXPECT_EQ(point->TargetCell(), cell);
    EXPECT_EQ(cell->TargetPoint(), point);
    // The silhouette is black but opaque: red is 0 while alpha is 1, and collection brings red
    // back to 1.
    EXPECT_FLOAT_EQ(cell->itemImage->GetColor().r, 0);
    EXPECT_FLOAT_EQ(cell->itemImage->GetColor().a, 1);
    EXPECT_FALSE(cell->focusGo->ActiveSelf());
    Collect(cell);
    EXPECT_TRUE(cell->Collected());
    EXPECT_FLOAT_EQ(cell->itemImage->GetColor().r, 1);
    EXPECT_EQ(cell->GetTransform()->ChildCount(), 2u);  // the flying copy is gone
}

TEST_F(ItemCellTest, OnlyACollectedItemIsSelectedAndOnlyOneAtATime) {
    GameObject* feature = GameObject::Create("Feature");
    feature->SetActive(false);
    LevelItemCellScript* lens = Cell(Point(LevelItemPoint::kOpenMagnifier));
    LevelItemCellScript* note = Cell(Point(LevelItemPoint::kShowFeature, feature));

    lens->OnFocus();  // not collected yet
    EXPECT_EQ(LevelItemCellScript::FocusCell(), nullptr);
    EXPECT_FALSE(magnifier->ActiveSelf());

    Collect(lens);
    Collect(note);
    // Both cells are collected by now, so only the level state can refuse this focus.
    LevelManager::SetCurrentLevelState(LevelState::Animating);
    lens->OnFocus();  // not while an answer plays
    EXPECT_EQ(LevelItemCellScript::FocusCell(), nullptr);
    LevelManager::SetCurrentLevelState(LevelState::QuestionPending);

    lens->OnFocus();
    EXPECT_EQ(LevelItemCellScript::FocusCell(), lens);
    EXPECT_TRUE(lens->focusGo->ActiveSelf());
    EXPECT_TRUE(magnifier->ActiveSelf());
    EXPECT_FLOAT_EQ(magnifier->GetTransform()->LocalPosition().x, 0);  // opens at the centre

    note->OnFocus();  // the other one lets go first
    EXPECT_EQ(LevelItemCellScript::FocusCell(), note);
    EXPECT_FALSE(lens->focusGo->ActiveSelf());
    EXPECT_FALSE(magnifier->ActiveSelf());
    EXPECT_TRUE(feature->ActiveSelf());

    LevelView::Items().CancelItemFocus();
    EXPECT_EQ(LevelItemCellScript::FocusCell(), nullptr);
    EXPECT_FALSE(feature->ActiveSelf());

    note->OnFocus();
    // The frame lets the destruction take effect before the shared selection is read.
    Object::Destroy(note->GetGameObject());
    Frames(1);
    EXPECT_EQ(LevelItemCellScript::FocusCell(), nullptr);  // a destroyed cell lets go
}

}  // namespace
}  // namespace tx
