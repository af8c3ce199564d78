#pragma once
// What the show/hide controller tests share: a live scene with a canvas root (deferred
// initialisation needs two roots), frames of a tenth of a second, and a recorder of a stream.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/rx/Observable.h"
#include "platform/scene/GameObject.h"

namespace tx::test {

// The frames in which a stream emitted and completed.
struct StreamLog {
    std::vector<std::uint64_t> values;
    std::optional<std::uint64_t> completedAt;
    bool Done() const { return completedAt.has_value(); }
};

inline std::shared_ptr<StreamLog> Watch(const Observable<Unit>& stream) {
    auto log = std::make_shared<StreamLog>();
    stream.Subscribe([log](const Unit&) { log->values.push_back(Engine::Current().FrameCount()); },
                     [](std::exception_ptr) { ADD_FAILURE() << "the transition failed"; },
                     [log] { log->completedAt = Engine::Current().FrameCount(); });
    return log;
}

class ActivationAnimationTest : public ::testing::Test {
protected:
    static constexpr double kDt = 0.1;

    void Frames(int n) { engine.StepFrames(n, kDt); }
    std::uint64_t Frame() const { return engine.FrameCount(); }

    Engine engine;
    GameObject* canvas = GameObject::Create("canvas");
    GameObject* other = GameObject::Create("other root");
    GameObject* panel = GameObject::Create("panel", canvas->GetTransform());
};

}  // namespace tx::test
