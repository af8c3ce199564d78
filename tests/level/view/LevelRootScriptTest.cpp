/*
 * Checks the level's scene root: how it builds and fits the picture, opens and closes close-ups,
 * finds the question text, and plays the answer effects. Each test makes a root by hand and calls
 * it directly or through LevelView::Picture(), then steps frames and watches objects and
 * callbacks. The current level and the root's instance are shared state, so the fixture clears the
 * level at the end and tests that loop destroy one root before making the next. Timings assume
 * sixty frames a second.
 */
#include "level/view/LevelRootScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/LevelInfo.h"
#include "level/LevelView.h"
#include "level/view/FindItemEffectSubCell.h"
#include "level/view/LevelDraggingAndScalingController.h"
#include "level/view/LevelViewFixture.h"
#include "level/view/LevelViewSprites.h"
#include "level/view/LevelViewTypes.h"
#include "level/view/WrongEffectSubCell.h"
#include "platform/input/InputQueue.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/rx/Tasks.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "scenes/AssetsHandler.h"
#include "scenes/SceneTestSupport.h"

namespace tx {
namespace {

class LevelRootTest : public test::LevelViewFixture {
protected:
    LevelRootTest() {
        RegisterRenderTypes();
        RegisterPhysicsTypes();
        RegisterUiTypes();
        RegisterLevelViewTypes();
        level = std::make_unique<LevelInfo>();
        level->ID = "L7";
        // Two correct texts and one error text exist, so "P3" and "E2" are the first names past
        // the end of each list.
        level->CorrectPointText.resize(2);
        level->ErrorPointText.resize(1);
        LevelManager::SetCurrentLevel(level.get());
    }
    // Runs before `level` is destroyed, so the manager is not left with a pointer to a dead level.
    ~LevelRootTest() override { LevelManager::SetCurrentLevel(nullptr); }

    // The scene root with its close-up panel (off), a 6 × 8 viewport and, unless `withPicture`
    // is false, a 10 × 10 picture set as `main`.
    LevelRootScript* MakeRoot(bool withPicture = true) {
        GameObject* go = GameObject::Create("LevelRoot");
        GameObject* viewportGo = Viewport({6, 8}, go->GetTransform());
        GameObject* panel = GameObject::Create("FeatureRoot", go->GetTransform());
        GameObject* image = Picture("FeatureSr", {1, 1}, panel->GetTransform());
        GameObject* text = GameObject::Create("FeatureText", panel->GetTransform());
        panel->SetActive(false);
        // The component is added first and its references are set afterwards, so whatever runs
        // during AddComponent sees them unset.
        auto* r = go->AddComponent<LevelRootScript>();
        r->root = viewportGo->GetTransform();
        r->FeatureRoot = panel;
        r->FeatureSr = image->GetComponent<SpriteRenderer>();
        r->FeatureText = text->AddComponent<Text>();
        if (withPicture) {
            GameObject* picture = Picture("Main", {10, 10}, go->GetTransform());
            r->main = picture;
        }
        return r;
    }

    std::unique_ptr<LevelInfo> level;
};

TEST_F(LevelRootTest, CreationTakesTheLevelAddsTheControllerAndPlaysThePicture) {
    LevelRootScript* r = MakeRoot();
    EXPECT_EQ(LevelRootScript::Instance(), r);
    EXPECT_EQ(r->currentLevel.Get(), level.get());
    EXPECT_NE(r->dsControl.Get(), nullptr);
    EXPECT_EQ(r->GetGameObject()->GetComponent<LevelDraggingAndScalingController>(), r->dsControl.Get());
    // The cast compares the address of the interface part, which need not equal the address of the
    // component as a whole.
    EXPECT_EQ(&LevelView::Picture(), static_cast<LevelPictureView*>(r));
    Object::Destroy(r->GetGameObject());
    Frames(1);
    EXPECT_EQ(LevelRootScript::Instance(), nullptr);
    EXPECT_FALSE(Seat<LevelPictureView>::Taken());
    // With the seat empty, Picture() can still be called: it answers with a view that has no
    // viewport.
    EXPECT_EQ(LevelView::Picture().Viewport(), nullptr);
}

TEST_F(LevelRootTest, TheCloseUpTextIsWrappedEverySixteenCharacters) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::string a16 = "abcdefghijklmnop";
    // Eighteen characters stay on one line although the width is sixteen, while nineteen break
    // into 16 + 3. The Chinese case also has nineteen characters but 57 bytes in UTF-8, so a count
    // of bytes would break it in the wrong place.
    const Case cases[] = {
        {std::string(18, 'x'), std::string(18, 'x')},
        {std::string(19, 'x'), std::string(16, 'x') + "\n" + "xxx"},
        {a16 + a16 + "12345678", a16 + "\n" + a16 + "\n" + "12345678"},  // 40 characters: three lines
        {"一二三四五六七八九十一二三四五六七八九",
         "一二三四五六七八九十一二三四五六\n七八九"},  // characters, not bytes
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelViewSprites::Wrap(c.text), c.expected) << c.text;
}

TEST_F(LevelRootTest, ABrokenCloseUpIsLoggedAndSkippedAndPlayGoesOn) {
    struct Case {
        const char* point;
        bool complex;
        bool withImage;
        const char* what;  // a piece of the error
    };
    // Each row breaks one thing: a number past the end of its list, a malformed point name, a
    // missing image, or a complex level given a null feature area.
    const Case cases[] = {
        {"P3", false, true, "no correct text entry 3"},
        {"E2", false, true, "no error text entry 2"},
        {"P1x", false, true, "not the letter and the number"},
        {"P1", false, false, "no close-up image \"F-P1\""},
        {"P1", true, true, "no feature area"},
    };
    for (const Case& c : cases) {
        // Errors from the previous round would otherwise satisfy this round's check.
        errors.clear();
        level->isComplexLevel = c.complex;
        LevelRootScript* r = MakeRoot();
        // The close-up image is looked up under the picture by the name "F-" plus the point, so P3
        // needs "F-P3". Leaving it out produces the missing image case.
        if (c.withImage) Picture(std::string("F-") + c.point, {2, 2}, r->main->GetTransform());
        int finished = 0;
        r->ShowFeature(c.point, nullptr, [&] { ++finished; });
        EXPECT_EQ(finished, 0) << c.point << ": handed back on the next frame, not inside the call";
        Frames(1);
        EXPECT_EQ(finished, 1) << c.point;
        EXPECT_FALSE(r->FeatureRoot->ActiveSelf()) << c.point;
        EXPECT_FALSE(r->FeatureOpen()) << c.point;
        EXPECT_TRUE(ErrorMentions({"L7", std::string("\"") + c.point + "\"", c.what})) << c.point;
        // The root is a single shared instance, so this one has to be gone before the next round
        // makes another.
        Object::Destroy(r->GetGameObject());
        Frames(1);
    }
}

TEST_F(LevelRootTest, ACloseUpClosesOnTheFirstReleaseAfterOneSecond) {
    LevelRootScript* r = MakeRoot();
    GameObject* image = Picture("F-P2", {2, 2}, r->main->GetTransform());
    // Two by two pixels at four bytes each make the 16 bytes.
    Sprite sprite("closeup", 2, 2, std::vector<std::uint8_t>(16, 255));
    image->GetComponent<SpriteRenderer>()->SetSprite(&sprite);
    int finished = 0;
    r->ShowFeature("P2", nullptr, [&] { ++finished; });
    EXPECT_TRUE(r->FeatureRoot->ActiveSelf());
    EXPECT_EQ(r->FeatureSr->GetSprite(), &sprite);
    Frames(30);
    Release();  // at 0.5 s: too early
    EXPECT_TRUE(r->FeatureRoot->ActiveSelf());
    // Seventy frames have now passed, more than a second. The panel is still open, which shows
    // that the early release was dropped and not remembered until the time was up.
    Frames(40);
    EXPECT_TRUE(r->FeatureRoot->ActiveSelf());  // past 1 s, but nobody let go yet
    EXPECT_EQ(finished, 0);
    Release();
    EXPECT_FALSE(r->FeatureRoot->ActiveSelf());
    EXPECT_EQ(finished, 1);
    // A release after closing must not call back a second time.
    Release();
    EXPECT_EQ(finished, 1);
}

TEST_F(LevelRootTest, AComplexCloseUpShowsTheAreaCentredWithItsOwnText) {
    level->isComplexLevel = true;
    LevelRootScript* r = MakeRoot();
    Transform* pic = r->main->GetTransform();
    // The close-up's text comes from the object's name: the part after the dash, up to the space.
    GameObject* area = Picture("Area-花瓶的秘密 其余", {2, 1}, pic);
    area->GetTransform()->SetLocalPosition({1, 2, 0});
    GameObject* marker = Picture("1号", {1, 1}, pic);  // not a Latin letter: copied into the close-up
    Picture("T0-问题", {1, 1}, pic);
    (void)marker;
    int finished = 0;
    r->ShowFeature("Q1", area, [&] { ++finished; });
    ASSERT_TRUE(r->FeatureOpen());
    Transform* sr = r->FeatureSr->GetTransform();
    // The scale is 5.63 divided by the area's width of 2, which gives 2.815. The picture's offset
    // is the area's position (1, 2) times that scale, negated: (-2.815, -5.63). That brings the
    // area to the centre of the close-up.
    const float c = 5.63f / 2;
    EXPECT_NEAR(sr->LocalScale().x, c, 1e-5);
    EXPECT_NEAR(sr->LocalPosition().x, -1 * c, 1e-5);
    EXPECT_NEAR(sr->LocalPosition().y, -2 * c, 1e-5);
    EXPECT_EQ(r->FeatureText->GetText(), "花瓶的秘密");
    // Two markers lie in the picture, but the one whose name starts with the letter T is left out,
    // so a single copy remains.
    ASSERT_EQ(sr->ChildCount(), 1u);
    EXPECT_EQ(sr->GetChild(0)->GetGameObject()->Name(), "1号");
    // The copy takes the close-up's sorting layer, so that it is sorted together with the panel
    // and not with the picture it came from.
    EXPECT_EQ(sr->GetChild(0)->GetGameObject()->GetComponent<SpriteRenderer>()->SortingLayer(),
              r->FeatureSr->SortingLayer());
    Frames(61);
    Release();
    EXPECT_EQ(finished, 1);
    // The copies are destroyed on closing, and the child count drops only after another frame.
    Frames(1);
    EXPECT_EQ(sr->ChildCount(), 0u);  // the copies go with the close-up
}

// Questions count from one and names from zero: question 1 looks for "T0", question 2 for "T1",
// and question 4 for "T3", which does not exist and gives an empty text. The search goes down into
// Group before it reaches the sibling after it, so T10 is met before T1. Reordering these objects
// changes the expected answer.
TEST_F(LevelRootTest, TheComplexQuestionComesFromTheFirstMatchingDescendant) {
    LevelRootScript* r = MakeRoot();
    Transform* pic = r->main->GetTransform();
    Picture("T0-甲", {1, 1}, pic);
    GameObject* group = GameObject::Create("Group", pic);
    Picture("T10-乙", {1, 1}, group->GetTransform());  // "T1" also matches T10, and comes first
    Picture("T1-丙", {1, 1}, pic);
    struct Case {
        int question;
        const char* expected;
    };
    for (const Case& c : {Case{1, "甲"}, Case{2, "乙"}, Case{4, ""}}) {
        LevelManager::SetCurrentLevelQuestion(c.question);
        EXPECT_EQ(r->GetComplexQuestion(), c.expected) << c.question;
    }
}

TEST_F(LevelRootTest, InstantiateLevelFitsThePictureAndCentresItOnTheMarker) {
    auto assets = std::make_shared<test::FakeAssets>();
    AssetsHandler::SetBackend(assets);
    struct Case {
        float pictureWidth;
        float expectedScale;  // viewport 6 wide at scale 1
    };
    // A picture 3 wide gets 6 / 3 = 2. One 12 wide is treated as 10 wide and gets 6 / 10 = 0.6, so
    // it ends up 7.2 wide and overhangs the viewport.
    for (const Case& c : {Case{3, 2}, Case{12, 0.6f}}) {  // wider than 10: fitted as if 10 wide
        const std::string key = "Assets/Levels/L7/Main" + std::to_string(static_cast<int>(c.pictureWidth));
        // The case is captured by copy because the fake assets outlive this pass of the loop.
        assets->AddTemplate(key, TemplateRootType::Scene, [c](GameObject& go, TemplateAsset&) {
            go.AddComponent<SpriteRenderer>()->SetSize({c.pictureWidth, 20});
            GameObject* o = GameObject::Create("O", go.GetTransform());
            o->GetTransform()->SetLocalPosition({1, 0.5f, 0});
        });
        level->MainTemplate.key = key;
        // No picture is set beforehand, so `main` can only come from the build.
        LevelRootScript* r = MakeRoot(false);
        bool built = false;
        Tasks::Start(r, [](bool* done) -> Task<void> {
            co_await LevelView::Picture().InstantiateLevel();
            *done = true;
        }(&built));
        Frames(3);
        ASSERT_TRUE(built) << c.pictureWidth;
        GameObject* pic = r->main.Get();
        ASSERT_NE(pic, nullptr);
        EXPECT_NEAR(pic->GetTransform()->LocalScale().x, c.expectedScale, 1e-5);
        EXPECT_NEAR(r->MainScale().y, c.expectedScale, 1e-5);
        // The marker's offset, scaled, moves the picture the other way (the clamp may hold x).
        EXPECT_NEAR(pic->GetTransform()->LocalPosition().y, -0.5f * c.expectedScale, 1e-4);
        EXPECT_EQ(pic->GetComponent<SpriteRenderer>()->MaskInteraction(), SpriteMaskInteraction::VisibleInsideMask);
        EXPECT_NE(r->root->GetGameObject()->GetComponent<BoxCollider2D>(), nullptr);
        Object::Destroy(r->GetGameObject());
        // The level's template reference is released before the next pass gives it another key.
        level->MainTemplate.ReleaseTemplate();
        Frames(1);
    }
    AssetsHandler::SetBackend(nullptr);
}

TEST_F(LevelRootTest, TheCorrectEffectReportsAfterHalfASecondAndShowsOverACloseUp) {
    LevelRootScript* r = MakeRoot();
    GameObject* tpl = GameObject::Create("Circle");
    auto* cell = tpl->AddComponent<FindItemEffectSubCell>();
    auto* circle = tpl->AddComponent<SpriteRenderer>();
    circle->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    circle->SetSortingLayer(1);  // with the picture
    circle->SetSortingOrder(9999);
    cell->circleImg = circle;
    // The template is switched off, and the test below expects the spawned effect to be active all
    // the same.
    tpl->SetActive(false);
    r->CorrectEffect = cell;
    // The panel's layer 2 and order 2 differ from the circle's layer 1 and order 9999, so the
    // checks can tell which values the effect ended up with.
    GameObject* panel = Picture("FeatureSr", {1, 1}, r->GetTransform());
    panel->GetComponent<SpriteRenderer>()->SetSortingLayer(2);
    panel->GetComponent<SpriteRenderer>()->SetSortingOrder(2);
    r->FeatureSr = panel->GetComponent<SpriteRenderer>();
    GameObject* target = Picture("P1", {1, 1}, r->main->GetTransform());
    target->GetTransform()->SetLocalPosition({2, 1, 0});
    for (bool inFeature : {false, true}) {
        int done = 0;
        r->ShowCorrectEffect(target->GetTransform(), {0.5f, 2, 1}, inFeature, [&] { ++done; });
        // The effect is added as the target's last child. The circle from the first pass stays
        // there, so the index is worked out anew each time.
        Transform* effect = target->GetTransform()->GetChild(target->GetTransform()->ChildCount() - 1);
        auto* sr = effect->GetGameObject()->GetComponent<SpriteRenderer>();
        EXPECT_TRUE(effect->GetGameObject()->ActiveSelf());
        EXPECT_EQ(sr->MaskInteraction() == SpriteMaskInteraction::None, inFeature);
        // Under the close-up panel with the picture; over the panel (and its copies) inside it.
        EXPECT_EQ(sr->SortingLayer(), inFeature ? 2 : 1);
        EXPECT_EQ(sr->SortingOrder(), inFeature ? 2 + LevelRootScript::kInCloseUpEffectOrder : 9999);
        // The size asked for is 0.5 by 2: x is raised to 1 and y is kept.
        EXPECT_FLOAT_EQ(effect->LocalScale().x, 1);  // at least one unit
        EXPECT_FLOAT_EQ(effect->LocalScale().y, 2);
        // Twenty-eight frames are about 0.47 s and thirty-two about 0.53 s, so the two checks sit
        // on either side of the half second.
        Frames(28);
        EXPECT_EQ(done, 0);
        Frames(4);
        EXPECT_EQ(done, 1);
        EXPECT_NEAR(sr->GetMaterial()->GetFloat(FindItemEffectSubCell::kProgress), 1, 1e-5);
        EXPECT_FLOAT_EQ(sr->GetColor().a, 1);  // the circle stays on the answer
    }
}

TEST_F(LevelRootTest, TheMaskFadesInAndOutAndTheWrongCrossGoesAwayWhenDone) {
    LevelRootScript* r = MakeRoot();
    GameObject* maskGo = Picture("FeatureMask", {20, 20}, r->GetTransform());
    maskGo->SetActive(false);
    r->FeatureMask = maskGo->GetComponent<SpriteRenderer>();
    int opened = 0, closed = 0;
    // The closing fade starts only when the opening one has finished, and the two counters show
    // which of them is done. The root and counters are passed as parameters, since the lambda
    // object is gone before the coroutine resumes.
    Tasks::Start(r, [](LevelRootScript* root, int* o, int* c) -> Task<void> {
        co_await LevelView::Picture().OpenFeatureMask();
        ++*o;
        co_await root->CloseFeatureMask();
        ++*c;
    }(r, &opened, &closed));
    // The mask is switched on at once but starts fully transparent, so it does not flash before
    // the fade.
    EXPECT_TRUE(maskGo->ActiveSelf());
    EXPECT_FLOAT_EQ(r->FeatureMask->GetColor().a, 0);
    Frames(19);  // 0.32 s
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 0);
    // Thirty-two frames in all, about 0.53 s, cover both fades; the mask is then switched off, not
    // merely transparent.
    Frames(13);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(maskGo->ActiveSelf());

    GameObject* tpl = GameObject::CreateIn("Cross", Holder());
    auto* cross = tpl->AddComponent<WrongEffectSubCell>();
    // The three phases of 0.1 s add up to 0.3 s, or 18 frames, so the 20 frames below reach past
    // the end.
    cross->hideDelay = 0.1f;
    cross->lineShowTime = 0.1f;
    cross->circleShowTime = 0.1f;
    r->WrongEffect = cross;
    int done = 0;
    // The cross is spawned as a child of the root, so the count rises by one while it plays and
    // must fall back once it reports.
    const std::size_t before = r->GetTransform()->ChildCount();
    r->ShowWrongEffect({1, 1, 0}, [&] { ++done; });
    EXPECT_EQ(r->GetTransform()->ChildCount(), before + 1);
    Frames(20);  // 0.3 s
    EXPECT_EQ(done, 1);
    EXPECT_EQ(r->GetTransform()->ChildCount(), before);
}

}  // namespace
}  // namespace tx
