/*
 * Maps between asset files in a content folder, their keys and their kinds, using text alone:
 * nothing here looks at the disk. The table of key endings drives it all. A path first loses its
 * ".json", if it has one, and what is left is matched against the table like a key. Language
 * sheets are handled apart, since one file ending in ".sheet.csv" stands for a key ending in
 * ".asset".
 */
#include "platform/content/ContentLayout.h"

#include "platform/content/SheetFile.h"

#include <array>
#include <utility>

namespace tx {

// The names carry their article because they are set straight into sentences, as in CheckKey: "is
// a sprite, but this field takes a template".
std::string_view AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Any: return "an asset";
        case AssetKind::Template: return "a template";
        case AssetKind::DataAsset: return "a data asset";
        case AssetKind::Sprite: return "a sprite";
        case AssetKind::AudioClip: return "an audio clip";
        case AssetKind::Text: return "a text";
    }
    return "an asset";
}

namespace {

// Endings as they stand in keys, so without ".json". No entry is the tail of another, so their
// order does not matter. The comparison is exact: "a.PNG" matches nothing.
constexpr std::array<std::pair<std::string_view, AssetKind>, 8> KeyEndings{{
    {".template", AssetKind::Template},
    {".asset", AssetKind::DataAsset},
    {".png", AssetKind::Sprite},
    {".svg", AssetKind::Sprite},
    {".wav", AssetKind::AudioClip},
    {".ogg", AssetKind::AudioClip},
    {".txt", AssetKind::Text},
    {".csv", AssetKind::Text},
}};

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The file name of a key, with a name before its ending ("x/.png" has none).
std::optional<std::pair<std::string_view, AssetKind>> EndingOf(std::string_view key) {
    const auto slash = key.rfind('/');
    const std::string_view file = slash == std::string_view::npos ? key : key.substr(slash + 1);
    for (const auto& [ending, kind] : KeyEndings)
        if (EndsWith(file, ending) && file.size() > ending.size()) return std::pair{ending, kind};
    return std::nullopt;
}

}  // namespace

std::optional<AssetKind> ContentLayout::KindOfKey(std::string_view key) {
    if (!key.starts_with(KeyPrefix)) return std::nullopt;
    if (auto ending = EndingOf(key)) return ending->second;
    return std::nullopt;
}

std::optional<AssetKind> ContentLayout::KindOfFile(std::string_view relativePath) {
    std::string path(relativePath);
    for (char& c : path)
        if (c == '\\') c = '/';
    // Checked after the backslashes are turned, so "Assets\UI\a.png" passes too.
    if (!std::string_view(path).starts_with(KeyPrefix)) return std::nullopt;
    std::string_view view(path);
    // Sheets go first, because EndingOf would take their ".csv" for a plain text. The size test
    // keeps the index in the next line within the text.
    if (SheetFile::IsSheetPath(view) && view.size() > SheetFile::kEnding.size() &&
        view[view.size() - SheetFile::kEnding.size() - 1] != '/')
        return AssetKind::DataAsset;
    const bool json = EndsWith(view, ".json");
    if (json) view.remove_suffix(5);
    auto ending = EndingOf(view);
    if (!ending) return std::nullopt;
    // "Assets/a.asset" without ".json" and "Assets/a.png.json" are both refused.
    const bool structured = ending->second == AssetKind::Template || ending->second == AssetKind::DataAsset;
    // Templates and data assets are JSON files; the other kinds are the files themselves.
    if (structured != json) return std::nullopt;
    return ending->second;
}

std::string ContentLayout::KeyOfFile(const std::filesystem::path& relativePath) {
    std::string key = relativePath.generic_string();
    // "Strings.sheet.csv" and "Strings.asset.json" in one folder therefore give the same key.
    if (SheetFile::IsSheetPath(key)) return key.substr(0, key.size() - SheetFile::kEnding.size()) + ".asset";
    if (EndsWith(key, ".json")) key.resize(key.size() - 5);
    return key;
}

std::string ContentLayout::NameOfKey(std::string_view key) {
    const auto slash = key.rfind('/');
    std::string_view file = slash == std::string_view::npos ? key : key.substr(slash + 1);
    if (auto ending = EndingOf(file)) file.remove_suffix(ending->first.size());
    return std::string(file);
}

std::filesystem::path ContentLayout::FileOfKey(const std::filesystem::path& contentFolder, std::string_view key) {
    std::string file(key);
    // A key of unknown kind is used as the file path unchanged.
    if (auto kind = KindOfKey(key); kind == AssetKind::Template || kind == AssetKind::DataAsset) file += ".json";
    return contentFolder / std::filesystem::path(file);
}

std::filesystem::path ContentLayout::SheetFileOfKey(const std::filesystem::path& contentFolder, std::string_view key) {
    if (KindOfKey(key) != AssetKind::DataAsset) return {};
    std::string file(key.substr(0, key.size() - std::string_view(".asset").size()));
    file += SheetFile::kEnding;
    return contentFolder / std::filesystem::path(file);
}

}  // namespace tx
