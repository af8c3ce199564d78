#pragma once
// Where the remotely delivered statistics table comes from: a content key
// ("Assets/Config/StatsData_Remote.asset"), or the path of a JSON file (a relative path is taken
// from the folder of the manager's own configuration file). Empty: there is no remote table.
#include "platform/content/AssetKey.h"

namespace tx {

using StatsDataRef = AssetKey;

}  // namespace tx
