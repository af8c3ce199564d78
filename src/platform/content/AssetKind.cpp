/*
 * Maps asset kinds to names and back, and content paths to a key and kind. Both name lookups read
 * one table, so they stay each other's inverse. ForContentFile tests suffixes from the most
 * specific to the most general, and the first match decides.
 */
#include "platform/content/AssetKind.h"

#include <array>
#include <cctype>
#include <stdexcept>
#include <utility>

namespace tx {
namespace {

// Any has no entry, so Name gives "Unknown" for it and Parse does not accept "Any".
constexpr std::array<std::pair<AssetKind, std::string_view>, 5> kNames{{
    {AssetKind::Template, "Template"},
    {AssetKind::DataAsset, "DataAsset"},
    {AssetKind::Sprite, "Sprite"},
    {AssetKind::AudioClip, "AudioClip"},
    {AssetKind::Text, "Text"},
}};

// Only the text is lowered, so the suffix must be given in lower case.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    text.remove_prefix(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != suffix[i]) return false;
    return true;
}

}  // namespace

std::string_view AssetKinds::Name(AssetKind kind) {
    for (const auto& [k, name] : kNames)
        if (k == kind) return name;
    return "Unknown";
}

std::optional<AssetKind> AssetKinds::Parse(std::string_view name) {
    for (const auto& [kind, text] : kNames)
        if (text == name) return kind;
    return std::nullopt;
}

bool AssetKinds::IsBuiltIn(AssetKind kind) {
    return kind == AssetKind::Sprite || kind == AssetKind::AudioClip || kind == AssetKind::Text;
}

std::optional<AssetKinds::KeyAndKind> AssetKinds::ForContentFile(std::string_view path) {
    constexpr std::string_view kRoot = "Assets/";
    // This prefix is compared with regard to case, unlike the suffixes: "assets/a.png" is not an
    // asset.
    if (path.substr(0, kRoot.size()) != kRoot) return std::nullopt;
    const std::string_view name = path.substr(path.rfind('/') + 1);
    // A path ending in a slash, such as "Assets/UI/", leaves no name.
    if (name.empty()) throw std::invalid_argument(std::string(path) + ": not a file name");
    // Suffixes compared without regard to case; the key keeps the file's own spelling.
    if (EndsWithNoCase(path, ".template.json"))
        return KeyAndKind{std::string(path.substr(0, path.size() - 5)), AssetKind::Template};
    if (EndsWithNoCase(path, ".asset.json"))
        return KeyAndKind{std::string(path.substr(0, path.size() - 5)), AssetKind::DataAsset};
    // Must come before the plain .csv test, which would make it Text. Ten characters go and
    // ".asset" is added: "Strings.sheet.csv" becomes "Strings.asset". A file named just
    // ".sheet.csv" has no stem and falls through to Text.
    if (EndsWithNoCase(path, ".sheet.csv") && name.size() > std::string_view(".sheet.csv").size())
        return KeyAndKind{std::string(path.substr(0, path.size() - 10)) + ".asset",
                          AssetKind::DataAsset};  // a language sheet
    // Reached only by JSON files that matched neither double suffix above.
    if (EndsWithNoCase(path, ".json"))
        throw std::invalid_argument(std::string(path) +
                                    ": a JSON file below Assets/ must end in .template.json or .asset.json");
    if (EndsWithNoCase(path, ".png") || EndsWithNoCase(path, ".svg"))
        return KeyAndKind{std::string(path), AssetKind::Sprite};
    if (EndsWithNoCase(path, ".wav") || EndsWithNoCase(path, ".ogg"))
        return KeyAndKind{std::string(path), AssetKind::AudioClip};
    if (EndsWithNoCase(path, ".txt") || EndsWithNoCase(path, ".csv"))
        return KeyAndKind{std::string(path), AssetKind::Text};
    throw std::invalid_argument(
        std::string(path) +
        ": not a known asset file (.template.json, .asset.json, .png, .svg, .wav, .ogg, .txt, .csv, .sheet.csv)");
}

}  // namespace tx
