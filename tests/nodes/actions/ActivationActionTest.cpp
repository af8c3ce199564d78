// Showing and hiding objects from a node: plain objects switch at once, objects with a
// show/hide controller go through it and the action waits for every transition.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ActionTestStage.h"
#include "../../support/LogCapture.h"
#include "nodes/actions/ActivationAction.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "widgets/FadeActivationAnimation.h"

namespace tx {
namespace {

// Writes "+name" when its object goes on and "-name" when it goes off.
class SwitchRecorder : public Component {
public:
    std::shared_ptr<std::vector<std::string>> journal;  // outlives the test's engine

protected:
    void OnEnable() override {
        // The journal is assigned only after AddComponent has returned, so a switch during that
        // call finds none and must be let through.
        if (journal) journal->push_back("+" + GetGameObject()->Name());
    }
    void OnDisable() override {
        if (journal) journal->push_back("-" + GetGameObject()->Name());
    }
};

class ActivationActionTest : public test::ActionTestStage {
protected:
    // The canvas is the parent of all test objects, since the faded ones are interface objects
    // drawn through an Image.
    ActivationActionTest() {
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        action = Add<ActivationAction>();
    }

    GameObject* Plain(const std::string& name, bool active) {
        GameObject* object = GameObject::Create(name, canvas->GetTransform());
        object->AddComponent<SwitchRecorder>()->journal = journalPtr;
        // The recorder is already attached here, so setting up an object can itself write to the
        // journal.
        object->SetActive(active);
        return object;
    }
    // An interface object that fades in and out over `seconds`.
    GameObject* Faded(const std::string& name, bool active, float seconds) {
        GameObject* object = GameObject::Create(name, canvas->GetTransform());
        object->AddComponent<RectTransform>();
        object->AddComponent<Image>();
        auto* fade = object->AddComponent<FadeActivationAnimation>();
        fade->fadeType = FadeActivationAnimation::FadeType::Image;
        fade->fadeTime = seconds;
        object->SetActive(active);
        return object;
    }

    GameObject* canvas = nullptr;
    ActivationAction* action = nullptr;
    std::shared_ptr<std::vector<std::string>> journalPtr = std::make_shared<std::vector<std::string>>();
    std::vector<std::string>& journal = *journalPtr;
};

TEST_F(ActivationActionTest, EmptyListsFinishWithinOnComplete) {
    // With nothing to wait for, the action completes inside the subscription, before any frame is
    // stepped.
    test::ActionRun run = Start(action);
    EXPECT_TRUE(run.Completed());
}

TEST_F(ActivationActionTest, PlainObjectsSwitchAtOnceInListOrder) {
    GameObject* a = Plain("A", false);
    GameObject* b = Plain("B", true);
    GameObject* both = Plain("Both", false);
    engine.Step(kFrame);
    // Lines written while the objects were set up are dropped, so the journal holds only what the
    // action does.
    journal.clear();
    action->ActivateGos = {a, both};
    action->DeactivateGos = {b, both};
    test::ActionRun run = Start(action);
    EXPECT_TRUE(run.Completed()) << "no controller was used";
    // The whole activate list is worked through before the deactivate list, which is why "+Both"
    // comes ahead of "-B".
    EXPECT_EQ(journal, (std::vector<std::string>{"+A", "+Both", "-B", "-Both"}))
        << "an object in both lists is shown, then hidden, in the same call";
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_FALSE(both->ActiveSelf());
}

TEST_F(ActivationActionTest, WaitsForEveryControllersTransition) {
    GameObject* quick = Faded("Quick", false, 0.25f);
    GameObject* slow = Faded("Slow", true, 0.5f);
    GameObject* plain = Plain("Plain", false);
    engine.Step(kFrame);  // the controllers initialise
    action->ActivateGos = {quick, plain};
    action->DeactivateGos = {slow};
    // The fades take 0.25 s and 0.5 s, or 15 and 30 frames. The action may finish only after the
    // longer one, and the plain object adds no wait.
    test::ActionRun run = Start(action);
    EXPECT_TRUE(quick->ActiveSelf()) << "a show switches the object on first";
    EXPECT_TRUE(plain->ActiveSelf());
    EXPECT_TRUE(slow->ActiveSelf()) << "a hide switches off at its end";
    const int frames = FramesUntilDone(run);
    // The lower bound shows that the quick fade's end at about 15 frames is not enough; the upper
    // one leaves two frames for the end to be noticed.
    EXPECT_GE(frames, 30) << "the slowest transition (0.5 s) decides";
    EXPECT_LE(frames, 32);
    EXPECT_FALSE(slow->ActiveSelf());
    EXPECT_TRUE(quick->ActiveSelf());
}

TEST_F(ActivationActionTest, AControlledObjectInBothListsEndsHidden) {
    GameObject* panel = Faded("Panel", false, 0.25f);
    engine.Step(kFrame);
    action->ActivateGos = {panel};
    action->DeactivateGos = {panel};
    test::ActionRun run = Start(action);
    // A result above 0 means the action waited for a transition. It also rules out -1, the result
    // for a run that never finished.
    EXPECT_GT(FramesUntilDone(run), 0);
    // The extra frames would reveal a leftover show that switched the panel on again after the
    // hide.
    engine.StepFrames(5);
    EXPECT_FALSE(panel->ActiveSelf()) << "the later hide wins";
}

TEST_F(ActivationActionTest, AControllerDestroyedMidwayStillLetsTheActionFinish) {
    // Two seconds is 120 frames, so after three steps the fade is far from its end and cannot
    // explain a quick finish.
    GameObject* panel = Faded("Panel", false, 2.0f);
    engine.Step(kFrame);
    action->ActivateGos = {panel};
    test::ActionRun run = Start(action);
    engine.StepFrames(3);
    Object::Destroy(panel);
    // The transition ends in the frame of the destruction; the flag is seen at the next look.
    EXPECT_EQ(FramesUntilDone(run, 5), 2);
}

TEST_F(ActivationActionTest, EmptyEntriesAreSkippedAndNamed) {
    test::LogCapture log({LogLevel::Warning});
    GameObject* a = Plain("A", false);
    GameObject* gone = Plain("Gone", true);
    action->ActivateGos = {Ref<GameObject>(), a};
    action->DeactivateGos = {gone};
    // The step lets the destruction take effect, so the action starts with one reference that was
    // never set and one whose object is gone. Both count as empty.
    Object::Destroy(gone);
    engine.Step(kFrame);
    test::ActionRun run = Start(action);
    EXPECT_TRUE(run.Completed());
    // An empty first entry must not stop the rest of the list: A comes after it and is still
    // shown.
    EXPECT_TRUE(a->ActiveSelf());
    // The warnings give the list and the index, so an author can find the bad entry.
    EXPECT_TRUE(log.Contains("ActivateGos[0]"));
    EXPECT_TRUE(log.Contains("DeactivateGos[0]"));
}

}  // namespace
}  // namespace tx
