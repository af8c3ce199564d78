#pragma once
// Lets a level's scripted animation move the view: beside a timeline player, every focus clip
// that starts playing moves the level view to the clip track's bound object once (0.5 s, as
// LevelManager::DoFocus). Give the track no target, so that the bound object stays where it is.
#include "platform/content/TypeInfo.h"
#include "platform/scene/Component.h"

namespace tx {

class DoFocusBehaviour : public Component {
public:
    // Set once the current clip has moved the view.
    bool started = false;

    static void Reflect(TypeInfo<DoFocusBehaviour>&) {}

protected:
    void Awake() override;
};

}  // namespace tx
