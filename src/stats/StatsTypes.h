#pragma once

namespace tx {

// Registers the statistics table (the manager, the remote table and their records) with the
// content registry, so both are data assets of the content. Safe to call again.
void RegisterStatsTypes();

}  // namespace tx
