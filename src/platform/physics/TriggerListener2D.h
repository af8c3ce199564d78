#pragma once
// Opt-in interface for trigger contacts. A component that also derives from TriggerListener2D
// is told when a collider on its object starts or stops touching another collider, one of
// them being a trigger:
//
//   class Threat : public Component, public TriggerListener2D {
//       void OnTriggerEnter2D(Collider2D* other) override { ... }
//   };
//
// `other` is the collider on the other object; it is valid for the duration of the call.
// Calls run on the main loop, after the physics step (or when a touching collider is switched
// off or destroyed), never from inside the physics engine, so a listener may destroy objects
// or switch them off.
namespace tx {

class Collider2D;

class TriggerListener2D {
public:
    virtual ~TriggerListener2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

}  // namespace tx
