#pragma once

namespace tx {

// Registers every content type of the game (components, data assets, records, enumerations)
// with the content registry. Called at start by the game and by the content tool; safe to call
// again.
void RegisterGameTypes();

}  // namespace tx
