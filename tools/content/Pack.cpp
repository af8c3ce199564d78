/*
 * Hands both folders to the packer and reduces its report to a process exit code.
 */
#include "Pack.h"

#include "tools/content/ContentPacker.h"

namespace tx {

int RunPack(const std::filesystem::path& contentFolder, const std::filesystem::path& outFolder, std::ostream& log) {
    const PackReport report = ContentPacker::Pack(contentFolder, outFolder, log);
    return report.Ok() ? 0 : 1;
}

}  // namespace tx
