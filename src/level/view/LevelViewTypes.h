#pragma once
// Registers the level view's components with the content system.
namespace tx {
void RegisterLevelViewTypes();
}  // namespace tx
