#pragma once
// Checks a whole content folder and reports every problem in one run, each with its file
// (relative to the folder), its place in the file and a plain message: bad JSON (with line and
// column), keys that appear twice, unknown types and fields, values of the wrong type,
// enumeration names that do not exist, references to objects or data assets that are not
// there, asset keys that name no asset of the folder (or one of the wrong kind), files below
// Assets/ of no known kind, picture, sound and text files that are empty or damaged, language
// sheets with faults (SheetFile), and two files that give the same key. Checks the game adds
// (AddFolderCheck) run after the files' own.
// Nothing is built: no engine is needed. The content types must be registered first (faults
// in the type declarations themselves are ContentTypes::CheckDeclarations()'s to find).
#include <cstddef>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace tx {

class ContentValidator {
public:
    struct Result {
        std::vector<ContentProblem> problems;  // by file, in the order found
        std::size_t assetCount = 0;
    };
    static Result Validate(const std::filesystem::path& folder);

    // A check over the whole folder that knows more than one file (a manager's settings and
    // the sheets it names); it adds what it finds to `problems`. Registered once per process
    // (a check of the same name is replaced), like the content types.
    using FolderCheck = std::function<void(const std::filesystem::path& folder, std::vector<ContentProblem>& problems)>;
    static void AddFolderCheck(std::string name, FolderCheck check);
    // A folder beside Assets/ (its name relative to the content folder) whose files ship with
    // the program instead of being downloaded: each is checked as an asset of its kind would
    // be (its references to assets included), but it is no asset and gives no key. Registered
    // once per process, like the checks.
    static void AddBuiltInFolder(std::string folder);

    // Writes each problem on a line and a closing summary; 0 when the content is sound, 1 when
    // there are problems.
    static int Report(const Result& result, std::ostream& out);
};

// Every problem of the content folder (empty when it is sound).
std::vector<ContentProblem> ValidateContent(const std::filesystem::path& folder);

}  // namespace tx
