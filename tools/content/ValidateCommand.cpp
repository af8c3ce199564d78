/*
 * Runs the content validator over one folder, puts faults in the type declarations ahead of its
 * findings, and hands the merged list to the validator's report, whose result becomes the return
 * value. Unusable arguments end in the usage text before anything is checked.
 */
#include "ValidateCommand.h"

#include "platform/content/ContentTypes.h"
#include "platform/content/ContentValidator.h"

namespace tx {

int RunValidate(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 1 || args[0].empty() || args[0] == "--help" || args[0] == "-h") {
        out << "usage: tanxun-content validate <content folder>\n"
               "Checks every template, data asset, picture, sound and text below <content folder>/Assets\n"
               "and lists each problem with its file and place.\n";
        return 2;
    }
    ContentValidator::Result result = ContentValidator::Validate(args[0]);
    // Faults in the game's own type declarations come first: no content can mend them.
    std::vector<ContentProblem> faults;
    for (const std::string& fault : ContentTypes::CheckDeclarations())
        faults.push_back(ContentProblem{"(content types)", "", fault + " (a program fault)"});
    // Merge before calling Report, so that one call covers both lists.
    result.problems.insert(result.problems.begin(), faults.begin(), faults.end());
    return ContentValidator::Report(result, out);
}

}  // namespace tx
