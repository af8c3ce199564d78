#pragma once
// Base of components that initialise one frame after they are made, through the main-loop
// dispatcher, and only inside a live scene: an object in no live scene, or in a scene with
// fewer than two root objects, is never initialised. There is no second initialisation.
#include "platform/scene/Component.h"

namespace tx {

class BehaviourInit : public Component {
public:
    BehaviourInit();
    bool IsInitialized() const { return initialized_; }

protected:
    // The subclass's initialisation. An error raised here is written to the standard output
    // and swallowed; the component stays uninitialised.
    virtual void Initialize() = 0;

private:
    void initialize();
    bool initialized_ = false;
};

}  // namespace tx
