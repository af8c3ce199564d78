/*
 * Keeps one set of hooks per engine, created with a working default.
 */
#include "stats/StatsDisplayServices.h"

#include "platform/core/Engine.h"

namespace tx {
namespace {

struct Holder {
    explicit Holder(Engine&) {
        // Installed on construction, so the hook can be called before any configuration has
        // replaced it.
        services.interstitialErrorCount = [] { return StatsDisplayServices::kDefaultInterstitialErrorCount; };
    }
    StatsDisplayServices services;
};

}  // namespace

StatsDisplayServices& StatsDisplayServices::Get() { return Engine::Current().Service<Holder>().services; }

}  // namespace tx
