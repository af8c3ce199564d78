/*
 * Draws one red 10 by 10 pixel sprite together with sprite masks and counts the red pixels left in
 * the frame. The fixture places the objects, each test shapes the masks, and Draw must run before
 * Count or PixelAt read the frame. World units map to pixels as 20 + 5x and 10 + 5y, and a pixel
 * shows when its centre lies inside a mask.
 */
#include "platform/render/SpriteMask.h"

#include <gtest/gtest.h>

#include "platform/render/RenderTestSupport.h"  // tests/ is on the include path

namespace tx {
namespace {

using test::kBackground;
using test::kRed;

class SpriteMaskTest : public test::RenderStage {
protected:
    SpriteMask* AddMask(Vector3 position, Vector2 size) {
        auto* mask = GameObject::Create("Mask")->AddComponent<SpriteMask>();
        mask->GetTransform()->SetPosition(position);
        mask->SetSize(size);
        return mask;
    }
    SpriteRenderer* Masked() {
        auto* renderer = Place("Masked", Solid(kRed));
        renderer->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
        return renderer;
    }
};

TEST_F(SpriteMaskTest, ClipsAMaskedSpriteToTheMaskRectangle) {
    Masked();
    AddMask({1.05f, 0, 0}, {2, 2});  // x 0.05..2.05 → 20.25..30.25 px
    Draw();
    // Sprite x 15..24, mask from the centre of pixel 20: pixels 20..24 of rows 5..14.
    EXPECT_EQ(Count(kRed), 5 * 10);
    EXPECT_EQ(frame.PixelAt(19, 10), kBackground);
    EXPECT_EQ(frame.PixelAt(20, 10), kRed);
    EXPECT_EQ(frame.PixelAt(24, 14), kRed);
}

// At 5 pixels per unit the left mask covers 14.75..15.75 and holds the centre 15.5; the right one
// covers 24.25..25.25 and holds 24.5. One column of 10 rows each gives 20, where a single applied
// mask would leave 10.
TEST_F(SpriteMaskTest, TheUnionOfMasksShowsAndTheMaskItselfIsNotDrawn) {
    Masked();
    AddMask({-0.95f, 0, 0}, {0.2f, 10});  // around pixel 15 (x 15.25..16.25)
    AddMask({0.95f, 0, 0}, {0.2f, 10});   // around pixel 24
    Draw();
    EXPECT_EQ(Count(kRed), 2 * 10);
    EXPECT_EQ(frame.PixelAt(15, 10), kRed);
    EXPECT_EQ(frame.PixelAt(24, 10), kRed);
    EXPECT_EQ(frame.PixelAt(20, 10), kBackground);
}

TEST_F(SpriteMaskTest, RotatedMaskClipsAlongItsTurnedRectangle) {
    Masked();
    auto* mask = AddMask({0, 0.1f, 0}, {0.1f, 10});  // a thin upright strip, turned to lie flat
    // Left upright, the strip would span 19.75..20.25 px, hold no pixel centre and show nothing,
    // so the count also proves that the rotation is applied.
    mask->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    Draw();
    // Now 10 units wide and 0.1 high: y 0.05..0.15 → 10.25..10.75 px, the centre of row 10 only.
    EXPECT_EQ(Count(kRed), 10);
    EXPECT_EQ(frame.PixelAt(15, 10), kRed);
    EXPECT_EQ(frame.PixelAt(15, 9), kBackground);
}

TEST_F(SpriteMaskTest, WhatShowsWithoutAnApplyingMask) {
    struct Case {
        const char* name;
        bool maskOn;
        bool customRange;
        int back, front;
        SpriteMaskInteraction interaction;
        int expectedRed;
    };
    const Case cases[] = {
        {"masked, no mask on: nothing", false, false, 0, 0, SpriteMaskInteraction::VisibleInsideMask, 0},
        {"masked, mask for other layers: nothing", true, true, 1, 3, SpriteMaskInteraction::VisibleInsideMask, 0},
        {"masked, mask for its layer range", true, true, 3, -1, SpriteMaskInteraction::VisibleInsideMask, 30},
        {"not masked: the mask does not matter", true, false, 0, 0, SpriteMaskInteraction::None, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* renderer = Masked();
        renderer->SetMaskInteraction(c.interaction);
        auto* mask = AddMask({-0.5f, 0, 0}, {0.6f, 10});  // x −0.8..−0.2 → 16..19 px: pixels 16..18
        // The range 3, -1 has its larger end first and still covers the sprite's layer, while 1, 3
        // leaves it out.
        if (c.customRange) mask->SetSortingLayerRange(c.back, c.front);
        mask->SetEnabled(c.maskOn);
        Draw();
        EXPECT_EQ(Count(kRed), c.expectedRed);
        Object::Destroy(renderer->GetGameObject());
        Object::Destroy(mask->GetGameObject());
        // Destruction waits for a step; without it the objects of this case would still exist when
        // the next one draws.
        engine.Step(1.0 / 60);
    }
}

}  // namespace
}  // namespace tx
