// tanxun-content: the level designers' content tool.
//
//   tanxun-content validate <content folder>          every problem, with file and place
//   tanxun-content pack <content folder> <out folder> bundles and catalogue (validates first)
#include <iostream>
#include <string>
#include <vector>

#include "boot/GameTypes.h"
#include "tools/content/Pack.h"
#include "tools/content/ValidateCommand.h"

namespace {

constexpr const char* kUsage =
    "Usage: tanxun-content validate <content folder>\n"
    "       tanxun-content pack <content folder> <output folder>\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cout << kUsage;
        return args.empty() ? 2 : 0;
    }
    tx::RegisterGameTypes();
    const std::string command = args[0];
    args.erase(args.begin());
    if (command == "validate") return tx::RunValidate(args, std::cout);
    if (command == "pack") {
        if (args.size() != 2) {
            std::cerr << "tanxun-content pack: needs a content folder and an output folder\n" << kUsage;
            return 2;
        }
        if (const int problems = tx::RunValidate({args[0]}, std::cerr); problems != 0) {
            std::cerr << "tanxun-content pack: the content has problems; nothing was packed\n";
            return problems;
        }
        return tx::RunPack(args[0], args[1], std::cout);
    }
    std::cerr << "tanxun-content: unknown command \"" << command << "\"\n" << kUsage;
    return 2;
}
