/*
 * Checks how pointer events on an object with a collider reach the subscribers of that object's
 * click, down and up streams. One path goes the whole way: a mouse event is fed to the input
 * queue, an engine step handles it, the raycaster finds the object and the handler component
 * passes the event on. The other path calls the handler directly, to see which pointer object the
 * subscribers get. The handler component is added by asking for a stream, so a stream has to be
 * requested before the component can be fetched or an event can arrive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/input/RectRaycaster.h"
#include "nodes/ColliderClickObservable.h"
#include "platform/core/Engine.h"
#include "platform/input/EventSystem.h"
#include "platform/input/InputQueue.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/GameObject.h"

namespace tx {
namespace {

// Press and release are fed in separate steps, so they are handled in two different frames as with
// a real tap. The release uses the same position as the press.
void Tap(Engine& engine, Vector2 at) {
    InputQueue::Feed(InputEvent::MouseDown(at));
    engine.Step(1.0 / 60);
    InputQueue::Feed(InputEvent::MouseUp(at));
    engine.Step(1.0 / 60);
}

TEST(ColliderClickObservable, StreamsCarryPointerEventsFromTheFirstRequestOn) {
    Engine engine;
    auto* go = GameObject::Create("Door");
    auto* box = go->AddComponent<BoxCollider2D>();
    test::RectRaycaster raycaster(RaycasterLayer::World);
    // The rectangle reaches from 0 to 100 on both axes, so the taps at {50, 50} land well inside
    // it.
    raycaster.Add(go, 0, 0, 100, 100);
    EventSystem::Get().AddRaycaster(raycaster);

    Tap(engine, {50, 50});  // before anybody asked: dropped, not replayed
    std::vector<Vector2> clicks;
    int downs = 0, ups = 0;
    bool completed = false;
    auto c = ColliderClickObservable::OnPointerClickAsObservable(box).Subscribe(
        [&](const std::shared_ptr<PointerEventData>& d) { clicks.push_back(d->position); }, [&] { completed = true; });
    auto d = ColliderClickObservable::OnPointerDownAsObservable(box).Subscribe(
        [&](const std::shared_ptr<PointerEventData>&) { ++downs; });
    auto u = ColliderClickObservable::OnPointerUpAsObservable(box).Subscribe(
        [&](const std::shared_ptr<PointerEventData>&) { ++ups; });
    // The tap made before the subscription must not show up now, which a stream that replays its
    // last event would get wrong.
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(go->GetComponents<ColliderClickObservable>().size(), 1u);  // added once, then reused

    Tap(engine, {50, 50});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], (Vector2{50, 50}));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    Object::Destroy(go);
    // Destroy takes effect during a step, so the completion of the stream is looked at only after
    // one more frame.
    engine.Step(1.0 / 60);
    EXPECT_TRUE(completed);
}

// Pointer data the sender keeps on its stack (a tap handed on by hand, a test) reaches the
// subscribers as a copy; data that is shared reaches them as itself.
TEST(ColliderClickObservable, PointerDataItDoesNotOwnArrivesAsACopy) {
    Engine engine;
    auto* go = GameObject::Create("Door");
    auto* box = go->AddComponent<BoxCollider2D>();
    std::vector<std::shared_ptr<PointerEventData>> got;
    auto record = [&](const std::shared_ptr<PointerEventData>& d) { got.push_back(d); };
    auto c = ColliderClickObservable::OnPointerClickAsObservable(box).Subscribe(record);
    auto d = ColliderClickObservable::OnPointerDownAsObservable(box).Subscribe(record);
    auto u = ColliderClickObservable::OnPointerUpAsObservable(box).Subscribe(record);
    // The test itself adds just the box. This component is there because the three requests above
    // put it on the same object.
    auto* handler = go->GetComponent<ColliderClickObservable>();
    ASSERT_NE(handler, nullptr);

    PointerEventData onStack;
    onStack.position = {12, 34};
    ASSERT_NO_THROW(handler->OnPointerClick(onStack));
    ASSERT_NO_THROW(handler->OnPointerDown(onStack));
    ASSERT_NO_THROW(handler->OnPointerUp(onStack));
    ASSERT_EQ(got.size(), 3u);
    // Each subscriber got a pointer it may keep after onStack is gone, so the address has to
    // differ while the position stays {12, 34}.
    for (const auto& data : got) {
        ASSERT_NE(data, nullptr);
        EXPECT_NE(data.get(), &onStack);
        EXPECT_EQ(data->position, (Vector2{12, 34}));
    }

    auto shared = std::make_shared<PointerEventData>();
    // Only a reference is passed, yet the subscriber must end up with the very pointer that owns
    // the data, not with a second object of equal content.
    handler->OnPointerClick(*shared);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got.back(), shared);
}

TEST(ColliderClickObservable, MissingColliderGivesACompletedEmptyStream) {
    Engine engine;
    bool value = false, completed = false;
    // Without a collider there is no object to add a handler to. The stream ends within Subscribe,
    // as no engine step follows before the checks.
    auto s = ColliderClickObservable::OnPointerClickAsObservable(nullptr).Subscribe(
        [&](const std::shared_ptr<PointerEventData>&) { value = true; }, [&] { completed = true; });
    EXPECT_FALSE(value);
    EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace tx
