/*
 * Checks how a rectangle is fitted to the screen's height-to-width ratio from a list of entries.
 * FindBlend picks the two entries around the ratio and a weight t between them, and the tool then
 * mixes scale, position, size, padding and spacing by that weight. It does this once, at creation,
 * so the tests either ask FindBlend directly or copy a template that already holds its list.
 */
#include "widgets/AdaptationTool.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/content/ObjectCopier.h"
#include "platform/scene/World.h"
#include "boot/GameTypes.h"

namespace tx {
namespace {

// Builds an entry with the same scale on x and y. Padding and both spacings keep their defaults,
// and the layout test fills them in itself.
AdaptionData Entry(float ratio, float scale, Vector3 pos, Vector2 size) {
    AdaptionData d;
    d.targetRatio = ratio;
    d.targetScale = {scale, scale, 1};
    d.targetLocalPos = pos;
    d.rectSize = size;
    return d;
}

class AdaptationToolTest : public ::testing::Test {
protected:
    AdaptationToolTest() { RegisterGameTypes(); }

    // A copy of a template (a rectangle, whatever `extra` adds, the tool with `list`), as the
    // game makes its screens: the tool runs with its data when the copy is created.
    AdaptationTool* Make(int screenW, int screenH, std::vector<AdaptionData> list,
                         const std::function<void(GameObject*)>& extra = {}) {
        // The screen size comes first, because the tool reads it while the copy is being created;
        // a later change would not reach the result.
        Screen::Get().SetScreenSize(screenW, screenH);
        GameObject* original = GameObject::CreateIn("Adapted", World::Get().CreateHolderScene("templates"));
        original->AddComponent<RectTransform>()->SetSizeDelta({1, 1});
        // Calling an empty std::function throws, so the default is skipped.
        if (extra) extra(original);
        original->AddComponent<AdaptationTool>()->adaptionDataList = std::move(list);
        GameObject* copy = Instantiate(*original);
        // Gives null when no copy could be made; callers check this before they use the tool.
        return copy ? copy->GetComponent<AdaptationTool>() : nullptr;
    }

    Engine engine;
};

TEST_F(AdaptationToolTest, InterpolatesBetweenTheEnclosingRatios) {
    // On a 2.0 screen between entries for 1.78 and 2.17: t = 0.22 / 0.39.
    Screen::Get().SetScreenSize(1080, 2160);
    GameObject* go = GameObject::Create("Adapted");
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetSizeDelta({1, 1});
    auto* tool = go->AddComponent<AdaptationTool>();  // created with an empty list: nothing happens
    EXPECT_EQ(rect->SizeDelta(), (Vector2{1, 1}));
    EXPECT_EQ(go->GetTransform()->LocalScale(), (Vector3{1, 1, 1}));

    // The entries are out of order on purpose of the check: 1.5 also lies below 2.0, but 1.78 is
    // nearer and must be chosen as the lower one.
    const std::vector<AdaptionData> list = {Entry(2.17f, 0.8f, {0, 100, 0}, {900, 300}), Entry(1.5f, 1.2f, {}, {}),
                                            Entry(1.78f, 1.0f, {0, 0, 0}, {1000, 200})};
    AdaptationTool::Blend blend;
    ASSERT_TRUE(AdaptationTool::FindBlend(list, 2.0f, blend));
    EXPECT_NEAR(blend.t, 0.5641f, 1e-3);
    // The blend points into the list it was given instead of holding copies, so that list must
    // outlive it.
    EXPECT_EQ(blend.lower, &list[2]);
    EXPECT_EQ(blend.upper, &list[0]);

    // The list arrives too late. The run at creation counted as the one adaptation although the
    // list was empty, so Adapt changes nothing and the size stays (1, 1).
    tool->adaptionDataList = list;
    EXPECT_TRUE(tool->Adapted());
    tool->Adapt();  // once only
    EXPECT_EQ(rect->SizeDelta(), (Vector2{1, 1}));

    AdaptationTool* adapted = Make(1080, 2160, list);
    ASSERT_NE(adapted, nullptr);
    const float t = 0.22f / 0.39f;
    const Transform* tr = adapted->GetTransform();
    // With t about 0.564 the scale is 0.887, y is 56.4, and the size is about 943.6 × 256.4.
    EXPECT_NEAR(tr->LocalScale().x, 1.0f - 0.2f * t, 1e-4);
    EXPECT_NEAR(tr->LocalPosition().y, 100 * t, 1e-3);
    EXPECT_NEAR(adapted->GetComponent<RectTransform>()->Size().x, 1000 - 100 * t, 1e-3);
    EXPECT_NEAR(adapted->GetComponent<RectTransform>()->Size().y, 200 + 100 * t, 1e-3);
}

TEST_F(AdaptationToolTest, OutsideTheListTheNearestEntryStandsAlone) {
    const std::vector<AdaptionData> list = {Entry(1.78f, 1.0f, {}, {100, 100}), Entry(2.17f, 0.8f, {}, {200, 200}),
                                            Entry(2.17f, 0.5f, {}, {300, 300})};
    struct Case {
        int w, h;
        float scale;
    };
    // Taller than every entry: the first of the tallest; wider than every entry: the lowest.
    for (const Case c : {Case{1000, 2500, 0.8f}, Case{1080, 1440, 1.0f}, Case{1000, 2170, 0.8f}}) {
        SCOPED_TRACE(c.h);
        Screen::Get().SetScreenSize(c.w, c.h);
        AdaptationTool::Blend blend;
        ASSERT_TRUE(AdaptationTool::FindBlend(list, static_cast<float>(c.h) / static_cast<float>(c.w), blend));
        // Both ends hold the same scale and t is 0, so mixing them gives the single entry
        // unchanged.
        EXPECT_EQ(blend.t, 0);
        EXPECT_EQ(blend.lower->targetScale.x, c.scale);
        EXPECT_EQ(blend.upper->targetScale.x, c.scale);
    }
    AdaptationTool::Blend none;
    // With no entries there is nothing to point at, so the result is false and the blend must not
    // be used.
    EXPECT_FALSE(AdaptationTool::FindBlend({}, 2.0f, none));
}

TEST_F(AdaptationToolTest, LayoutGroupPaddingRoundsHalfToEvenAndTakesTheSpacingOfItsKind) {
    AdaptionData low = Entry(1.5f, 1, {}, {400, 400});
    AdaptionData high = Entry(2.5f, 1, {}, {400, 400});
    low.padding = {2, 3, 10, 0};
    high.padding = {3, 4, 20, 1};
    // Rows and columns take the single spacing, grids the two-part spacing_v2. Both are set here,
    // so reading the wrong one would show.
    low.spacing = 10;
    high.spacing = 20;
    low.spacing_v2 = {4, 8};
    high.spacing_v2 = {8, 16};
    // Rounding halves upwards would give 3 and 1 for the first and last value instead of 2 and 0.
    const RectOffset expectedPadding{2, 4, 15, 0};  // 2.5 → 2, 3.5 → 4, 15, 0.5 → 0

    // A 1000 × 2000 screen has the ratio 2.0, midway between 1.5 and 2.5, so t is 0.5 and each
    // expected value is a plain average.
    AdaptationTool* row = Make(1000, 2000, {low, high},
                               [](GameObject* go) { go->AddComponent<HorizontalLayoutGroup>(); });
    AdaptationTool* column = Make(1000, 2000, {low, high},
                                  [](GameObject* go) { go->AddComponent<VerticalLayoutGroup>(); });
    AdaptationTool* grid = Make(1000, 2000, {low, high}, [](GameObject* go) { go->AddComponent<GridLayoutGroup>(); });
    ASSERT_TRUE(row && column && grid);

    EXPECT_EQ(row->GetComponent<HorizontalLayoutGroup>()->Padding(), expectedPadding);
    EXPECT_FLOAT_EQ(row->GetComponent<HorizontalLayoutGroup>()->Spacing(), 15);
    EXPECT_EQ(column->GetComponent<VerticalLayoutGroup>()->Padding(), expectedPadding);
    EXPECT_FLOAT_EQ(column->GetComponent<VerticalLayoutGroup>()->Spacing(), 15);
    EXPECT_EQ(grid->GetComponent<GridLayoutGroup>()->Padding(), expectedPadding);
    // The two parts are averaged separately: (4 + 8) / 2 = 6 and (8 + 16) / 2 = 12.
    EXPECT_EQ(grid->GetComponent<GridLayoutGroup>()->Spacing(), (Vector2{6, 12}));
}

}  // namespace
}  // namespace tx
