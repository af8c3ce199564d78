#pragma once
// The content check that knows the language controllers: each MLSController asset of a
// content folder against the sheets it names (its own and those of its remote bundles).
// A sheet's header names languages of the controller's languageOrder (each once, any subset:
// one sheet per language is the usual shape); for one language an identifier may be a row of
// only one of the controller's sheets (reported with both files); an identifier of a sheet
// without a Simplified Chinese column needs a Chinese row in another sheet; multiLanguageSpriteFolder has one folder per
// language; languageOrder holds the game's language. Problems name the file and line.
#include <filesystem>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace tx {

class LanguageSheetCheck {
public:
    static void Run(const std::filesystem::path& contentFolder, std::vector<ContentProblem>& problems);
};

}  // namespace tx
