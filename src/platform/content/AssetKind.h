#pragma once
// The kinds of content the asset system loads, and how a file below the content folder's
// "Assets/" maps to a key and a kind.
//
//   Assets/UI/StartPanel.template.json → key "Assets/UI/StartPanel.template", Template
//   Assets/Config/GameConfig.asset.json → key "Assets/Config/GameConfig.asset", DataAsset
//   Assets/UI/Logo.png, .svg            → key unchanged, Sprite
//   Assets/Sounds/Click.wav, .ogg       → key unchanged, AudioClip
//   Assets/Text/Notes.txt, .csv         → key unchanged, Text
//   Assets/Localisation/Strings.sheet.csv → key "Assets/Localisation/Strings.asset", DataAsset
//                                          (a language sheet, converted when packed)
#include <optional>
#include <string>
#include <string_view>

namespace tx {

// `Any` is never the kind of an asset: content fields use it for keys that may name any kind.
enum class AssetKind { Template, DataAsset, Sprite, AudioClip, Text, Any };

class AssetKinds {
public:
    static std::string_view Name(AssetKind kind);                  // "Template", "Sprite", …
    static std::optional<AssetKind> Parse(std::string_view name);  // the inverse of Name
    // True when assets of this kind are decoded on a worker thread by the asset system itself.
    static bool IsBuiltIn(AssetKind kind);

    // The key and kind of a content file, from its path relative to the content folder
    // ('/' separators). Empty when the file is not an asset (outside "Assets/"); throws
    // std::invalid_argument naming the file when it is below "Assets/" but of no known kind.
    struct KeyAndKind {
        std::string key;
        AssetKind kind;
    };
    static std::optional<KeyAndKind> ForContentFile(std::string_view relativePath);
};

}  // namespace tx
