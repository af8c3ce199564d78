/*
 * Fetches the state from the current engine, which must exist.
 */
#include "scenes/SceneManagerState.h"

#include "platform/core/Engine.h"

namespace tx {

SceneManagerState& SceneManagerState::Get() { return Engine::Current().Service<SceneManagerState>(); }

}  // namespace tx
