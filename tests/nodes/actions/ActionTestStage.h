#pragma once
// A live scene for node actions, stepped at 60 frames a second, and a handle on one run of
// an action's stream.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "nodes/NodeCompleteAction.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"

namespace tx::test {

// One subscription to an action's stream.
struct ActionRun {
    std::shared_ptr<bool> completed = std::make_shared<bool>(false);
    std::shared_ptr<int> values = std::make_shared<int>(0);
    Disposable subscription;
    bool Completed() const { return *completed; }
};

class ActionTestStage : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    ActionTestStage() {
        GameObject::Create("Other root");  // deferred initialisation wants two roots
        node = GameObject::Create("Node");
    }

    template <class A>
    A* Add() {
        return node->AddComponent<A>();
    }

    static ActionRun Start(NodeCompleteAction* action) {
        ActionRun run;
        auto completed = run.completed;
        auto values = run.values;
        run.subscription = action->GetObservable().Subscribe([values](const Unit&) { ++*values; },
                                                             [completed] { *completed = true; });
        return run;
    }

    // Frames stepped until `run` completed (0: it completed before any step); -1 when it did
    // not within `limit` frames.
    int FramesUntilDone(const ActionRun& run, int limit = 600) {
        for (int frame = 0; frame <= limit; ++frame) {
            if (run.Completed()) return frame;
            if (frame < limit) engine.Step(kFrame);
        }
        return -1;
    }

    Engine engine;
    GameObject* node = nullptr;
};

}  // namespace tx::test
