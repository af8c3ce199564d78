#pragma once
// Registers the game's screen-adaptation components (SafeAreaRect, AdaptationTool and its
// AdaptionData records, TransformWorldPositionLinker) with the content registry, together with
// the layout types they use. Safe to call more than once.
namespace tx {

void RegisterUiGameTypes();

}  // namespace tx
