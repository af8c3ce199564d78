#pragma once
// Registers the game's screen-adaptation components (SafeAreaRect, AdaptationTool and its
// AdaptionData records, TransformWorldPositionLinker) and the button press effect with the
// content registry, together with the layout types they use. Safe to call more than once.
namespace tx {

void RegisterWidgetTypes();

}  // namespace tx
