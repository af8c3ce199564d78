#pragma once
// An asset key as content writes it ("Assets/UI/StartPanel.template", "Assets/Sprites/btn.png"),
// and the kinds of asset a key can name (AssetKind; Any for a key of any kind).
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/AssetKind.h"

namespace tx {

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
