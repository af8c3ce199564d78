#pragma once
// The analytics bridge as the game reaches it. The application seats the real bridge; without
// it events go nowhere.
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/Seat.h"

namespace tx {

class Analytics {
public:
    using Params = std::map<std::string, std::string>;

    // The kind every event of the game is sent with.
    static constexpr std::int32_t kEventKind = 1;

    virtual ~Analytics() = default;
    virtual void SendEvent(std::int32_t /*kind*/, const std::string& /*name*/, const Params& /*params*/) {}

    static Analytics& Get() { return Seat<Analytics>::Get(); }
};

}  // namespace tx
