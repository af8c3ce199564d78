#pragma once
// "tanxun-content validate <content folder>": checks the whole folder and prints every
// problem, one a line ("file:line:column: place: message"), then a summary. The game's
// content types must be registered before it runs.
#include <ostream>
#include <string>
#include <vector>

namespace tx {

// `args` are the words after "validate". Returns 0 when the content is sound, 1 when there
// are problems, 2 for a wrong command line.
int RunValidate(const std::vector<std::string>& args, std::ostream& out);

}  // namespace tx
