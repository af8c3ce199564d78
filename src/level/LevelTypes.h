#pragma once
// Registers the level play types with the content system (records, data assets, components).
namespace tx {
void RegisterLevelTypes();
}  // namespace tx
