/*
 * Checks a set of static helpers: null tests for engine references, id strings, moving objects a
 * screen away, bounds conversion, scroll positions and cutting text into pages. A serialisable
 * vector is checked for its conversions and text form as well. Plain tests create their own Engine
 * where they need scene objects, while one fixture provides a camera of known extent and another a
 * scroll view of known size, so that expected values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/text/Utf8.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"
#include "widgets/MyHelper.h"
#include "widgets/SerializableVector3.h"

namespace tx {
namespace {

TEST(MyHelper, IsNullOrDestroyed) {
    Engine engine;
    auto* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    EXPECT_FALSE(MyHelper::IsNullOrDestroyed(ref));
    EXPECT_TRUE(MyHelper::IsNullOrDestroyed(Ref<GameObject>()));
    EXPECT_TRUE(MyHelper::IsNullOrDestroyed(static_cast<const GameObject*>(nullptr)));
    Object::Destroy(go);
    engine.Step(0.1);
    // The Ref still refers to the object that was created, but it counts as null once the destroy
    // has been carried out.
    EXPECT_TRUE(MyHelper::IsNullOrDestroyed(ref));
    const std::string plain = "not an engine object";
    // Pointers to things the engine does not manage can only be null or not null.
    EXPECT_FALSE(MyHelper::IsNullOrDestroyed(&plain));
    EXPECT_FALSE(MyHelper::IsNullOrDestroyed(std::make_shared<int>(1)));
}

TEST(MyHelper, GuidStringsAreBase64WithoutPlusOrPadding) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = MyHelper::CreateGUIDString();
        EXPECT_LE(id.size(), 22u);  // 16 bytes are 22 Base64 digits before "==" padding
        // Each plus sign is removed, not replaced, so an id can be shorter than 22. A floor of 16
        // leaves room for six of them.
        EXPECT_GE(id.size(), 16u);
        EXPECT_EQ(id.find_first_of("+="), std::string::npos) << id;
        EXPECT_EQ(id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/"),
                  std::string::npos)
            << id;
        seen.insert(id);
    }
    // A set keeps equal strings once, so 200 entries mean that no id was repeated.
    EXPECT_EQ(seen.size(), 200u);
}

TEST(SerializableVector3, ConversionsAndText) {
    // The two-argument form leaves z at 0.
    const SerializableVector3 a(1.5f, -2.0f);
    EXPECT_EQ(a.z, 0.0f);
    const Vector3 v = SerializableVector3(Vector3{1, 2, 3});
    EXPECT_EQ(v, (Vector3{1, 2, 3}));
    // Converting to two dimensions drops z.
    const Vector2 flat = SerializableVector3(4, 5, 6);
    EXPECT_EQ(flat, (Vector2{4, 5}));
    EXPECT_EQ(SerializableVector3(1, 2.5f, -3).ToString(), "[1, 2.5, -3]");
    // 0.1f is not exactly 0.1; the text has to be the short form and not the stored binary value
    // written out.
    EXPECT_EQ(SerializableVector3(0.1f, 0, 0).ToString(), "[0.1, 0, 0]");
}

}  // namespace
}  // namespace tx

namespace tx {
namespace {

struct MyHelperScreen : ::testing::Test {
    // A member, so the engine exists before SetUp creates the camera object.
    Engine engine;
    Camera* camera = nullptr;
    void SetUp() override {
        Screen::Get().SetScreenSize(1080, 1920);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        // The orthographic size is half the visible height: 2 × 9.6 = 19.2. The width follows from
        // the screen's shape, 19.2 × 1080 / 1920 = 10.8.
        camera->SetOrthographicSize(9.6f);  // 100 pixels per unit: 10.8 × 19.2 units visible
        camera->GetTransform()->SetPosition({0, 0, -10});
    }
};

// The shift is added to the object's own position, not measured from the screen edge, and z is
// kept.
TEST_F(MyHelperScreen, SetOutOfSceneMovesOneVisibleScreenEachWay) {
    const struct {
        MyHelper::Direction dir;
        Vector3 expected;
    } cases[] = {
        {MyHelper::Direction::Up, {1, 2 + 19.2f, 3}},
        {MyHelper::Direction::Down, {1, 2 - 19.2f, 3}},
        {MyHelper::Direction::Left, {1 - 10.8f, 2, 3}},
        {MyHelper::Direction::Right, {1 + 10.8f, 2, 3}},
    };
    for (const auto& c : cases) {
        Transform* t = GameObject::Create("Moved")->GetTransform();
        t->SetPosition({1, 2, 3});
        MyHelper::SetOutOfScene(t, c.dir);
        EXPECT_NEAR(t->Position().x, c.expected.x, 1e-4);
        EXPECT_NEAR(t->Position().y, c.expected.y, 1e-4);
        EXPECT_NEAR(t->Position().z, c.expected.z, 1e-4);
    }
    MyHelper::SetOutOfScene(nullptr, MyHelper::Direction::Up);  // nothing to move, no crash
}

TEST_F(MyHelperScreen, MoveOutOfSceneTweensAwayOrBackFromOneScreenAway) {
    Transform* away = GameObject::Create("Away")->GetTransform();
    Transform* back = GameObject::Create("Back")->GetTransform();
    away->SetPosition({1, 1, 0});
    back->SetPosition({1, 1, 0});
    // The last argument picks the direction of travel. With false the object leaves for a point
    // one screen away; with true it is put there first and returns to where it stood.
    MyHelper::MoveOutOfScene(away, MyHelper::Direction::Left, 0.5, Ease::Linear, false);
    MyHelper::MoveOutOfScene(back, MyHelper::Direction::Down, 0.5, Ease::Linear, true);
    engine.Step(0.25);
    EXPECT_NEAR(away->Position().x, 1 - 10.8f / 2, 1e-3);  // half way after 0.25 s of 0.5 s
    // Coming back from 1 − 19.2 = −18.2 to 1, it is at −8.6 half way.
    EXPECT_NEAR(back->Position().y, 1 - 19.2f / 2, 1e-3);
    // Runs to 1 s in total, twice the tween's length, to see that both stay at their end points.
    for (int i = 0; i < 3; ++i) engine.Step(0.25);
    EXPECT_NEAR(away->Position().x, 1 - 10.8f, 1e-3);
    EXPECT_NEAR(back->Position().y, 1, 1e-3);
    EXPECT_FALSE(MyHelper::MoveOutOfScene(nullptr, MyHelper::Direction::Up, 1, Ease::Linear, false).IsActive());
}

TEST(MyHelper, TransformBoundsToEnclosesTheRectangleInTheTargetsSpace) {
    Engine engine;
    GameObject* targetGo = GameObject::Create("Target");
    targetGo->GetTransform()->SetPosition({100, 0, 0});
    targetGo->GetTransform()->SetLocalScale({2, 2, 1});
    GameObject* sourceGo = GameObject::Create("Source");
    auto* source = sourceGo->AddComponent<RectTransform>();
    source->SetSizeDelta({40, 20});
    sourceGo->GetTransform()->SetPosition({100, 50, 0});
    sourceGo->GetTransform()->SetLocalEulerAngles({0, 0, 90});  // turned: 20 wide, 40 high

    // In the world the turned rectangle spans x 90 to 110 and y 30 to 70. Taking off the target's
    // position (100, 0) and dividing by its scale of 2 gives x −5 to 5 and y 15 to 35.
    const Bounds3 box = MyHelper::TransformBoundsTo(source, targetGo->GetTransform());
    EXPECT_NEAR(box.min.x, -5, 1e-3);
    EXPECT_NEAR(box.max.x, 5, 1e-3);
    EXPECT_NEAR(box.min.y, 15, 1e-3);
    EXPECT_NEAR(box.max.y, 35, 1e-3);
    EXPECT_EQ(MyHelper::TransformBoundsTo(nullptr, targetGo->GetTransform()), Bounds3{});
}

}  // namespace
}  // namespace tx

namespace tx {
namespace {

// A 100 × 100 viewport with content 300 wide and 500 high (lower-left anchored at the
// viewport's lower-left corner when scrolled to 0, 0).
class MyHelperScroll : public test::UiStage {
protected:
    // The content is larger than the viewport by 200 across and 400 up. These two hidden lengths
    // are the divisors behind the expected scroll values in the tests.
    MyHelperScroll() {
        GameObject* view = GameObject::Create("View", canvasObject->GetTransform());
        auto* viewRect = view->AddComponent<RectTransform>();
        viewRect->SetSizeDelta({100, 100});
        scroll = view->AddComponent<ScrollRect>();
        GameObject* contentGo = GameObject::Create("Content", view->GetTransform());
        content = contentGo->AddComponent<RectTransform>();
        content->SetAnchors({0, 0}, {0, 0});
        content->SetPivot({0, 0});
        content->SetSizeDelta({300, 500});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        GameObject* itemGo = GameObject::Create("Item", contentGo->GetTransform());
        item = itemGo->AddComponent<RectTransform>();
        item->SetAnchors({0, 0}, {0, 0});
        item->SetSizeDelta({20, 20});
        Frame();
    }
    // The item is anchored to the content's lower-left corner and keeps its default pivot, so the
    // argument is the position of its centre within the content.
    void PutItemAt(Vector2 centreInContent) { item->SetAnchoredPosition(centreInContent); }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    RectTransform* item = nullptr;
};

TEST_F(MyHelperScroll, NormalizesDistancesByWhatTheViewportHides) {
    // Distance divided by hidden length: 100 / 200 across and −100 / 400 up, so the sign is kept.
    // An axis with nothing hidden gives 0 and avoids a division by zero.
    EXPECT_FLOAT_EQ(MyHelper::NormalizeScrollDistance(scroll, 0, 100), 0.5f);     // 200 hidden across
    EXPECT_FLOAT_EQ(MyHelper::NormalizeScrollDistance(scroll, 1, -100), -0.25f);  // 400 hidden up
    EXPECT_FLOAT_EQ(MyHelper::NormalizeScrollDistance(scroll, 2, 5), 0.0f);       // flat: nothing to scroll
    // Caught by hand because the message is checked along with the exception type.
    try {
        MyHelper::NormalizeScrollDistance(scroll, 3, 1);
        FAIL() << "axis 3 accepted";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Invalid Vector3 index!");
    }
    scroll->SetContent(nullptr);  // no content: an empty box, so the whole viewport "hides" −100
    // 50 / (0 − 100) = −0.5: a negative hidden length is used as it is, and only zero is special.
    EXPECT_FLOAT_EQ(MyHelper::NormalizeScrollDistance(scroll, 0, 50), -0.5f);
}

TEST_F(MyHelperScroll, NormalizedPositionThatCentresATargetStaysInRange) {
    PutItemAt({150, 250});  // the content's middle
    // Bringing x = 150 to the viewport's middle at 50 takes a scroll of 100 out of 200; upwards it
    // is 200 out of 400.
    EXPECT_NEAR(MyHelper::GetNormalizedPosition(scroll, item, 0), 0.5f, 1e-4);
    EXPECT_NEAR(MyHelper::GetNormalizedPosition(scroll, item, 1), 0.5f, 1e-4);
    PutItemAt({290, 490});  // near the far corner: beyond what scrolling can centre
    // Unclamped these would be 240 / 200 = 1.2 and 440 / 400 = 1.1.
    EXPECT_FLOAT_EQ(MyHelper::GetNormalizedPosition(scroll, item, 0), 1.0f);
    EXPECT_FLOAT_EQ(MyHelper::GetNormalizedPosition(scroll, item, 1), 1.0f);
    PutItemAt({-500, -500});
    EXPECT_FLOAT_EQ(MyHelper::GetNormalizedPosition(scroll, item, 0), 0.0f);
    // From a scrolled position the answer is the same (it is relative to where the content is).
    PutItemAt({150, 250});
    // Fully scrolled, the content sits 200 to the left and the item at −50, which is 100 short of
    // the middle: 1 − 100 / 200 is again 0.5.
    scroll->SetNormalizedPosition({1, 1});
    Frame();
    EXPECT_NEAR(MyHelper::GetNormalizedPosition(scroll, item, 0), 0.5f, 1e-4);
    content->SetSizeDelta({100, 100});  // nothing to scroll: never NaN
    Frame();
    const float p = MyHelper::GetNormalizedPosition(scroll, item, 0);
    EXPECT_GE(p, 0.0f);
    EXPECT_LE(p, 1.0f);
}

TEST_F(MyHelperScroll, CutTextMakesPagesThatEachFitAndJoinBackIntoTheText) {
    GameObject* go = GameObject::Create("Page", canvasObject->GetTransform());
    // A small box, so that the story needs more than two pages.
    go->AddComponent<RectTransform>()->SetSizeDelta({45, 55});
    auto* label = go->AddComponent<Text>();
    label->SetFontSize(20);
    const std::string story = "从前有座山，山里有座庙。庙里有个老和尚在讲故事。";
    const std::vector<std::string> pages = MyHelper::CutText(label, story);
    ASSERT_GT(pages.size(), 2u);
    std::string joined;
    for (const std::string& page : pages) {
        joined += page;
        // A page fits when every character is visible. The length is counted in characters,
        // because each of these takes three bytes in UTF-8.
        EXPECT_EQ(label->VisibleCharacterCount(page), static_cast<int>(Utf8::Length(page))) << page;
    }
    // Nothing may be lost, doubled or trimmed where one page ends and the next begins.
    EXPECT_EQ(joined, story);
    // An empty text gives no pages at all, not one empty page, and a missing label gives the same.
    EXPECT_TRUE(MyHelper::CutText(label, "").empty());
    EXPECT_TRUE(MyHelper::CutText(nullptr, story).empty());

    auto* rich = GameObject::Create("Rich", canvasObject->GetTransform())->AddComponent<RichText>();
    rich->GetRectTransform()->SetSizeDelta({200, 60});
    rich->SetFontSize(20);
    // For rich text the pages hold the characters without their tags, so here the pages do not
    // join back into the input.
    EXPECT_EQ(MyHelper::CutText(rich, "<color=red>红</color>字"), std::vector<std::string>{"红字"});
}

}  // namespace
}  // namespace tx
