/*
 * Follows the pop-up through one life: the live copy starts hidden, Show places its root below the
 * given point and grows it from nothing over a dimmed background, and a tap shrinks it again. The
 * object is switched off only once the shrinking has ended, so it is still active half way
 * through.
 */
#include "level/view/LevelEnterSelectionPanelScript.h"

#include <gtest/gtest.h>

#include <memory>

#include "level/LevelInfo.h"
#include "level/view/LevelViewFixture.h"
#include "platform/input/PointerEventData.h"
#include "platform/ui/Image.h"

namespace tx {
namespace {

class EnterPopUpTest : public test::LevelViewFixture {};

TEST_F(EnterPopUpTest, GrowsBelowThePointAndShrinksAwayOnABackgroundTap) {
    GameObject* go = GameObject::CreateIn("EnterPopUp", Holder());
    go->AddComponent<Image>();
    auto* tpl = go->AddComponent<LevelEnterSelectionPanelScript>();
    tpl->root = GameObject::Create("Root", go->GetTransform())->GetTransform();
    auto* popUp = Live<LevelEnterSelectionPanelScript>(go);
    // The shared instance has to be the live copy, not the template it was made from under
    // Holder().
    ASSERT_EQ(LevelEnterSelectionPanelScript::Instance(), popUp);
    EXPECT_FALSE(popUp->GetGameObject()->ActiveSelf());

    LevelInfo level;
    popUp->Show({2, 3, 0}, &level);
    EXPECT_TRUE(popUp->GetGameObject()->ActiveSelf());
    EXPECT_EQ(popUp->Target(), &level);
    Transform* root = popUp->root.Get();
    // The point is at y = 3 and the root sits one unit lower.
    EXPECT_FLOAT_EQ(root->Position().y, 2);
    EXPECT_FLOAT_EQ(root->LocalScale().x, 0);
    Frames(20);
    EXPECT_NEAR(root->LocalScale().x, 1, 1e-4);
    EXPECT_NEAR(popUp->GetGameObject()->GetComponent<Image>()->GetColor().a, 0.5f, 1e-4);

    PointerEventData tap;
    popUp->OnPointerClick(tap);
    Frames(10);
    EXPECT_TRUE(popUp->GetGameObject()->ActiveSelf());  // still shrinking
    Frames(10);
    EXPECT_FALSE(popUp->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(root->LocalScale().x, 0, 1e-4);
}

}  // namespace
}  // namespace tx
