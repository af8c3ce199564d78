// The line graphic: its rectangle between its points (length, angle), the pixels it covers in a
// drawn frame, the tween of its end, and a line written in content.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/content/ObjectCopier.h"
#include "platform/content/TemplateLoader.h"
#include "platform/core/Quaternion.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/LineGraphic.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/ui/UiTypes.h"

namespace tx {
namespace {

using test::kBlack;
using test::kRedPixel;

class LineGraphicTest : public test::UiStage {
protected:
    // A red line under `parent` (the canvas by default: its local origin is the screen's centre,
    // pixel (50, 100), one unit a pixel).
    LineGraphic* MakeLine(Vector2 start, Vector2 end, float thickness, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("Line", parent ? parent : canvasObject->GetTransform());
        auto* line = go->AddComponent<LineGraphic>();
        line->SetColor({1, 0, 0, 1});
        line->SetThickness(thickness);
        line->SetPoints(start, end);
        return line;
    }
    // The pixels of the frame in red.
    std::vector<std::pair<int, int>> RedPixels() const {
        std::vector<std::pair<int, int>> out;
        for (int y = 0; y < frame.Height(); ++y)
            for (int x = 0; x < frame.Width(); ++x)
                if (frame.PixelAt(x, y) == kRedPixel) out.emplace_back(x, y);
        return out;
    }
};

TEST_F(LineGraphicTest, ItsRectangleStretchesAndTurnsFromTheStartToTheEnd) {
    struct Case {
        const char* name;
        Vector2 start, end;
        float length, angle;
    };
    const Case cases[] = {
        {"to the right", {-20, 5}, {20, 5}, 40, 0},
        {"to the left", {20, 5}, {-20, 5}, 40, 180},
        {"up", {0, -30}, {0, 30}, 60, 90},
        {"down", {3, 30}, {3, -30}, 60, -90},
        {"up and to the right", {-10, -10}, {20, 20}, std::sqrt(1800.0f), 45},
        {"a 3-4-5 triangle",
         {0, 0},
         {-3, -4},
         5,
         static_cast<float>(std::atan2(-4.0, -3.0) * 180.0 / 3.14159265358979)},
        {"zero length", {7, 7}, {7, 7}, 0, 0},
    };
    LineGraphic* line = MakeLine({}, {}, 6);
    RectTransform* rect = line->GetRectTransform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line->SetPoints(c.start, c.end);
        EXPECT_NEAR(line->Length(), c.length, 1e-4);
        EXPECT_NEAR(line->AngleDegrees(), c.angle, 1e-3);
        EXPECT_NEAR(rect->Size().x, c.length, 1e-4);
        EXPECT_FLOAT_EQ(rect->Size().y, 6);
        // The rectangle's short edges end at the points.
        const auto corners = rect->GetWorldCorners();  // lower-left, upper-left, upper-right, lower-right
        const Transform* parent = canvasObject->GetTransform();
        const Vector3 left = parent->InverseTransformPoint((corners[0] + corners[1]) * 0.5f);
        const Vector3 right = parent->InverseTransformPoint((corners[2] + corners[3]) * 0.5f);
        EXPECT_NEAR(left.x, c.start.x, 1e-3);
        EXPECT_NEAR(left.y, c.start.y, 1e-3);
        EXPECT_NEAR(right.x, c.end.x, 1e-3);
        EXPECT_NEAR(right.y, c.end.y, 1e-3);
    }
    line->SetThickness(-2);
    EXPECT_FLOAT_EQ(line->Thickness(), 0);
    EXPECT_FLOAT_EQ(rect->Size().y, 0);
}

TEST_F(LineGraphicTest, ADrawnFrameShowsTheLineOnExactlyThePixelsItCovers) {
    // Axis-aligned lines whose edges fall on pixel boundaries cover exact pixels.
    struct Case {
        const char* name;
        Vector2 start, end;
        float thickness;
        int x0, y0, x1, y1;  // the pixels covered (an empty box: none)
    };
    const Case cases[] = {
        {"horizontal", {-20, 0}, {20, 0}, 4, 30, 98, 70, 102},
        {"horizontal, drawn from the right", {20, 10}, {-20, 10}, 2, 30, 109, 70, 111},
        {"vertical", {0, -30}, {0, 30}, 2, 49, 70, 51, 130},
        {"vertical, drawn downwards", {10, 30}, {10, -30}, 4, 58, 70, 62, 130},
        {"zero length", {0, 0}, {0, 0}, 10, 0, 0, 0, 0},
        {"zero thickness", {-20, 0}, {20, 0}, 0, 0, 0, 0, 0},
    };
    LineGraphic* line = MakeLine({}, {}, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line->SetThickness(c.thickness);
        line->SetPoints(c.start, c.end);
        Draw();
        if (c.x1 > c.x0)
            EXPECT_TRUE(FillsExactly(kRedPixel, c.x0, c.y0, c.x1, c.y1));
        else
            EXPECT_EQ(Count(kBlack), 100 * 200);
    }
}

TEST_F(LineGraphicTest, ATurnedLineCoversTheBandAlongIt) {
    // 45° and a steeper angle: every pixel whose centre lies inside the band from the start to
    // the end, thickness wide, is red, and no other (a pixel centre on the border may go either way).
    struct Case {
        const char* name;
        Vector2 start, end;
        float thickness;
    };
    const Case cases[] = {
        {"45 degrees", {-20, -20}, {20, 20}, 3},
        {"steep, downwards to the left", {15, 40}, {-5, -35}, 5},
        {"shallow, upwards to the left", {30, -6}, {-30, 9}, 2},
    };
    LineGraphic* line = MakeLine({}, {}, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line->SetThickness(c.thickness);
        line->SetPoints(c.start, c.end);
        Draw();
        const Vector2 along = (c.end - c.start) / line->Length();
        const Vector2 across{-along.y, along.x};
        int inside = 0, wrong = 0;
        for (int y = 0; y < frame.Height(); ++y)
            for (int x = 0; x < frame.Width(); ++x) {
                const Vector2 p = Vector2{x + 0.5f - 50, y + 0.5f - 100} - c.start;
                const float s = p.x * along.x + p.y * along.y;
                const float t = p.x * across.x + p.y * across.y;
                const bool red = frame.PixelAt(x, y) == kRedPixel;
                const float margin = 1e-3f;
                const bool surelyIn = s > margin && s < line->Length() - margin &&
                                      std::fabs(t) < c.thickness / 2 - margin;
                const bool surelyOut = s < -margin || s > line->Length() + margin ||
                                       std::fabs(t) > c.thickness / 2 + margin;
                inside += red;
                if ((surelyIn && !red) || (surelyOut && red)) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(inside, 0);
    }
}

TEST_F(LineGraphicTest, ThePointsAreInTheParentsSpaceAndTheParentsSizeDoesNotMoveThem) {
    // A parent turned a quarter to the left, its pivot at its lower-left corner, its rectangle
    // stretched over the canvas: a line to the parent's right runs up the screen.
    GameObject* holder = GameObject::Create("Holder", canvasObject->GetTransform());
    auto* parentRect = holder->AddComponent<RectTransform>();
    parentRect->SetPivot({0, 0});
    parentRect->SetAnchors({0, 0}, {1, 1});
    parentRect->SetSizeDelta({-40, -40});
    holder->GetTransform()->SetLocalPosition({0, 0, 0});
    holder->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    LineGraphic* line = MakeLine({0, 0}, {30, 0}, 2, holder->GetTransform());
    Draw();
    EXPECT_TRUE(FillsExactly(kRedPixel, 49, 100, 51, 130));

    // The parent's rectangle grows (a resized screen, a layout): the line stays on its points.
    parentRect->SetSizeDelta({0, 0});
    Draw();
    EXPECT_TRUE(FillsExactly(kRedPixel, 49, 100, 51, 130));
    EXPECT_EQ(line->Start(), (Vector2{0, 0}));
}

TEST_F(LineGraphicTest, TheTweenOfTheEndDrawsTheLineFromItsStart) {
    LineGraphic* line = MakeLine({-20, 0}, {-20, 0}, 2);
    int completed = 0;
    line->TweenEnd({20, 0}, 0.5).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    EXPECT_EQ(line->End(), (Vector2{-20, 0})) << "a tween moves from the next frame on";
    for (int frames = 0; frames < 15; ++frames) Frame();
    EXPECT_NEAR(line->End().x, 0, 1e-3);
    EXPECT_EQ(line->Start(), (Vector2{-20, 0}));
    Draw();  // frame 16: 16/30 of the way, the end at x = 1.33
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Count(kRedPixel, 30, 99, 51, 101), 42);
    EXPECT_EQ(Count(kRedPixel, 52, 0, 100, 200), 0);
    for (int frames = 0; frames < 14; ++frames) Frame();
    EXPECT_EQ(line->End(), (Vector2{20, 0}));
    EXPECT_EQ(completed, 1);
    Draw();
    EXPECT_TRUE(FillsExactly(kRedPixel, 30, 99, 70, 101));

    // A line that goes takes its tween with it.
    const Tween going = line->TweenEnd({20, 40}, 0.5);
    Frame();
    EXPECT_TRUE(going.IsActive());
    Object::Destroy(line->GetGameObject());
    Frame();
    EXPECT_FALSE(going.IsActive());
    for (int frames = 0; frames < 40; ++frames) Frame();
}

TEST_F(LineGraphicTest, ALineWrittenInContentIsPlacedAndItsCopiesKeepThePoints) {
    RegisterUiTypes();
    const std::string json = R"({
      "name": "Lines",
      "components": [{"$type": "RectTransform", "sizeDelta": [100, 200]}],
      "children": [
        {"name": "Link",
         "components": [{"$type": "RectTransform", "anchoredPosition": [33, 44]},
                        {"$type": "LineGraphic", "color": "#FF0000", "start": [0, -30], "end": [0, 30],
                         "thickness": 4}]}
      ]
    })";
    std::vector<ContentProblem> problems;
    GameObject* original = TemplateLoader::Load(json, "Assets/UI/Lines.template", &problems);
    for (const auto& p : problems) ADD_FAILURE() << p.ToString();
    ASSERT_NE(original, nullptr);
    GameObject* lines = Instantiate(*original, canvasObject->GetTransform());
    auto* link = lines->GetTransform()->Find("Link")->GetGameObject()->GetComponent<LineGraphic>();
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->RaycastTarget());
    EXPECT_FLOAT_EQ(link->Thickness(), 4);
    EXPECT_FLOAT_EQ(link->AngleDegrees(), 90);
    Draw();
    EXPECT_TRUE(FillsExactly(kRedPixel, 48, 70, 52, 130));

    LineGraphic* copy = Instantiate(*link, lines->GetTransform());
    copy->SetEnd({0, 60});
    EXPECT_EQ(copy->Start(), (Vector2{0, -30}));
    EXPECT_FLOAT_EQ(copy->Length(), 90);
    EXPECT_FLOAT_EQ(link->Length(), 60) << "the copy moved the original";
}

}  // namespace
}  // namespace tx
