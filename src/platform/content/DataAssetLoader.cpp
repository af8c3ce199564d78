#include "platform/content/DataAssetLoader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/content/ContentLayout.h"
#include "platform/content/DataAssetReader.h"
#include "platform/core/Log.h"

namespace tx {
namespace {

void Hand(std::vector<ContentProblem>& found, std::vector<ContentProblem>* problems) {
    if (problems) {
        problems->insert(problems->end(), found.begin(), found.end());
        return;
    }
    for (const ContentProblem& p : found) Log::Error(p.ToString());
}

}  // namespace

std::unique_ptr<DataAsset> DataAssetLoader::Load(std::string_view jsonText, std::string_view source, std::string assetName,
                                                 std::vector<ContentProblem>* problems) {
    content_detail::ReadContext context(std::string(source), true, false);
    std::unique_ptr<DataAsset> asset;
    if (auto json = content_detail::ParseJson(jsonText, context)) asset = content_detail::ReadDataAsset(*json, assetName, context);
    Hand(context.Problems(), problems);
    return asset;
}

std::unique_ptr<DataAsset> DataAssetLoader::LoadFile(const std::filesystem::path& file, std::vector<ContentProblem>* problems) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::vector<ContentProblem> found{{file.string(), "", "cannot open the data asset file"}};
        Hand(found, problems);
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Load(text.str(), file.string(), ContentLayout::NameOfKey(ContentLayout::KeyOfFile(file)), problems);
}

}  // namespace tx
