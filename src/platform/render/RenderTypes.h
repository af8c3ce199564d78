#pragma once
// Registers the drawing components (Camera, SpriteRenderer, SpriteMask, SortingGroup), the
// Material record and the enumerations (mask interaction, the sorting layer names) with the
// content registry. Safe to call more than once.
namespace tx {

void RegisterRenderTypes();

}  // namespace tx
