#include "boot/GameTypes.h"

#include "platform/audio/AudioTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "scenes/SceneTypes.h"

namespace tx {

void RegisterGameTypes() {
    RegisterAudioTypes();
    RegisterPhysicsTypes();
    RegisterSceneTypes();
}

}  // namespace tx
