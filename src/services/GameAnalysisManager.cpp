/*
 * Both SendEvent overloads end in send, which walks a snapshot of the handler list and catches
 * whatever a handler throws, so one failing host stops neither the game nor the remaining
 * handlers. The set of reported ids is shared by all sending threads and emptied, together with
 * the handlers, by the engine's static reset.
 */
#include "services/GameAnalysisManager.h"

#include <exception>
#include <mutex>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tx {
namespace {

struct State {
    GameAnalysisManager::EventSendHandlers onEventSend;
    std::mutex reportedLock;
    std::set<GameAnalysisManager::EventSendHandlers::HandlerId> reported;  // handlers whose failure was printed

    void Reset() {
        onEventSend.Clear();
        std::lock_guard guard(reportedLock);
        reported.clear();
    }
};

State& S() {
    static State state;
    static std::once_flag once;
    std::call_once(once, [] { Engine::AddStaticReset([] { S().Reset(); }); });
    return state;
}

}  // namespace

GameAnalysisManager::EventSendHandlers& GameAnalysisManager::OnEventSend() { return S().onEventSend; }

void GameAnalysisManager::SendEvent(std::int32_t type, const std::string& eventName, const AnalyticsParams& param) {
    send(type, eventName, &param);
}

void GameAnalysisManager::SendEvent(std::int32_t type, const std::string& eventName) { send(type, eventName, nullptr); }

void GameAnalysisManager::send(std::int32_t type, const std::string& eventName, const AnalyticsParams* param) {
    State& s = S();
    // The shared pointer keeps this list alive while handlers run, so one that removes itself or
    // adds another changes only later sends.
    const auto handlers = s.onEventSend.Snapshot();
    for (const auto& entry : *handlers) {
        std::string error;
        try {
            entry.handler(type, eventName, param);
            continue;
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "unknown error";
        }
        bool first = false;
        {
            // Handlers can fail on several threads at once; insert gives true only for the first
            // failure of this id.
            std::lock_guard guard(s.reportedLock);
            first = s.reported.insert(entry.id).second;
        }
        if (first)
            Log::Stdout("GameAnalysisManager: an analytics handler failed on \"" + eventName + "\": " + error +
                        " (later failures of this handler are not reported)");
    }
}

}  // namespace tx
