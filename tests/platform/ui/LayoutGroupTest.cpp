/*
 * Checks where layout groups and the content size fitter put and size their children. Each test
 * builds a small tree of rectangles without a canvas, lets a layout pass run, and compares the
 * children's boxes with numbers worked out by hand. The pass comes either from a forced rebuild,
 * which acts at once, or from an engine step, which also shows that changes are noticed without a
 * call to the rebuilder. Boxes are measured from the parent's upper-left corner, so the expected
 * values don't depend on pivots.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace tx {
namespace {

// A child's rectangle measured from its parent's upper-left corner, y downwards.
struct Box {
    float x, y, w, h;
};

// Rectangles are relative to their own pivot with y upwards, so the child's local position joins
// the two. For a 400 × 100 parent with a centred pivot, p is (-200, -50); a 50 × 20 child with
// pivot (0.2, 0.7) at local (-185, 39) has r at (-10, -14), which gives left -185 - 10 + 200 = 5
// and top 50 - (39 - 14 + 20) = 5. The parent must exist and have a RectTransform, and rotation
// and scale are not taken into account.
Box BoxOf(const RectTransform& child) {
    const RectTransform* parent = child.GetTransform()->Parent()->GetComponent<RectTransform>();
    const Rect p = parent->GetRect();
    const Rect r = child.GetRect();
    const Vector3 local = child.GetTransform()->LocalPosition();
    const float left = local.x + r.x - p.x;
    const float top = (p.y + p.height) - (local.y + r.y + r.height);
    return {left, top, r.width, r.height};
}

// The trace adds the child's name to a failure, since all four checks report from the same lines
// for every child.
void ExpectBox(const RectTransform& child, Box expected) {
    SCOPED_TRACE(child.GetGameObject()->Name());
    const Box b = BoxOf(child);
    EXPECT_NEAR(b.x, expected.x, 1e-3);
    EXPECT_NEAR(b.y, expected.y, 1e-3);
    EXPECT_NEAR(b.w, expected.w, 1e-3);
    EXPECT_NEAR(b.h, expected.h, 1e-3);
}

// A null parent makes a root object. The anchors are left as they come, and the tests count on the
// size delta then being the actual size.
RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    return rect;
}

// The engine belongs to the fixture, so each test starts with a new one and it is there before any
// object is created.
class LayoutTest : public ::testing::Test {
protected:
    Engine engine;
};

// Stands in for a component, such as a text, that reports a preferred size to the group.
class SizeSource : public Component, public LayoutSizeSource {
public:
    // A negative value means no opinion, and the group then falls back to the child's own size.
    float width = -1, height = -1;
    float PreferredWidth() const override { return width; }
    float PreferredHeight() const override { return height; }
};

TEST_F(LayoutTest, HorizontalSpacingPaddingAlignmentAndChildSizeControl) {
    struct Case {
        const char* name;
        ChildAlignment alignment;
        // Expand shares the spare room equally among the slots, and control decides whether a
        // child is resized to fill its slot. Here 400 - 10 padding - 10 spacing - 150 of children
        // leaves 230, so each slot gains 115: 165 for A and 215 for B. Without control A stays 50
        // wide and sits at 5 + (165 - 50) / 2 = 62.5.
        bool controlWidth, controlHeight, expandWidth, expandHeight;
        // Without expansion the children move as one block along the row, but each is aligned by
        // itself across it. For middle centre the block is 50 + 10 + 100 = 160 wide and starts at
        // 5 + (390 - 160) / 2 = 120, while A's top is 5 + (90 - 20) / 2 = 40 and B's is 30.
        Box a, b;
    };
    // Parent 400 × 100, padding 5 all round, spacing 10; A is 50 × 20, B 100 × 40 (pivot off
    // centre to show the pivot is respected).
    const Case cases[] = {
        {"upper left, sizes left alone",
         ChildAlignment::UpperLeft,
         false,
         false,
         false,
         false,
         {5, 5, 50, 20},
         {65, 5, 100, 40}},
        {"middle centre",
         ChildAlignment::MiddleCenter,
         false,
         false,
         false,
         false,
         {120, 40, 50, 20},
         {180, 30, 100, 40}},
        {"lower right", ChildAlignment::LowerRight, false, false, false, false, {235, 75, 50, 20}, {295, 55, 100, 40}},
        {"width controlled and expanded",
         ChildAlignment::UpperLeft,
         true,
         true,
         true,
         false,
         {5, 5, 165, 20},
         {180, 5, 215, 40}},
        {"both controlled and expanded",
         ChildAlignment::UpperLeft,
         true,
         true,
         true,
         true,
         {5, 5, 165, 90},
         {180, 5, 215, 90}},
        {"expanded but not controlled: slots grow, children centre in them",
         ChildAlignment::MiddleCenter,
         false,
         false,
         true,
         false,
         {62.5f, 40, 50, 20},
         {237.5f, 30, 100, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* parent = MakeRect("Row", nullptr, {400, 100});
        auto* group = parent->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        group->SetPadding({5, 5, 5, 5});
        group->SetSpacing(10);
        group->SetChildAlignment(c.alignment);
        group->SetChildControlWidth(c.controlWidth);
        group->SetChildControlHeight(c.controlHeight);
        group->SetChildForceExpandWidth(c.expandWidth);
        group->SetChildForceExpandHeight(c.expandHeight);
        RectTransform* a = MakeRect("A", parent->GetTransform(), {50, 20}, {0.2f, 0.7f});
        RectTransform* b = MakeRect("B", parent->GetTransform(), {100, 40});
        LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
        ExpectBox(*a, c.a);
        ExpectBox(*b, c.b);
        // A second rebuild must not feed the group's own results back as the children's sizes.
        LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
        ExpectBox(*a, c.a);
        ExpectBox(*b, c.b);
        Object::Destroy(parent->GetGameObject());
        // Gives the destroyed row a frame to go before the next case builds its own.
        engine.Step(1.0 / 60);
    }
}

TEST_F(LayoutTest, ControlledChildrenKeepTheirOwnSizeAsPreferenceWhenTheParentShrinks) {
    RectTransform* parent = MakeRect("Row", nullptr, {400, 100});
    auto* group = parent->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    // The other switches stay at their defaults, which control both sizes and expand the width.
    // The 250 left of 400 is split in two, giving 50 + 125 and 100 + 125.
    group->SetChildForceExpandHeight(false);
    RectTransform* a = MakeRect("A", parent->GetTransform(), {50, 20});
    RectTransform* b = MakeRect("B", parent->GetTransform(), {100, 40});
    engine.Step(1.0 / 60);
    ExpectBox(*a, {0, 0, 175, 20});
    ExpectBox(*b, {175, 0, 225, 40});

    // The 150 preferred (not the 400 they were stretched to) share the narrower row.
    parent->SetSizeDelta({300, 100});
    engine.Step(1.0 / 60);
    // 300 - 150 leaves 150, so each child gets 75 on top of its own width. Had the stretched 175
    // and 225 been taken as preferences, the result would differ.
    ExpectBox(*a, {0, 0, 125, 20});
    ExpectBox(*b, {125, 0, 175, 40});

    // Resized by code, a child's new size is its own from then on.
    b->SetSizeDelta({20, 40});
    engine.Step(1.0 / 60);
    // B now prefers 20 and A still 50, although the group last made A 125 wide. The spare 230 adds
    // 115 to each.
    ExpectBox(*a, {0, 0, 165, 20});
    ExpectBox(*b, {165, 0, 135, 40});
}

TEST_F(LayoutTest, VerticalSkipsInactiveAndIgnoredChildrenAndCanReverse) {
    RectTransform* parent = MakeRect("Column", nullptr, {100, 400});
    auto* group = parent->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetSpacing(10);
    RectTransform* a = MakeRect("A", parent->GetTransform(), {50, 20});
    RectTransform* hidden = MakeRect("Hidden", parent->GetTransform(), {50, 300});
    hidden->GetGameObject()->SetActive(false);
    RectTransform* ignored = MakeRect("Ignored", parent->GetTransform(), {50, 300});
    // An arbitrary position that no layout here would produce, so the check below can tell that
    // the group left this child alone.
    ignored->SetAnchoredPosition({7, 9});
    ignored->GetGameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    RectTransform* b = MakeRect("B", parent->GetTransform(), {60, 40});

    LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
    ExpectBox(*a, {0, 0, 50, 20});
    // 20 + 10 = 30: the children that are skipped take up neither height nor spacing.
    ExpectBox(*b, {0, 30, 60, 40});
    EXPECT_EQ(ignored->AnchoredPosition(), (Vector2{7, 9}));

    group->SetReverseArrangement(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
    ExpectBox(*b, {0, 0, 60, 40});
    ExpectBox(*a, {0, 50, 50, 20});

    // Switching the hidden child on makes room for it in the next frame's layout pass.
    hidden->GetGameObject()->SetActive(true);
    engine.Step(1.0 / 60);
    ExpectBox(*b, {0, 0, 60, 40});
    ExpectBox(*hidden, {0, 50, 50, 300});
    // Reversed, the order is B, Hidden, A, so A starts at 40 + 10 + 300 + 10 = 360.
    ExpectBox(*a, {0, 360, 50, 20});
}

TEST_F(LayoutTest, ChildSizesComeFromLayoutElementThenSizeSourceThenOwnSize) {
    RectTransform* parent = MakeRect("Row", nullptr, {400, 100});
    auto* group = parent->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(10);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    RectTransform* fixed = MakeRect("Fixed", parent->GetTransform(), {50, 20});
    auto* element = fixed->GetGameObject()->AddComponent<LayoutElement>();
    element->SetPreferredWidth(80);
    auto* labelSource = fixed->GetGameObject()->AddComponent<SizeSource>();
    labelSource->width = 999;  // the element's explicit width wins
    labelSource->height = 30;  // the element says nothing about height: the source is asked
    RectTransform* label = MakeRect("Label", parent->GetTransform(), {10, 10});
    // Only the width is reported, so the height of 10 comes from the rectangle itself.
    label->GetGameObject()->AddComponent<SizeSource>()->width = 60;
    RectTransform* stretchy = MakeRect("Stretchy", parent->GetTransform(), {50, 20});
    // It has no preferred width set, so its own 50 counts as the preference and the flexible share
    // comes on top.
    stretchy->GetGameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(1);

    LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
    ExpectBox(*fixed, {0, 0, 80, 30});
    ExpectBox(*label, {90, 0, 60, 10});
    // Preferred total 80 + 60 + 50 + 2 × 10 = 210; the 190 left over goes to the only flexible child.
    ExpectBox(*stretchy, {160, 0, 240, 20});

    // Too little room: every child lands between its minimum and its preferred size.
    parent->SetSizeDelta({100, 100});
    element->SetMinWidth(20);
    // This element sets a minimum only, so the preferred width of 60 still comes from the size
    // source next to it.
    label->GetGameObject()->AddComponent<LayoutElement>()->SetMinWidth(20);
    Object::Destroy(stretchy->GetGameObject());
    group->SetSpacing(0);
    engine.Step(1.0 / 60);
    // min 40, preferred 140: (100 − 40) / 100 = 0.6 of the way.
    ExpectBox(*fixed, {0, 0, 56, 30});
    // Fixed gets 20 + 0.6 × (80 - 20) = 56 and Label 20 + 0.6 × (60 - 20) = 44, which together
    // fill the 100 exactly.
    ExpectBox(*label, {56, 0, 44, 10});
}

TEST_F(LayoutTest, NestedGroupsReportTheirSizeToTheirParent) {
    RectTransform* list = MakeRect("List", nullptr, {300, 500});
    auto* column = list->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetChildForceExpandHeight(false);
    column->SetSpacing(4);
    // The size given here must not matter: the row's own group reports 60 + 3 + 3 = 66 as its
    // height, and the list asks for that instead.
    RectTransform* row = MakeRect("Row", list->GetTransform(), {10, 10});
    auto* line = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    // Padding is given as left, right, top, bottom.
    line->SetPadding({0, 0, 3, 3});
    line->SetChildForceExpandHeight(false);
    RectTransform* icon = MakeRect("Icon", row->GetTransform(), {40, 40});
    RectTransform* text = MakeRect("Text", row->GetTransform(), {100, 60});
    RectTransform* footer = MakeRect("Footer", list->GetTransform(), {300, 20});

    engine.Step(1.0 / 60);
    ExpectBox(*row, {0, 0, 300, 66});  // tallest child + padding; full width (force expand across)
    // 66 for the row and 4 of spacing. The list does not expand heights, so the rest of its 500
    // stays empty below.
    ExpectBox(*footer, {0, 70, 300, 20});
    ExpectBox(*icon, {0, 3, 120, 40});  // the 160 spare are shared out by force expand
    ExpectBox(*text, {120, 3, 180, 60});
}

TEST_F(LayoutTest, GridFillsRowsFromEachStartCorner) {
    struct Case {
        GridStartCorner corner;
        GridStartAxis axis;
        GridConstraint constraint;
        // The number of columns or of rows, depending on the constraint.
        int count;
        // column and row of each of the five children
        std::vector<std::pair<int, int>> cells;
    };
    // Five cells in three columns make two rows. Starting from a lower corner fills row 1 first,
    // so the incomplete row ends up on top. The vertical case goes down each column of two before
    // moving right.
    const Case cases[] = {
        {GridStartCorner::UpperLeft,
         GridStartAxis::Horizontal,
         GridConstraint::FixedColumnCount,
         3,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {GridStartCorner::UpperRight,
         GridStartAxis::Horizontal,
         GridConstraint::FixedColumnCount,
         3,
         {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
        {GridStartCorner::LowerLeft,
         GridStartAxis::Horizontal,
         GridConstraint::FixedColumnCount,
         3,
         {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}}},
        {GridStartCorner::LowerRight,
         GridStartAxis::Horizontal,
         GridConstraint::FixedColumnCount,
         3,
         {{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}}},
        {GridStartCorner::UpperLeft,
         GridStartAxis::Vertical,
         GridConstraint::FixedRowCount,
         2,
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
    };
    for (const Case& c : cases) {
        // Corner and axis are packed into one number, the corner in the tens, to tell the cases
        // apart in a failure.
        SCOPED_TRACE(static_cast<int>(c.corner) * 10 + static_cast<int>(c.axis));
        RectTransform* parent = MakeRect("Grid", nullptr, {400, 200});
        auto* grid = parent->GetGameObject()->AddComponent<GridLayoutGroup>();
        grid->SetPadding({10, 0, 20, 0});
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 5});
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        grid->SetConstraint(c.constraint);
        grid->SetConstraintCount(c.count);
        std::vector<RectTransform*> cells;
        for (int i = 0; i < 5; ++i)
            cells.push_back(MakeRect("Cell" + std::to_string(i), parent->GetTransform(), {30, 30}));
        engine.Step(1.0 / 60);
        for (int i = 0; i < 5; ++i) {
            const auto [col, row] = c.cells[static_cast<std::size_t>(i)];
            // Steps are cell plus spacing, 100 + 10 and 50 + 5, after padding of 10 and 20; column
            // 2, row 1 is at (230, 75). This holds for right-hand corners too: the start corner
            // changes the order within the block of cells, while the block stays at the upper left
            // and the spare width remains on its right.
            const float x = 10 + 110.0f * static_cast<float>(col);
            const float y = 20 + 55.0f * static_cast<float>(row);
            // The children were made 30 × 30, but a grid sets every cell to its cell size.
            ExpectBox(*cells[static_cast<std::size_t>(i)], {x, y, 100, 50});
        }
        Object::Destroy(parent->GetGameObject());
        engine.Step(1.0 / 60);
    }
}

TEST_F(LayoutTest, ContentSizeFitterGrowsAListWithItsRows) {
    // A list hanging from its top edge, as in a scroll view.
    RectTransform* content = MakeRect("Content", nullptr, {300, 0}, {0.5f, 1});
    auto* column = content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetPadding({0, 0, 10, 10});
    column->SetSpacing(5);
    column->SetChildForceExpandHeight(false);
    content->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) MakeRect("Row" + std::to_string(i), content->GetTransform(), {300, 40});
    // Corner 1 is the upper left. It is taken while the height is still 0, so that growing can be
    // compared with it.
    const float top = content->GetWorldCorners()[1].y;

    engine.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(content->Size().y, 20 + 3 * 40 + 2 * 5);
    // Rows added by code are noticed without anyone marking the layout.
    RectTransform* added = MakeRect("Row3", content->GetTransform(), {300, 40});
    engine.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(content->Size().y, 20 + 4 * 40 + 3 * 5);
    EXPECT_FLOAT_EQ(content->GetWorldCorners()[1].y, top);  // grows downwards from the pivot
    // Each row takes 40 + 5, so the fourth starts 3 × 45 below the top padding.
    ExpectBox(*added, {0, 10 + 3 * 45, 300, 40});

    // Minimum fit: the rows' minimum heights (none set) leave just the padding.
    content->GetComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::MinSize);
    engine.Step(1.0 / 60);
    // The rows count as 0 high, but the three gaps between the four of them still count: 20 + 15 =
    // 35.
    EXPECT_FLOAT_EQ(content->Size().y, 20 + 3 * 5);
}

TEST_F(LayoutTest, ChangingSpacingOrAChildRelaysOutInTheNextLayoutPass) {
    RectTransform* parent = MakeRect("Row", nullptr, {400, 100});
    auto* group = parent->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    // Only the width is left to the children. Heights keep the default control and expansion,
    // which is why boxes made 20 high are expected to be 100.
    group->SetChildControlWidth(false);
    group->SetChildForceExpandWidth(false);
    RectTransform* a = MakeRect("A", parent->GetTransform(), {50, 20});
    RectTransform* b = MakeRect("B", parent->GetTransform(), {50, 20});
    engine.Step(1.0 / 60);
    ExpectBox(*b, {50, 0, 50, 100});

    group->SetSpacing(25);
    ExpectBox(*b, {50, 0, 50, 100});  // marked, not yet laid out
    EXPECT_TRUE(LayoutRebuilder::Get().HasPendingRebuilds());
    engine.Step(1.0 / 60);
    ExpectBox(*b, {75, 0, 50, 100});

    a->SetSizeDelta({80, 100});  // resized by code: the group notices
    engine.Step(1.0 / 60);
    // A's new 80 plus the spacing of 25.
    ExpectBox(*b, {105, 0, 50, 100});

    group->SetPadding({10, 0, 0, 0});
    engine.Step(1.0 / 60);
    ExpectBox(*a, {10, 0, 80, 100});
    // 10 + 80 + 25: the left padding shifts the whole row, and the earlier changes to spacing and
    // width still hold.
    ExpectBox(*b, {115, 0, 50, 100});
}

}  // namespace
}  // namespace tx
