#pragma once
// Connects the scene system to the asset system: templates and data assets decode through the
// content model, and the scene records' loads go to AssetSystem.
namespace tx {

// Registers the template and data-asset decoders with the running engine's asset system and
// makes it the back-end of AssetsHandler.
void UseAssetSystemForScenes();

}  // namespace tx
