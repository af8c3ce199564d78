#include "platform/content/TemplateLoader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/content/ContentHolder.h"
#include "platform/content/ContentLayout.h"
#include "platform/content/TemplateReader.h"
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

GameObject* TemplateLoader::Load(std::string_view jsonText, std::string_view source, Scene& holder,
                                 std::vector<ContentProblem>* problems) {
    content_detail::ReadContext context(std::string(source), true, true);
    GameObject* root = nullptr;
    if (auto json = content_detail::ParseJson(jsonText, context))
        root = content_detail::ReadTemplate(*json, ContentLayout::NameOfKey(ContentLayout::KeyOfFile(std::string(source))), &holder,
                                            context);
    Hand(context.Problems(), problems);
    return root;
}

GameObject* TemplateLoader::Load(std::string_view jsonText, std::string_view source, std::vector<ContentProblem>* problems) {
    return Load(jsonText, source, ContentHolder::Get().Templates(), problems);
}

GameObject* TemplateLoader::LoadFile(const std::filesystem::path& file, std::vector<ContentProblem>* problems) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::vector<ContentProblem> found{{file.string(), "", "cannot open the template file"}};
        Hand(found, problems);
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Load(text.str(), file.string(), problems);
}

}  // namespace tx
