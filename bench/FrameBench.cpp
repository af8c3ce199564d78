// One frame of a busy scene: 10,000 objects, each with one updating component and one
// running tween on its transform.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace tx;

class Spinner : public Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += 90.0f * static_cast<float>(Engine::Current().DeltaTime()); }
};

void BM_FrameWithTenThousandObjects(benchmark::State& state) {
    Engine engine;
    auto* root = GameObject::Create("root");
    GameObject::Create("second root");
    for (int i = 0; i < 10000; ++i) {
        auto* go = GameObject::Create("item", root->GetTransform());
        go->AddComponent<Spinner>();
        Tweens::LocalMove(go->GetTransform(), Vector3{static_cast<float>(i % 100), 5, 0}, 2.0)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
    engine.Step(1.0 / 60);  // first frame: starts
    for (auto _ : state) engine.Step(1.0 / 60);
}

BENCHMARK(BM_FrameWithTenThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
