/*
 * Keeps one constant name table and answers both lookups from it, so a layer's number is simply
 * its index there.
 */
#include "platform/render/SortingLayers.h"

#include "platform/content/ContentTypes.h"

namespace tx {
namespace {

// Back to front; a layer's value is its place. Keep "Default" first: renderers that name no
// layer are on value 0.
constexpr const char* kLayerNames[] = {"Default", "Game", "CloseUp", "GameUi", "Mask"};
constexpr int kLayerCount = static_cast<int>(sizeof kLayerNames / sizeof kLayerNames[0]);

}  // namespace

const std::vector<std::string>& SortingLayers::Names() {
    static const std::vector<std::string> names(std::begin(kLayerNames), std::end(kLayerNames));
    return names;
}

std::optional<int> SortingLayers::ValueOf(std::string_view name) {
    for (int i = 0; i < kLayerCount; ++i)
        if (name == kLayerNames[i]) return i;
    return std::nullopt;
}

// The range check comes first because code may hold values outside the table: -1 or 5 gives an
// empty string instead of reading past the array.
std::string SortingLayers::NameOf(int value) {
    return value >= 0 && value < kLayerCount ? kLayerNames[value] : std::string();
}

void SortingLayers::RegisterContentNames() {
    // The pairs below are written out by hand, so a sixth name in the table stops the build here
    // until its pair is added too.
    static_assert(kLayerCount == 5, "list every layer of the table here");
    auto id = [](int i) { return static_cast<SortingLayerId>(i); };
    ContentTypes::RegisterEnum<SortingLayerId>("SortingLayer", {{kLayerNames[0], id(0)},
                                                                {kLayerNames[1], id(1)},
                                                                {kLayerNames[2], id(2)},
                                                                {kLayerNames[3], id(3)},
                                                                {kLayerNames[4], id(4)}});
}

}  // namespace tx
