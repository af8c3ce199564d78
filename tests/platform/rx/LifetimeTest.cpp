/*
 * Checks that subscriptions and other disposables tied to a component or object with AddTo end
 * when that owner does. Tests bind to an owner, call Object::Destroy, which marks it, and then
 * step the engine, whose Destroy phase carries it out and ends the bindings. Between those two
 * calls existing bindings still work, while new ones made on the marked owner end at once.
 * ObserverCount and BindingCount show what is left on the subject's side and the owner's side.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/rx/ObjectLifetime.h"
#include "platform/rx/Probe.h"
#include "platform/rx/Rx.h"
#include "platform/rx/RxTestSupport.h"
#include "platform/rx/Subject.h"

namespace tx {
namespace {

using rxtest::Events;
using rxtest::Lines;
using rxtest::MakeProbe;
using rxtest::Probe;

TEST(RxLifetime, SubscriptionBoundToAComponentEndsWithItsEndOfFrameDestruction) {
    Engine engine;
    Subject<int> subject;
    Probe* probe = MakeProbe();
    std::vector<int> seen;
    subject.Subscribe([&](int v) { seen.push_back(v); }).AddTo(probe);
    engine.Step(0.1);
    Object::Destroy(probe);
    subject.OnNext(1);  // destruction is pending: the component still exists
    engine.Step(0.1);
    subject.OnNext(2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_FALSE(subject.HasObservers());
}

TEST(RxLifetime, BindingsOfAnObjectEndWhenAParentIsDestroyed) {
    Engine engine;
    Subject<int> subject;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    Probe* probe = child->AddComponent<Probe>();
    // One binding hangs on the child object and one on its component; destroying the parent must
    // reach both.
    subject.Subscribe([](int) {}).AddTo(child);
    subject.Subscribe([](int) {}).AddTo(probe);
    EXPECT_EQ(subject.ObserverCount(), 2u);
    Object::Destroy(parent);
    engine.Step(0.1);
    EXPECT_EQ(subject.ObserverCount(), 0u);
}

TEST(RxLifetime, OwnerThatIsNullOrBeingDestroyedEndsTheBindingAtOnce) {
    Engine engine;
    Subject<int> subject;
    Probe* going = MakeProbe();
    Object::Destroy(going);
    // The cast gives the null an owner type; a bare nullptr has none.
    Disposable a = subject.Subscribe([](int) {}).AddTo(static_cast<Component*>(nullptr));
    Disposable b = subject.Subscribe([](int) {}).AddTo(going);
    Disposable c = subject.Subscribe([](int) {}).AddTo(going->GetGameObject());
    EXPECT_TRUE(a.IsDisposed());
    EXPECT_TRUE(b.IsDisposed());
    EXPECT_FALSE(c.IsDisposed());  // only the component is going, not its object
    engine.Step(0.1);
    EXPECT_EQ(subject.ObserverCount(), 1u);
}

TEST(RxLifetime, BindingsEndInTheOrderTheyWereMadeAfterOnDestroy) {
    Engine engine;
    Probe* probe = MakeProbe();
    Lines log;
    probe->onDestroy = [&] { log.push_back("OnDestroy"); };
    // The name is captured by value because the loop variable is gone when the callbacks run.
    for (const char* name : {"a", "b", "c"}) Disposable::Create([&log, name] { log.push_back(name); }).AddTo(probe);
    Object::Destroy(probe);
    engine.Step(0.1);
    EXPECT_EQ(log, (Lines{"OnDestroy", "a", "b", "c"}));
}

TEST(RxLifetime, EndedBindingsDoNotPileUpOnALongLivedOwner) {
    Engine engine;
    Probe* probe = MakeProbe();
    // Return completes during Subscribe, so each binding has already ended when AddTo sees it; in
    // the second loop each ends after being added. The bound of 16 allows a few ended entries to
    // wait for removal, but not 1000.
    for (int i = 0; i < 1000; ++i) Observable<int>::Return(i).Subscribe([](int) {}).AddTo(probe);
    EXPECT_LE(ObjectLifetime::BindingCount(probe), 16u);
    Subject<int> subject;
    for (int i = 0; i < 1000; ++i) subject.Subscribe([](int) {}).AddTo(probe).Dispose();
    EXPECT_LE(ObjectLifetime::BindingCount(probe), 16u);
}

TEST(RxLifetime, TakeUntilDestroyCompletesInTheDestroyPhase) {
    Engine engine;
    Subject<int> subject;
    Probe* probe = MakeProbe();
    Lines log;
    subject.TakeUntilDestroy(probe).Subscribe(
        [&](int v) { log.push_back(std::to_string(v)); },
        [&] {
            // The phase is read inside the completion handler, so it tells when the signal came
            // and not when the test looked.
            log.push_back(std::string("C in ") + (engine.CurrentPhase() == FramePhase::Destroy ? "Destroy" : "?"));
        });
    subject.OnNext(1);
    Object::Destroy(probe->GetGameObject());
    engine.Step(0.1);
    subject.OnNext(2);
    EXPECT_EQ(log, (Lines{"1", "C in Destroy"}));
    EXPECT_FALSE(subject.HasObservers());
}

TEST(RxLifetime, OnDestroyAsObservable) {
    Engine engine;
    Probe* probe = MakeProbe();
    auto destroyed = Rx::OnDestroyAsObservable(probe);
    Events early, cancelled, late;
    early.Watch(destroyed);
    // Ended before the destruction, this watcher must get neither the value nor the completion.
    cancelled.Watch(destroyed).Dispose();
    Object::Destroy(probe);
    engine.Step(0.1);
    late.Watch(destroyed);  // made before the destruction, subscribed after it
    EXPECT_EQ(early.list, (Lines{"U", "C"}));
    EXPECT_EQ(cancelled.list, Lines{});
    EXPECT_EQ(late.list, (Lines{"U", "C"}));
}

TEST(RxLifetime, WhenDestroyedDisposedFirstNeverRuns) {
    Engine engine;
    Probe* probe = MakeProbe();
    int runs = 0;
    Disposable registration = ObjectLifetime::WhenDestroyed(probe, [&] { ++runs; });
    EXPECT_EQ(ObjectLifetime::BindingCount(probe), 1u);
    registration.Dispose();
    EXPECT_EQ(ObjectLifetime::BindingCount(probe), 0u);
    Object::Destroy(probe);
    engine.Step(0.1);
    EXPECT_EQ(runs, 0);
}

TEST(RxLifetime, BindingsLeftAtShutdownEnd) {
    int runs = 0;
    {
        // The engine is destroyed at the closing brace with the probe still alive; runs lives
        // outside the block since the callback writes to it then.
        Engine engine;
        Disposable::Create([&] { ++runs; }).AddTo(MakeProbe());
    }
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace tx
