#pragma once
// The engine's holder scenes for content: loaded templates stay here, lifeless, and copies
// are put together here before they are attached to their parent. One per engine.
#include "platform/scene/Object.h"

namespace tx {

class Engine;
class GameObject;
class Scene;
class Transform;

class ContentHolder {
public:
    explicit ContentHolder(Engine& engine);
    static ContentHolder& Get();  // the current engine's

    // Where loaded templates are kept (nothing runs there).
    Scene& Templates() { return *templates_; }
    // A lifeless object under which copies are built.
    Transform* Workbench();

private:
    Scene* templates_;
    Scene* workshop_;
    Ref<GameObject> workbench_;
};

}  // namespace tx
