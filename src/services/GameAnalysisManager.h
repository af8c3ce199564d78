#pragma once
// The bridge through which the game reports named events to an analytics host outside the
// game's code. The game fires and forgets: it never waits for, reads back or depends on the
// host, and without a host sending does nothing.
//
// Events the game sends, each of kind KEY_DOUYIN with every parameter value the empty text:
//   "kq_start"        {"wenxin"}                  the start notice is confirmed
//   "kq_level_enter"  {"enter_lv<Index>"}         every entry into a level, replays included
//   "kq_level_pass"   {"pass_lv<Index>"}          a level is completed
//   "kq_reward_ad"    {"wuxiantili"}/{"quanjiesuo"}  infinite stamina / unlock-all at its maximum
//
// Handlers are added and removed from any thread (an atomic swap of the list); the game sends
// on the main loop and the handlers run on the sender's thread, in the order they were added.
// A handler that throws is reported on the standard output (once per handler) and the others
// still run. The handlers are cleared when an engine shuts down.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "services/HostEvent.h"

namespace tx {

// One parameter value: the game sends only texts, a host may be given any of these.
using AnalyticsValue = std::variant<std::nullptr_t, bool, std::int64_t, double, std::string>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

class GameAnalysisManager {
public:
    static constexpr std::int32_t KEY_DOUYIN = 1;
    static constexpr const char* CHANNEL = "Android_CN";

    // (kind, event name, parameters or null when the event has none)
    using EventSendHandlers =
        HostEvent<void(std::int32_t type, const std::string& eventName, const AnalyticsParams* param)>;

    static void SendEvent(std::int32_t type, const std::string& eventName, const AnalyticsParams& param);
    // The same with no parameters (the handlers are given null).
    static void SendEvent(std::int32_t type, const std::string& eventName);

    // The host's handlers.
    static EventSendHandlers& OnEventSend();

private:
    static void send(std::int32_t type, const std::string& eventName, const AnalyticsParams* param);
};

}  // namespace tx
