#pragma once
// Builds data assets from their JSON text:
//   {"$type": "SceneInfoManager", "field": value, ...}
// The type is a registered data asset type; the asset's name is the asset name (the key's
// last part, "Assets/Config/GameConfig.asset" → "GameConfig").
//
// Data assets may own further data assets in their fields (std::unique_ptr / shared_ptr, or
// lists of them), each written {"$type": "SceneInfo", "$name": "Main", ...} ("$type" may be
// left out when the field's type is the one meant). A field Ref<SomeDataAsset> names one of
// the data assets of the same file by its name ("relatedScenes": ["Main", "Level"]); the
// file's own asset goes by the asset name. Names of the data assets of one file are unique.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentProblem.h"
#include "platform/scene/DataAsset.h"

namespace tx {

class DataAssetLoader {
public:
    // `source` names the text in messages (the asset key or file); `assetName` is the asset's
    // name. Problems go to `problems` when given, else to the error log; what is sound is
    // built anyway. Null when the text is no JSON object or names no registered data asset type.
    static std::unique_ptr<DataAsset> Load(std::string_view jsonText, std::string_view source, std::string assetName,
                                           std::vector<ContentProblem>* problems = nullptr);
    // Reads a data asset file; the name comes from the file name ("GameConfig.asset.json" → "GameConfig").
    static std::unique_ptr<DataAsset> LoadFile(const std::filesystem::path& file,
                                               std::vector<ContentProblem>* problems = nullptr);
};

}  // namespace tx
