/*
 * Parses JSON text and hands the root value to the shared data asset reader, with one context
 * collecting the problems of both steps.
 */
#include "platform/content/DataAssetLoader.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentLayout.h"
#include "platform/content/DataAssetReader.h"
#include "platform/core/Log.h"

namespace tx {
std::unique_ptr<DataAsset> DataAssetLoader::Load(std::string_view jsonText, std::string_view source,
                                                 std::string assetName, std::vector<ContentProblem>* problems) {
    content_detail::ReadContext context(std::string(source), true, false);
    std::unique_ptr<DataAsset> asset;
    if (auto json = content_detail::ParseJson(jsonText, context))
        asset = content_detail::ReadDataAsset(*json, assetName, context);
    // Runs after a failed parse too, so the caller learns why the result is null.
    ContentProblem::Deliver(context.Problems(), problems);
    return asset;
}

std::unique_ptr<DataAsset> DataAssetLoader::LoadFile(const std::filesystem::path& file,
                                                     std::vector<ContentProblem>* problems) {
    const auto text = ContentProblem::ReadFile(file, "data asset", problems);
    if (!text) return nullptr;
    // Messages show the full file path, while the asset's name is taken from the key derived from
    // it.
    return Load(*text, file.string(), ContentLayout::NameOfKey(ContentLayout::KeyOfFile(file)), problems);
}

}  // namespace tx
