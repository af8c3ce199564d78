#pragma once

namespace tx {

// Registers the scene system's content types (components, enumerations). Safe to call again.
void RegisterSceneTypes();

}  // namespace tx
