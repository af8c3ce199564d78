// An item collected in the picture flies into its cell on the interface canvas: it starts where
// the player saw it, which on the canvas is the picture's position seen through the camera.
#include <gtest/gtest.h>

#include "level/LevelItemPoint.h"
#include "level/view/LevelItemCellScript.h"
#include "level/view/LevelViewFixture.h"
#include "platform/render/Screen.h"
#include "platform/rx/Tasks.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace tx {
namespace {

class ItemFlightTest : public test::LevelViewFixture {
protected:
    ItemFlightTest() { Screen::Get().SetScreenSize(1080, 1920); }

    // A cell whose image sits `imageAt` canvas units from the lower-left corner of a root canvas.
    LevelItemCellScript* CanvasCell(Vector2 imageAt) {
        GameObject* canvas = GameObject::Create("Hud");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* go = GameObject::CreateIn("Cell", Holder());
        go->AddComponent<RectTransform>();
        auto* cell = go->AddComponent<LevelItemCellScript>();
        GameObject* imageGo = GameObject::Create("Image", go->GetTransform());
        auto* rect = imageGo->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetAnchoredPosition(imageAt);
        cell->itemImage = imageGo->AddComponent<Image>();
        GameObject* copy = Instantiate(*go, canvas->GetTransform());
        Frames(1);
        auto* live = copy->GetComponent<LevelItemCellScript>();
        auto* cellRect = copy->GetComponent<RectTransform>();
        cellRect->SetAnchors({0, 0}, {1, 1});
        cellRect->SetSizeDelta({0, 0});
        cellRect->SetAnchoredPosition({0, 0});
        Frames(1);  // the canvas lays the cell out
        live->Setup(nullptr);
        return live;
    }
    GameObject* FlyingCopy(LevelItemCellScript* cell) {
        Transform* t = cell->GetTransform();
        return t->ChildCount() > 1 ? t->Children().back()->GetGameObject() : nullptr;
    }
};

TEST_F(ItemFlightTest, TheItemLeavesFromWhereThePictureShowsItAndLandsOnItsCell) {
    LevelItemCellScript* cell = CanvasCell({900, 150});
    // The camera shows world (0, 0) at the lower-left corner, 100 px a unit.
    const Vector3 found{2, 3, 0};
    const Vector3 seen = camera->WorldToScreenPoint(found);
    ASSERT_NEAR(seen.x, 200, 1e-3);
    ASSERT_NEAR(seen.y, 300, 1e-3);
    Tasks::Start(cell, cell->OnCollect(found));
    GameObject* copy = FlyingCopy(cell);
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->GetTransform()->Position().x, seen.x, 1.0f);
    EXPECT_NEAR(copy->GetTransform()->Position().y, seen.y, 1.0f);
    Frames(9);  // half the flight: between the two, well away from the picture's own numbers
    const Vector3 mid = copy->GetTransform()->Position();
    const Vector3 target = cell->itemImage->GetTransform()->Position();
    EXPECT_GT(mid.x, seen.x + 50);
    ASSERT_NEAR(target.x, 900, 1e-3);
    ASSERT_NEAR(target.y, 150, 1e-3);
    EXPECT_LT(mid.x, target.x);
    Frames(12);
    EXPECT_TRUE(cell->Collected());
    EXPECT_EQ(FlyingCopy(cell), nullptr);
}

TEST_F(ItemFlightTest, OffACanvasThePositionIsTakenAsItIs) {
    GameObject* plain = GameObject::Create("Plain");
    plain->GetTransform()->SetPosition({0, 0, 5});
    const Vector3 p = LevelItemCellScript::PictureToInterface({2, 3, 0}, plain->GetTransform());
    EXPECT_FLOAT_EQ(p.x, 2);
    EXPECT_FLOAT_EQ(p.y, 3);
    EXPECT_FLOAT_EQ(p.z, 0);
}

}  // namespace
}  // namespace tx
