/*
 * Drives the magnifier and the dialogue box frame by frame and checks what a player would see. The
 * magnifier test feeds mouse events through InputQueue, a rectangle raycaster decides what they
 * hit, and DragAndDrop answers with a search or a move. The dialogue tests call SetDialogue,
 * SkipDialogue, Show and Hide directly, let a counted number of 1/60 s frames pass, then read the
 * text, alpha, scale and position. Both fixtures build their object under Holder() and work with
 * the component that Live returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/view/DialogueRootScript.h"
#include "level/view/DragAndDrop.h"
#include "level/view/LevelViewFixture.h"
#include "platform/input/EventSystem.h"
#include "platform/input/InputQueue.h"
#include "platform/input/RectRaycaster.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/rx/Tasks.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace tx {
namespace {

class MagnifierTest : public test::LevelViewFixture {
protected:
    MagnifierTest() : raycaster(RaycasterLayer::World) {
        GameObject* go = GameObject::CreateIn("Magnifier", Holder());
        go->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        go->AddComponent<DragAndDrop>();
        go->GetTransform()->SetPosition({5, 5, 0});
        drag = Live<DragAndDrop>(go);
        // The rectangle is in screen pixels, 100 to a world unit: an object at (5, 5) with a 1 × 1
        // collider covers 450 to 550 on both axes.
        raycaster.Add(drag->GetGameObject(), 450, 450, 550, 550);
        EventSystem::Get().AddRaycaster(raycaster);
        drag->OnSearch().Subscribe([this](const Unit&) { ++searches; }).AddTo(drag);
    }

    test::RectRaycaster raycaster;
    DragAndDrop* drag = nullptr;
    int searches = 0;
};

TEST_F(MagnifierTest, ATapSearchesUnderItAndADragMovesItWithoutSearching) {
    InputQueue::Feed(InputEvent::MouseDown({500, 500}));
    Frames(1);
    InputQueue::Feed(InputEvent::MouseUp({502, 501}));  // within the drag threshold: still a tap
    Frames(1);
    EXPECT_EQ(searches, 1);

    InputQueue::Feed(InputEvent::MouseDown({500, 500}));
    Frames(1);
    InputQueue::Feed(InputEvent::MouseMove({600, 550}));
    Frames(1);
    InputQueue::Feed(InputEvent::MouseMove({700, 600}));
    Frames(1);
    EXPECT_TRUE(drag->_isDragging);
    EXPECT_NEAR(drag->GetTransform()->Position().x, 7, 1e-4);  // follows the finger: 200 px = 2 units
    EXPECT_NEAR(drag->GetTransform()->Position().y, 6, 1e-4);
    // The raycaster keeps fixed rectangles, so this one is moved by hand. Otherwise the release
    // would miss the object, and an unchanged search count would say nothing about dragging.
    raycaster.areas[0] = {drag->GetGameObject(), 650, 550, 750, 650};  // its collider moved with it
    InputQueue::Feed(InputEvent::MouseUp({700, 600}));
    Frames(1);
    EXPECT_EQ(searches, 1);
    EXPECT_FALSE(drag->_isDragging);
}

class DialogueTest : public test::LevelViewFixture {
protected:
    DialogueTest() {
        GameObject* go = GameObject::CreateIn("Dialogue", Holder());
        go->AddComponent<CanvasGroup>();
        auto* box = go->AddComponent<DialogueRootScript>();
        box->dialogueContent = GameObject::Create("Content", go->GetTransform())->AddComponent<Text>();
        dialogue = Live<DialogueRootScript>(go);
        Frames(1);
    }
    std::string Shown() const { return dialogue->dialogueContent->GetText(); }

    DialogueRootScript* dialogue = nullptr;
};

TEST_F(DialogueTest, TheLineTypesItselfAndSkippingShowsItAllWithoutTheCallback) {
    EXPECT_EQ(DialogueRootScript::Instance(), dialogue);
    EXPECT_FALSE(dialogue->GetGameObject()->ActiveSelf());
    const std::string line = "你好<color=red>朋友</color>们";  // five characters at 8 a second
    int done = 0;
    dialogue->SetDialogue(nullptr, nullptr, line, [&] { ++done; });
    // 16 / 60 × 8 = 2.13, rounded down to two characters. Eight frames later it is 24 / 60 × 8 =
    // 3.2, so three.
    Frames(16);  // 0.27 s: two characters
    EXPECT_EQ(Shown(), "你好");
    Frames(8);  // 0.4 s: three, the open colour closed
    EXPECT_EQ(Shown(), "你好<color=red>朋</color>");
    dialogue->SkipDialogue();
    EXPECT_EQ(Shown(), line);
    // Typing the whole line takes 5 / 8 = 0.625 s, so a full second would bring out a callback
    // that skipping had left pending.
    Frames(60);
    EXPECT_EQ(done, 0);

    dialogue->SetDialogue(nullptr, nullptr, line, [&] { ++done; });
    Frames(40);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Shown(), line);
    dialogue->SkipDialogue();  // after typing: nothing
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Shown(), line);
}

TEST(DialogueRichText, PrefixesKeepTagsAndCountOnlyVisibleCharacters) {
    struct Case {
        const char* text;
        int count;
        const char* expected;
    };
    // A cut inside a tag pair closes the pair: with count 1 the bold tag ends right after the a.
    // With count 2 the plain c is still left out.
    const Case cases[] = {
        {"<b>ab</b>c", 1, "<b>a</b>"},
        {"<b>ab</b>c", 2, "<b>ab</b>"},
        {"<b>ab</b>c", 3, "<b>ab</b>c"},
        {"a<x>b", 2, "a<"},  // not a tag the labels know: plain text
        {"abc", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogueRootScript::RichPrefix(c.text, c.count), c.expected) << c.text << " " << c.count;
    // Two characters, although they take six bytes in UTF-8.
    EXPECT_EQ(DialogueRootScript::VisibleLength("<color=red>朋友</color>"), 2);
}

TEST_F(DialogueTest, ShowSlidesInFromBelowAndHideSlidesOutLeavingItOn) {
    const Vector3 rest = dialogue->GetTransform()->Position();
    bool shown = false;
    // The lambda takes its pointers as parameters because a coroutine copies those into its frame.
    // Captures would stay in the lambda object, which is gone when this statement ends, while the
    // task still runs.
    Tasks::Start(dialogue, [](bool* flag, DialogueRootScript* box) -> Task<void> {
        co_await box->Show(nullptr);
        *flag = true;
    }(&shown, dialogue));
    EXPECT_TRUE(dialogue->GetGameObject()->ActiveSelf());
    // No frame has passed yet: Show switches the box on and puts it 10 units below its rest
    // position before it first waits.
    EXPECT_NEAR(dialogue->GetTransform()->Position().y, rest.y - 10, 1e-4);
    Frames(32);
    EXPECT_TRUE(shown);
    EXPECT_NEAR(dialogue->GetTransform()->Position().y, rest.y, 1e-4);
    EXPECT_NEAR(dialogue->GetComponent<CanvasGroup>()->Alpha(), 1, 1e-4);
    Tasks::Start(dialogue, dialogue->Hide());
    Frames(26);
    EXPECT_TRUE(dialogue->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(dialogue->GetComponent<CanvasGroup>()->Alpha(), 0, 1e-4);
    EXPECT_NEAR(dialogue->GetTransform()->LocalScale().x, 0.85f, 1e-4);
}

}  // namespace
}  // namespace tx
