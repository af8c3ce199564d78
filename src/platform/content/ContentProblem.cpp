#include "platform/content/ContentProblem.h"

namespace tx {

std::string ContentProblem::ToString() const {
    std::string text = file.empty() ? std::string("(content)") : file;
    if (line > 0) {
        text += ":" + std::to_string(line);
        if (column > 0) text += ":" + std::to_string(column);
    }
    text += ": ";
    if (!path.empty()) text += path + ": ";
    text += message;
    return text;
}

}  // namespace tx
