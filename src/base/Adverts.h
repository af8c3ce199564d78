#pragma once
// The advertising bridge as the game's screens reach it. The application seats the real
// bridge (which grants every rewarded advertisement at once); without it no advertisement is
// shown and no reward comes.
#include <functional>
#include <string>

#include "platform/core/Seat.h"

namespace tx {

class Adverts {
public:
    using Callback = std::function<void()>;

    virtual ~Adverts() = default;
    // A rewarded advertisement: `onReward` when watched to the end, then `onClose` (either may be empty).
    virtual void ShowRV(Callback /*onReward*/, Callback /*onClose*/, const std::string& /*placement*/) {}
    virtual void ShowBanner(const std::string& /*placement*/) {}
    virtual void HideBanner(const std::string& /*placement*/) {}

    static Adverts& Get() { return Seat<Adverts>::Get(); }
};

}  // namespace tx
