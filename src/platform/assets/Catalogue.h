#pragma once
// The list of every asset and bundle of one packed content folder ("catalogue.json").
//
//   {
//     "format": "tanxun-catalogue", "version": 1,
//     "bundles": [ {"name": "UI", "file": "UI.bundle", "size": 1234, "sha256": "<64 hex>"}, … ],
//     "assets":  [ {"key": "Assets/UI/Logo.png", "kind": "Sprite", "bundle": "UI", "size": 99}, … ]
//   }
//
// Bundles are sorted by name and assets by key, so one content folder always gives the same
// text. Parsing checks everything a reader relies on (known kinds, existing bundles, unique
// keys, safe file names, well-formed digests) and names the offending entry.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/content/AssetKind.h"

namespace tx {

struct CatalogueBundle {
    std::string name;  // "UI", "Levels/Level01"
    std::string file;  // "UI.bundle", "Levels-Level01.bundle": a plain file name
    std::int64_t size = 0;
    std::string sha256;  // 64 lower-case hexadecimal digits
};

struct CatalogueAsset {
    std::string key;
    AssetKind kind = AssetKind::Text;
    std::string bundle;  // the name of its bundle
    std::int64_t size = 0;
};

class Catalogue {
public:
    // The catalogue's file name beside its bundles.
    static constexpr const char* kFileName = "catalogue.json";
    static constexpr int kVersion = 1;

    Catalogue() = default;
    // Sorts and indexes; throws std::invalid_argument when the lists contradict each other.
    Catalogue(std::vector<CatalogueBundle> bundles, std::vector<CatalogueAsset> assets);

    // Reads catalogue text; throws std::invalid_argument naming `source` and the bad entry.
    static Catalogue Parse(std::string_view text, std::string_view source);
    // The catalogue as JSON text (two-space indent, trailing newline).
    std::string ToJson() const;

    const std::vector<CatalogueBundle>& Bundles() const { return bundles_; }
    const std::vector<CatalogueAsset>& Assets() const { return assets_; }
    const CatalogueAsset* FindAsset(std::string_view key) const;
    const CatalogueBundle* FindBundle(std::string_view name) const;

    // A bundle's file name for its name: '/' becomes '-', then ".bundle".
    static std::string FileNameFor(std::string_view bundleName);
    // A bundle name made of '/'-separated parts of [A-Za-z0-9_.-], none empty or starting with '.'.
    static bool IsSafeBundleName(std::string_view name);
    // A plain file name of [A-Za-z0-9_.-] that does not start with '.'.
    static bool IsSafeFileName(std::string_view name);
    static bool IsSha256Hex(std::string_view text);

private:
    void Index();

    std::vector<CatalogueBundle> bundles_;
    std::vector<CatalogueAsset> assets_;
    std::unordered_map<std::string_view, std::size_t> assetIndex_;
    std::unordered_map<std::string_view, std::size_t> bundleIndex_;
};

}  // namespace tx
