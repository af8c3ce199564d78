#pragma once
// The "pack" command of the content tool: packs a content folder into bundles and a
// catalogue (see ContentPacker.h for the layout and the rules).
#include <filesystem>
#include <ostream>

namespace tx {

// Returns the process exit code: 0 when packed, 1 on any error (each one written to `log`).
int RunPack(const std::filesystem::path& contentFolder, const std::filesystem::path& outFolder, std::ostream& log);

}  // namespace tx
