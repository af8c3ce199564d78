#pragma once
// Where assets live in a content folder and what their keys are. Under the content folder,
// asset files live below "Assets/"; a file's key is its path relative to the content folder
// ('/' separated) with a trailing ".json" removed:
//   Assets/UI/StartPanel.template.json   → Assets/UI/StartPanel.template   (template)
//   Assets/Config/GameConfig.asset.json  → Assets/Config/GameConfig.asset  (data asset)
//   Assets/Sprites/btn.png | .svg        → same text                       (sprite)
//   Assets/Audio/click.wav | .ogg        → same text                       (audio clip)
//   Assets/Text/notice.txt | .csv        → same text                       (text)
//   Assets/Localisation/Strings.sheet.csv → Assets/Localisation/Strings.asset (data asset,
//                                           a language sheet; see SheetFile)
// Extensions are lower case. Anything else below Assets/ is not a known asset kind; files
// outside Assets/ are not assets.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/AssetKey.h"

namespace tx {

class ContentLayout {
public:
    static constexpr std::string_view AssetsFolder = "Assets";
    static constexpr std::string_view KeyPrefix = "Assets/";

    // The kind of the asset file at `relativePath` (relative to the content folder), or
    // nothing when it is no known kind (or lies outside Assets/).
    static std::optional<AssetKind> KindOfFile(std::string_view relativePath);
    // The key of the asset file at `relativePath`: the '/' separated path without a trailing ".json".
    static std::string KeyOfFile(const std::filesystem::path& relativePath);
    // The kind a key names, from its ending ("….template" → Template); nothing when unknown.
    static std::optional<AssetKind> KindOfKey(std::string_view key);
    // The asset's name: the last part of the key without its kind ending
    // ("Assets/Config/GameConfig.asset" → "GameConfig", "Assets/Sprites/btn.png" → "btn").
    static std::string NameOfKey(std::string_view key);
    // The file of a key inside `contentFolder` ("….template" → "….template.json").
    static std::filesystem::path FileOfKey(const std::filesystem::path& contentFolder, std::string_view key);
    // The language sheet that would give a data asset key ("….asset" → "….sheet.csv"); empty
    // for keys of other kinds.
    static std::filesystem::path SheetFileOfKey(const std::filesystem::path& contentFolder, std::string_view key);
};

}  // namespace tx
