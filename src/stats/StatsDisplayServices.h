#pragma once
// What the statistic displays ask of subsystems that are connected at start-up: the text of a
// localised format and the game configuration's count of wrong taps between two interstitial
// advertisements. Each hook has a default that works without them; the owning subsystem
// installs its own when it starts.
#include <cstdint>
#include <functional>
#include <string>

namespace tx {

struct StatsDisplayServices {
    // Used until the game configuration is connected.
    static constexpr std::int32_t kDefaultInterstitialErrorCount = 3;

    // The localised text of an identifier. Default: "ID-" + identifier, the form a missing
    // identifier takes.
    std::function<std::string(const std::string& id)> localise;
    // The configuration's InterstitalErrorCount. Default: kDefaultInterstitialErrorCount.
    std::function<std::int32_t()> interstitialErrorCount;

    // The hooks of the running engine (defaults until a subsystem sets them).
    static StatsDisplayServices& Get();
};

}  // namespace tx
