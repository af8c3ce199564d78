#pragma once
// An asset key as content writes it ("Assets/UI/StartPanel.template", "Assets/Sprites/btn.png"),
// and the kinds of asset a key can name.
#include <optional>
#include <string>
#include <string_view>

namespace tx {

enum class AssetKind {
    Any,        // any existing asset
    Template,   // Assets/…/Name.template.json → key "Assets/…/Name.template"
    DataAsset,  // Assets/…/Name.asset.json    → key "Assets/…/Name.asset"
    Sprite,     // .png, .svg
    AudioClip,  // .wav, .ogg
    Text,       // .txt, .csv
};

// "a template", "a sprite", … (for messages).
std::string_view AssetKindName(AssetKind kind);

struct AssetKey {
    std::string key;

    AssetKey() = default;
    AssetKey(std::string text) : key(std::move(text)) {}
    AssetKey(const char* text) : key(text) {}

    bool Empty() const { return key.empty(); }
    bool operator==(const AssetKey&) const = default;
};

}  // namespace tx
