/*
 * Checks the registered instance that SoleInstance keeps for a component type: the latest Set
 * wins, Clear acts only when given the current instance, and Get returns null once that component
 * is destroyed or a new Engine begins.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SoleInstance.h"

namespace tx {
namespace {

class Hud : public Component {};

TEST(SoleInstance, TheLatestSetIsTheInstanceUntilItIsClearedOrDestroyed) {
    EXPECT_EQ(SoleInstance<Hud>::Get(), nullptr);
    Engine engine;
    EXPECT_EQ(SoleInstance<Hud>::Get(), nullptr);
    Hud* first = GameObject::Create("First")->AddComponent<Hud>();
    Hud* second = GameObject::Create("Second")->AddComponent<Hud>();
    SoleInstance<Hud>::Set(first);
    SoleInstance<Hud>::Set(second);
    SoleInstance<Hud>::Clear(first);  // not the instance: the newer one stays
    EXPECT_EQ(SoleInstance<Hud>::Get(), second);
    Object::Destroy(second->GetGameObject());
    // Destroy takes effect as the frame ends, so a step must pass before Get is asked.
    engine.StepFrames(1);
    EXPECT_EQ(SoleInstance<Hud>::Get(), nullptr);
    SoleInstance<Hud>::Set(first);
    SoleInstance<Hud>::Clear(first);
    EXPECT_EQ(SoleInstance<Hud>::Get(), nullptr);
}

TEST(SoleInstance, EveryEngineStartsWithNone) {
    {
        Engine engine;
        SoleInstance<Hud>::Set(GameObject::Create("Hud")->AddComponent<Hud>());
        EXPECT_NE(SoleInstance<Hud>::Get(), nullptr);
    }
    // The first Engine has ended with the block above, so a pointer left over from it would show
    // up here.
    Engine next;
    EXPECT_EQ(SoleInstance<Hud>::Get(), nullptr);
}

}  // namespace
}  // namespace tx
