#pragma once
// A component on a scene object. Lifecycle, in this order:
//   Awake (created: right after it is attached, once its object sits in a live scene),
//   OnEnable, Start (first frame, before its first Update), Update, LateUpdate,
//   OnDisable, OnDestroy (destruction is deferred to the end of the frame).
// A component on a switched-off object is created but neither enabled nor started until the
// object is on. Once Destroy has been called on a component or its object, it gets no more
// Start, Update or LateUpdate calls; OnDisable and OnDestroy follow at the end of the frame.
// Nothing runs for objects outside live scenes (templates held in memory).
#include "platform/scene/Object.h"

namespace tx {

class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;

    // The component's own switch.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy of a live scene.
    bool IsActiveAndEnabled() const { return enabledNotified_; }
    bool HasStarted() const { return started_; }

    template <class T>
    T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Components without per-frame work (transforms, pure data holders) may switch the calls off.
    void SetReceivesUpdates(bool receives) { receivesUpdates_ = receives; }

    void RequestDestroy() override;

private:
    friend class World;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledNotified_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyDone_ = false;
    bool receivesUpdates_ = true;
    std::ptrdiff_t updateIndex_ = -1;
};

}  // namespace tx

// GameObject completes the component lookups declared above.
#include "platform/scene/GameObject.h"
