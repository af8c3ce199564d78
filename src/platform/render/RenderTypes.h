#pragma once
// Registers the drawing components (Camera, SpriteRenderer, SpriteMask), the Material record and their
// enumeration with the content registry. Safe to call more than once.
namespace tx {

void RegisterRenderTypes();

}  // namespace tx
