#pragma once
// One fault found in content: the file, the place inside it (a JSON path such as
// "children[2].components[0].RootType"; empty for the whole file), the line and column when
// known (bad JSON), and a plain message for the level designer.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tx {

struct ContentProblem {
    std::string file;
    std::string path;
    std::string message;
    int line = 0;    // 1-based; 0 when not known
    int column = 0;  // 1-based; 0 when not known

    // "Assets/UI/StartPanel.template.json:3:7: children[2].name: message" (parts that are
    // not known are left out).
    std::string ToString() const;

    // Hands `found` to `problems` when given, else writes each to the error log.
    static void Deliver(const std::vector<ContentProblem>& found, std::vector<ContentProblem>* problems);
    // The whole file as text; empty (with a problem delivered, saying it cannot open the
    // `what`) when it cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file, const char* what,
                                               std::vector<ContentProblem>* problems);
};

}  // namespace tx
