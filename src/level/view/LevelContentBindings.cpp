/*
 * Registers named handlers and checks that let level content drive the level view. A handler
 * receives its parameters and a completion callback in CustomData, finds the session, scene root
 * or speech box it needs, and runs the callback when done. Operations that return a task go
 * through ThenFinish, the cross and the trail are handed the callback themselves, and the rest
 * finish inline. The lookup helpers finish the action themselves on failure, so their callers must
 * simply return.
 */
#include "level/view/LevelContentBindings.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "level/LevelFeatureScript.h"
#include "level/LevelManager.h"
#include "level/LevelSession.h"
#include "level/view/DialogueRootScript.h"
#include "level/view/LevelFinishPanelScript.h"
#include "level/view/LevelRootScript.h"
#include "nodes/FunctionalCheck.h"
#include "nodes/actions/CustomActionEvent.h"
#include "platform/core/Log.h"
#include "platform/rx/Tasks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tx {
namespace {

// The arguments are taken by value because the coroutine can outlive the handler that started it,
// and with it the CustomData it was given.
Task<void> ThenFinish(Task<void> task, std::function<void()> callback, std::string what) {
    try {
        co_await task;
    } catch (const std::exception& e) {
        // A failure is logged and not passed on, so the callback below still runs and the waiting
        // action is not left hanging.
        Log::Error(what + " failed: " + e.what());
    }
    if (callback) callback();
}

void Finish(const CustomData& data) {
    if (data.callback) data.callback();
}

// The scene root, or a warning naming the handler (and the action finished).
LevelRootScript* Root(const CustomData& data, const char* handler) {
    // A null result means the action has already been finished here. A caller that finished it
    // again would run the callback twice.
    LevelRootScript* root = LevelRootScript::Instance();
    if (!root) {
        Log::Warning(std::string(handler) + ": no level picture is up; nothing to do");
        Finish(data);
    }
    return root;
}

// The world position of objectParams[i], or a warning and the action finished.
bool ObjectPosition(const CustomData& data, std::size_t i, const char* handler, Vector3& position) {
    // The index is tested before the list is read, so a list that is too short and an empty
    // reference both end in the same warning. As with Root, false means the action is already
    // finished.
    GameObject* object = i < data.objectParams.size() ? data.objectParams[i].Get() : nullptr;
    if (!object) {
        Log::Warning(std::string(handler) + ": objectParams[" + std::to_string(i) + "] is missing; nothing to do");
        Finish(data);
        return false;
    }
    position = object->GetTransform()->Position();
    return true;
}

// A feature counts as open while its reference is alive and its own object is switched on. Without
// a session the list is empty. The close handler and the Level.FeatureOpen check share this rule.
std::vector<LevelFeatureScript*> OpenFeatures() {
    std::vector<LevelFeatureScript*> open;
    if (LevelSession* session = LevelManager::Session())
        for (const auto& [index, root] : session->featureRoots)
            if (LevelFeatureScript* r = root.Get(); r && r->GetGameObject()->ActiveSelf()) open.push_back(r);
    return open;
}

void CloseFeature(const CustomData& data) {
    std::vector<Task<void>> closing;
    // The tasks are gathered first and awaited as one, so the callback runs once for the whole
    // group and not once per feature.
    for (LevelFeatureScript* root : OpenFeatures()) closing.push_back(root->CloseFeature());
    Tasks::Start(ThenFinish(Tasks::WhenAll(std::move(closing)), data.callback, "Level.CloseFeature"));
}

void CloseFeatureMask(const CustomData& data) {
    if (LevelRootScript* root = Root(data, "Level.CloseFeatureMask"))
        Tasks::Start(ThenFinish(root->CloseFeatureMask(), data.callback, "Level.CloseFeatureMask"));
}

void ShowWrongEffect(const CustomData& data) {
    Vector3 at;
    if (!ObjectPosition(data, 0, "Level.ShowWrongEffect", at)) return;
    // The callback goes to the effect here, so this handler must not call Finish itself; Root does
    // so if there is no picture.
    if (LevelRootScript* root = Root(data, "Level.ShowWrongEffect")) root->ShowWrongEffect(at, data.callback);
}

void MoveTrail(const CustomData& data) {
    Vector3 from, to;
    // The short-circuit matters: if the first object is missing, the second is not looked up, so
    // the action is finished once and not twice.
    if (!ObjectPosition(data, 0, "Level.MoveTrail", from) || !ObjectPosition(data, 1, "Level.MoveTrail", to)) return;
    if (LevelRootScript* root = Root(data, "Level.MoveTrail")) root->MoveTrail(from, to, data.callback);
}

void ResetPosImmediate(const CustomData& data) {
    if (LevelRootScript* root = Root(data, "Level.ResetPosImmediate")) {
        root->ResetPosImmediate();
        Finish(data);
    }
}

void SkipDialogue(const CustomData& data) {
    if (DialogueRootScript* box = DialogueRootScript::Instance())
        box->SkipDialogue();
    else
        Log::Warning("Dialogue.Skip: no speech box in the loaded scenes");
    // Runs on both paths, so a missing speech box costs a warning but does not stop the node.
    Finish(data);
}

}  // namespace

void DeclareLevelContentBindings() {
    CustomActionEvent::DeclareHandler("Level.CloseFeature", &CloseFeature);
    CustomActionEvent::DeclareHandler("Level.CloseFeatureMask", &CloseFeatureMask);
    CustomActionEvent::DeclareHandler("Level.HideUI", [](const CustomData& data) {
        LevelManager::hideUI();
        Finish(data);
    });
    // showUI returns a task, so the action ends when that task does, whereas hideUI above is
    // finished as soon as the call returns.
    CustomActionEvent::DeclareHandler("Level.ShowUI", [](const CustomData& data) {
        Tasks::Start(ThenFinish(LevelManager::showUI(), data.callback, "Level.ShowUI"));
    });
    CustomActionEvent::DeclareHandler("Level.ResetPosImmediate", &ResetPosImmediate);
    CustomActionEvent::DeclareHandler("Level.ShowWrongEffect", &ShowWrongEffect, 1, "the object where the cross shows");
    CustomActionEvent::DeclareHandler("Level.MoveTrail", &MoveTrail, 2,
                                      "the object the trail starts at, the object it flies to");
    CustomActionEvent::DeclareHandler("Dialogue.Skip", &SkipDialogue);
    CustomActionEvent::DeclareHandler(LevelFinishPanelScript::kNextLevelHandler,
                                      &LevelFinishPanelScript::NextLevelClick);
    CustomActionEvent::DeclareHandler(LevelFinishPanelScript::kContinueHandler, &LevelFinishPanelScript::ContinueClick);

    FunctionalCheck::DeclareCheck("Level.FeatureOpen",
                                  [](FunctionalCheck::CheckData& d) { d.passed = !OpenFeatures().empty(); });
    FunctionalCheck::DeclareCheck("Level.QuestionPending", [](FunctionalCheck::CheckData& d) {
        d.passed = LevelManager::CurrentLevelState() == LevelState::QuestionPending;
    });
    FunctionalCheck::DeclareCheck("Dialogue.Shown", [](FunctionalCheck::CheckData& d) {
        const DialogueRootScript* box = DialogueRootScript::Instance();
        // An active object is not enough, since a hidden box stays switched on; nor is Shown()
        // enough if the box or a parent of it is switched off.
        d.passed = box && box->GetGameObject()->ActiveInHierarchy() && box->Shown();
    });
}

}  // namespace tx
