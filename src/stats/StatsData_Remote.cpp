/*
 * Builds a remote table from JSON text or a file; a read error leaves as an exception, so no
 * half-filled table is returned.
 */
#include "stats/StatsData_Remote.h"

#include "stats/StatsTableReader.h"

namespace tx {

std::unique_ptr<StatsData_Remote> StatsData_Remote::FromJson(std::string_view text, std::string sourceName) {
    auto remote = std::make_unique<StatsData_Remote>();
    StatsTableReader::ReadRemote(text, sourceName, *remote);
    // Moved only after the read, which needs the name for its messages.
    remote->sourceName_ = std::move(sourceName);
    return remote;
}

std::unique_ptr<StatsData_Remote> StatsData_Remote::FromJsonFile(const std::filesystem::path& path) {
    return FromJson(StatsTableReader::ReadFile(path), path.string());
}

}  // namespace tx
