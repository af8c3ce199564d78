#pragma once
// What the statistic displays ask of a subsystem connected at start-up: the game
// configuration's count of wrong taps between two interstitial advertisements. The hook has a
// default that works without it; the configuration installs its own when it is loaded.
#include <cstdint>
#include <functional>
#include <string>

namespace tx {

struct StatsDisplayServices {
    // Used until the game configuration is connected.
    static constexpr std::int32_t kDefaultInterstitialErrorCount = 3;

    // The configuration's InterstitalErrorCount. Default: kDefaultInterstitialErrorCount.
    std::function<std::int32_t()> interstitialErrorCount;

    // The hooks of the running engine (defaults until a subsystem sets them).
    static StatsDisplayServices& Get();
};

}  // namespace tx
