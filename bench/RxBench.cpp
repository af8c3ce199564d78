// Costs of the stream layer's hot paths: publishing to many subscribers (the message broker),
// a short operator chain, subscription churn, object-bound subscriptions, and frame tasks.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Tasks.h"
#include "platform/scene/GameObject.h"

namespace tx {
namespace {

// Items are counted per delivery, not per publish: with 100 subscribers one OnNext adds 100 items,
// so the rates of the three sizes can be compared directly.
void SubjectFanOut(benchmark::State& state) {
    Subject<int> subject;
    long sum = 0;
    for (int i = 0; i < state.range(0); ++i) subject.Subscribe([&sum](int v) { sum += v; });
    for (auto _ : state) subject.OnNext(1);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SubjectFanOut)->Arg(1)->Arg(100)->Arg(1000);

void OperatorChain(benchmark::State& state) {
    Subject<int> subject;
    long sum = 0;
    // The input is a rising counter from 0, so values pass the filter and neighbours differ: 3
    // arrives as 6, after 4. Each publish therefore runs the chain to its end instead of stopping
    // at a filter.
    subject.Where([](int v) { return v >= 0; })
        .Select([](int v) { return v * 2; })
        .DistinctUntilChanged()
        .Subscribe([&sum](int v) { sum += v; });
    int i = 0;
    for (auto _ : state) subject.OnNext(i++);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(OperatorChain);

void SubscribeAndDispose(benchmark::State& state) {
    Subject<int> subject;
    for (int i = 0; i < state.range(0); ++i) subject.Subscribe([](int) {});
    // The subscribers made before the loop stay, so the two sizes compare adding and removing one
    // on an empty subject and beside 1000 others.
    for (auto _ : state) subject.Subscribe([](int) {}).Dispose();
}
BENCHMARK(SubscribeAndDispose)->Arg(0)->Arg(1000);

class Owner : public Component {};

void BoundToAComponent(benchmark::State& state) {
    Engine engine;
    Component* owner = GameObject::Create("owner")->AddComponent<Owner>();
    Subject<int> subject;
    for (auto _ : state) subject.Subscribe([](int) {}).AddTo(owner).Dispose();
}
BENCHMARK(BoundToAComponent);

Task<void> WaitFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_await Tasks::NextFrame();
}

void TasksAwaitingFrames(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) {
        // Each task waits for two frames and two are stepped below, so tasks do not pile up from
        // one iteration to the next.
        for (int i = 0; i < state.range(0); ++i) Tasks::Start(WaitFrames(2));
        engine.StepFrames(2);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TasksAwaitingFrames)->Arg(100);

}  // namespace
}  // namespace tx

BENCHMARK_MAIN();
