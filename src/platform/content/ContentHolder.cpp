/*
 * Sets up two holder scenes through the World, then hands them out by reference or through a
 * workbench object.
 */
#include "platform/content/ContentHolder.h"

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace tx {

ContentHolder::ContentHolder(Engine& engine) {
    World& world = engine.Service<World>();
    templates_ = &world.CreateHolderScene("Templates");
    workshop_ = &world.CreateHolderScene("Copies");
}

ContentHolder& ContentHolder::Get() { return Engine::Current().Service<ContentHolder>(); }

Transform* ContentHolder::Workbench() {
    // Made on first use, and again if the reference no longer holds an object.
    if (!workbench_) workbench_ = GameObject::CreateIn("Workbench", *workshop_);
    return workbench_->GetTransform();
}

}  // namespace tx
