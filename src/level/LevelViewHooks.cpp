/*
 * Finds the view hooks that belong to the running engine.
 */
#include "level/LevelViewHooks.h"

#include "platform/core/Engine.h"

namespace tx {

LevelViewHooks& LevelViewHooks::Get() { return Engine::Current().Service<LevelViewHooks>(); }

}  // namespace tx
