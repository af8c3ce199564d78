/*
 * Turns template JSON into an object tree inside a holder scene. The other entry points lead to
 * the overload that takes the holder, which parses the text, has the tree read and then delivers
 * the problems of both steps together.
 */
#include "platform/content/TemplateLoader.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentHolder.h"
#include "platform/content/ContentLayout.h"
#include "platform/content/TemplateReader.h"
#include "platform/core/Log.h"

namespace tx {
GameObject* TemplateLoader::Load(std::string_view jsonText, std::string_view source, Scene& holder,
                                 std::vector<ContentProblem>* problems) {
    content_detail::ReadContext context(std::string(source), true, true);
    GameObject* root = nullptr;
    if (auto json = content_detail::ParseJson(jsonText, context))
        root = content_detail::ReadTemplate(
            *json, ContentLayout::NameOfKey(ContentLayout::KeyOfFile(std::string(source))), &holder, context);
    // Also runs when parsing failed and there is no root to return.
    ContentProblem::Deliver(context.Problems(), problems);
    return root;
}

GameObject* TemplateLoader::Load(std::string_view jsonText, std::string_view source,
                                 std::vector<ContentProblem>* problems) {
    return Load(jsonText, source, ContentHolder::Get().Templates(), problems);
}

GameObject* TemplateLoader::LoadFile(const std::filesystem::path& file, std::vector<ContentProblem>* problems) {
    const auto text = ContentProblem::ReadFile(file, "template", problems);
    if (!text) return nullptr;
    // The path doubles as the source, from which the root gets its default name if the JSON gives
    // none.
    return Load(*text, file.string(), problems);
}

}  // namespace tx
