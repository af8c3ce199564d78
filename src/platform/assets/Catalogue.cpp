/*
 * Turns catalogue text into checked, sorted lists of bundles and assets, and back into text. Parse
 * checks the JSON field by field, then hands both lists to the constructor, which sorts them and
 * calls Index to check names, digests, sizes and cross references. Lists built in code go through
 * the same constructor, so they meet the same rules as parsed ones. The two lookup maps hold
 * positions in the sorted lists, so sorting has to come before indexing.
 */
#include "platform/assets/Catalogue.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace tx {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kFormat = "tanxun-catalogue";

// Compares plain ASCII ranges, so the answer does not depend on the locale. '/' is not in the set,
// which is why IsSafeBundleName has to split on it first.
bool IsSafeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

// Marked noreturn because callers use the checked value straight after the test, with no other
// branch.
[[noreturn]] void Fail(std::string_view source, const std::string& what) {
    throw std::invalid_argument("catalogue " + std::string(source) + ": " + what);
}

// The result refers into `object`, so it is usable only while the parsed document is alive.
const Json& Field(const Json& object, const char* name, const std::string& where, std::string_view source) {
    auto it = object.find(name);
    if (it == object.end()) Fail(source, where + ": missing \"" + name + "\"");
    return *it;
}

std::string TextField(const Json& object, const char* name, const std::string& where, std::string_view source) {
    const Json& value = Field(object, name, where, source);
    if (!value.is_string()) Fail(source, where + "." + name + ": expected text");
    return value.get<std::string>();
}

std::int64_t SizeField(const Json& object, const char* name, const std::string& where, std::string_view source) {
    const Json& value = Field(object, name, where, source);
    // The parser stores non-negative whole numbers as unsigned, so the upper bound is tested
    // before the signed read: 9223372036854775808 (INT64_MAX + 1) would otherwise turn negative. A
    // number written as 1.0 is a float and is refused.
    if (!value.is_number_integer() || (value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX) ||
        value.get<std::int64_t>() < 0)
        Fail(source, where + "." + name + ": expected a byte count (a whole number, 0 or more)");
    return value.get<std::int64_t>();
}

}  // namespace

Catalogue::Catalogue(std::vector<CatalogueBundle> bundles, std::vector<CatalogueAsset> assets)
    : bundles_(std::move(bundles)), assets_(std::move(assets)) {
    std::sort(bundles_.begin(), bundles_.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    std::sort(assets_.begin(), assets_.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    Index();
}

// The map keys are views of the strings held in bundles_ and assets_, so neither list may change
// after this without indexing again. The first broken rule throws.
void Catalogue::Index() {
    bundleIndex_.clear();
    assetIndex_.clear();
    // File names need their own duplicate check because different bundle names can lead to one
    // file: FileNameFor gives "a-b.bundle" for both "a/b" and "a-b".
    std::unordered_map<std::string_view, std::size_t> files;
    for (std::size_t i = 0; i < bundles_.size(); ++i) {
        const CatalogueBundle& bundle = bundles_[i];
        if (!IsSafeBundleName(bundle.name))
            throw std::invalid_argument("bundle name \"" + bundle.name + "\" is not allowed");
        if (!IsSafeFileName(bundle.file))
            throw std::invalid_argument("bundle \"" + bundle.name + "\": file name \"" + bundle.file +
                                        "\" is not allowed");
        if (!IsSha256Hex(bundle.sha256))
            throw std::invalid_argument("bundle \"" + bundle.name +
                                        "\": sha256 must be 64 lower-case hexadecimal digits");
        if (bundle.size < 0) throw std::invalid_argument("bundle \"" + bundle.name + "\": negative size");
        if (!bundleIndex_.emplace(bundle.name, i).second)
            throw std::invalid_argument("bundle \"" + bundle.name + "\" is listed twice");
        // A failed emplace leaves the earlier entry in place, so files[bundle.file] still leads to
        // the first bundle and the message can name both.
        if (!files.emplace(bundle.file, i).second)
            throw std::invalid_argument("bundles \"" + bundles_[files[bundle.file]].name + "\" and \"" + bundle.name +
                                        "\" share the file \"" + bundle.file + "\"");
    }
    // Runs after the bundle loop because each asset's bundle is looked up in the finished
    // bundleIndex_.
    for (std::size_t i = 0; i < assets_.size(); ++i) {
        const CatalogueAsset& asset = assets_[i];
        if (asset.key.empty()) throw std::invalid_argument("an asset has an empty key");
        if (!bundleIndex_.contains(asset.bundle))
            throw std::invalid_argument("asset \"" + asset.key + "\": no bundle named \"" + asset.bundle + "\"");
        if (asset.size < 0) throw std::invalid_argument("asset \"" + asset.key + "\": negative size");
        if (!assetIndex_.emplace(asset.key, i).second)
            throw std::invalid_argument("asset \"" + asset.key + "\" is listed twice");
    }
}

Catalogue Catalogue::Parse(std::string_view text, std::string_view source) {
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        Fail(source, std::string("not valid JSON: ") + e.what());
    }
    // The order of checks matters from here on: shape, then format, then version, so that a
    // foreign or differently versioned file is reported as such and not as a missing field.
    if (!root.is_object()) Fail(source, "expected a JSON object");
    auto format = root.find("format");
    if (format == root.end() || !format->is_string() || format->get<std::string>() != kFormat)
        Fail(source, "\"format\" must be \"" + std::string(kFormat) + "\"");
    auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer()) Fail(source, "\"version\" must be a whole number");
    if (version->get<std::int64_t>() != kVersion)
        Fail(source, "version " + version->dump() + " is not supported (this build reads version " +
                         std::to_string(kVersion) + ")");

    std::vector<CatalogueBundle> bundles;
    const Json& bundleList = Field(root, "bundles", "catalogue", source);
    if (!bundleList.is_array()) Fail(source, "\"bundles\" must be a list");
    for (std::size_t i = 0; i < bundleList.size(); ++i) {
        const Json& entry = bundleList[i];
        // Counts from 0 in the order of the text, before any sorting, so the error points to the
        // entry as written.
        const std::string where = "bundles[" + std::to_string(i) + "]";
        if (!entry.is_object()) Fail(source, where + ": expected an object");
        CatalogueBundle bundle;
        bundle.name = TextField(entry, "name", where, source);
        bundle.file = TextField(entry, "file", where, source);
        bundle.size = SizeField(entry, "size", where, source);
        bundle.sha256 = TextField(entry, "sha256", where, source);
        bundles.push_back(std::move(bundle));
    }
    std::vector<CatalogueAsset> assets;
    const Json& assetList = Field(root, "assets", "catalogue", source);
    if (!assetList.is_array()) Fail(source, "\"assets\" must be a list");
    for (std::size_t i = 0; i < assetList.size(); ++i) {
        const Json& entry = assetList[i];
        const std::string where = "assets[" + std::to_string(i) + "]";
        if (!entry.is_object()) Fail(source, where + ": expected an object");
        CatalogueAsset asset;
        asset.key = TextField(entry, "key", where, source);
        const std::string kind = TextField(entry, "kind", where, source);
        auto parsed = AssetKinds::Parse(kind);
        // The key is read before the kind so that this message can quote it.
        if (!parsed) Fail(source, where + " (\"" + asset.key + "\"): unknown kind \"" + kind + "\"");
        asset.kind = *parsed;
        asset.bundle = TextField(entry, "bundle", where, source);
        asset.size = SizeField(entry, "size", where, source);
        assets.push_back(std::move(asset));
    }
    // The constructor's errors name the entry but not the source; passing them through Fail adds
    // it.
    try {
        return Catalogue(std::move(bundles), std::move(assets));
    } catch (const std::invalid_argument& e) {
        Fail(source, e.what());
    }
}

// Both lists are already sorted by the constructor, so equal content gives equal text whatever
// order it was supplied in.
std::string Catalogue::ToJson() const {
    Json bundles = Json::array();
    for (const CatalogueBundle& b : bundles_)
        bundles.push_back(Json{{"name", b.name}, {"file", b.file}, {"size", b.size}, {"sha256", b.sha256}});
    Json assets = Json::array();
    for (const CatalogueAsset& a : assets_)
        assets.push_back(Json{
            {"key", a.key}, {"kind", std::string(AssetKinds::Name(a.kind))}, {"bundle", a.bundle}, {"size", a.size}});
    // nlohmann's object keeps keys sorted, so the layout is fixed.
    Json root{{"format", kFormat}, {"version", kVersion}, {"bundles", bundles}, {"assets", assets}};
    return root.dump(2) + "\n";
}

// The pointer leads into assets_ and lasts no longer than that list; an unknown key gives nullptr.
const CatalogueAsset* Catalogue::FindAsset(std::string_view key) const {
    auto it = assetIndex_.find(key);
    return it == assetIndex_.end() ? nullptr : &assets_[it->second];
}

const CatalogueBundle* Catalogue::FindBundle(std::string_view name) const {
    auto it = bundleIndex_.find(name);
    return it == bundleIndex_.end() ? nullptr : &bundles_[it->second];
}

// Does not check the name. The suffix adds 7 characters, so a 193-character name gives a file name
// of 200, the longest IsSafeFileName accepts.
std::string Catalogue::FileNameFor(std::string_view bundleName) {
    std::string file(bundleName);
    std::replace(file.begin(), file.end(), '/', '-');
    return file + ".bundle";
}

bool Catalogue::IsSafeBundleName(std::string_view name) {
    if (name.empty()) return false;
    std::size_t start = 0;
    // Checks one part per turn. For "UI/" the first part is "UI"; the search then starts at 3, the
    // end of the text, and yields an empty part, which is refused. A leading or doubled '/' fails
    // the same way. The 200-character limit applies to each part, not to the whole name.
    while (true) {
        const std::size_t end = name.find('/', start);
        const std::string_view part = name.substr(start, end == std::string_view::npos ? name.npos : end - start);
        if (!IsSafeFileName(part)) return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

bool Catalogue::IsSafeFileName(std::string_view name) {
    // Refusing a leading '.' also rules out "." and "..", so a name cannot step to another folder.
    if (name.empty() || name.size() > 200 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), IsSafeChar);
}

// Upper-case digits are refused, which leaves one spelling per digest, the same one
// Sha256::FinishHex writes.
bool Catalogue::IsSha256Hex(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace tx
