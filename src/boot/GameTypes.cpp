#include "boot/GameTypes.h"

#include "scenes/SceneTypes.h"

namespace tx {

void RegisterGameTypes() { RegisterSceneTypes(); }

}  // namespace tx
