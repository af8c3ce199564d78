#pragma once
// The content check that knows the language controllers: each MLSController asset of a
// content folder against the sheets it names (its own and those of its remote bundles).
// A sheet's header must name the controller's languageOrder, in order; an identifier may be
// a row of only one of the controller's sheets; multiLanguageSpriteFolder has one folder per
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
