/*
 * Formats content faults as one-line messages and routes them to the caller's list or, without
 * one, to the error log. ReadFile reports through the same route, so a file that does not open is
 * handled like any other fault.
 */
#include "platform/content/ContentProblem.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace tx {

std::string ContentProblem::ToString() const {
    std::string text = file.empty() ? std::string("(content)") : file;
    if (line > 0) {
        text += ":" + std::to_string(line);
        // A column is printed only after a line, since it means nothing alone.
        if (column > 0) text += ":" + std::to_string(column);
    }
    text += ": ";
    if (!path.empty()) text += path + ": ";
    text += message;
    return text;
}

void ContentProblem::Deliver(const std::vector<ContentProblem>& found, std::vector<ContentProblem>* problems) {
    if (problems) {
        problems->insert(problems->end(), found.begin(), found.end());
        return;
    }
    for (const ContentProblem& p : found) Log::Error(p.ToString());
}

std::optional<std::string> ContentProblem::ReadFile(const std::filesystem::path& file, const char* what,
                                                    std::vector<ContentProblem>* problems) {
    // Binary mode keeps line endings as they are, so byte positions match the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Deliver({{file.string(), "", std::string("cannot open the ") + what + " file"}}, problems);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tx
