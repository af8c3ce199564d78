#pragma once
// Where the remotely delivered statistics table comes from. Until the asset system delivers
// it, the key is the path of its JSON file; a relative path is taken from the folder of the
// manager's own configuration file.
#include <string>

namespace tx {

struct StatsDataRef {
    std::string key;  // empty: there is no remote table
};

}  // namespace tx
