/*
 * Takes a raycaster off its event system when it is destroyed, if registered.
 */
#include "platform/input/Raycaster.h"

#include "platform/input/EventSystem.h"

namespace tx {

Raycaster::~Raycaster() {
    if (system_) system_->RemoveRaycaster(*this);
}

}  // namespace tx
