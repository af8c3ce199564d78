/*
 * Connects game requests to handlers a host has added, and routes the host's reward and close
 * reports back to stored callbacks. Show requests first ask the matching ready event and then call
 * the show handlers with the placement name, while ShowRV bypasses the host and runs its callbacks
 * directly. For host-run rewarded shows, StoreRVCallbacks must come before the reports, because
 * both reports look callbacks up by placement and remove what they take. Everything lives in one
 * process-wide State reached through S().
 */
#include "services/AdvertismentManager.h"

#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/MainLoopDispatcher.h"
#include "platform/rx/Observable.h"
#include "platform/ui/Button.h"

namespace tx {
namespace {

// The mutex covers just the two callback tables. lastFVTime is atomic instead, because a close
// report writes it on its caller's thread while LastFVTime reads it without locking.
struct State {
    AdvertismentManager::ReadyEvent bannerReadyFunc, fvReadyFunc, rvReadyFunc;
    AdvertismentManager::PlaceEvent showBannerAction, hideBannerAction, showFVAction, showRVAction;

    // The host's reports come from any thread: the two tables are guarded, and callbacks run
    // outside the lock.
    std::mutex lock;
    std::map<std::string, AdvertismentManager::Callback> rvRewardCallbackDic;
    std::map<std::string, AdvertismentManager::Callback> rvFinishCallbackDic;
    std::atomic<float> lastFVTime{0};

    void Reset() {
        for (auto* e : {&bannerReadyFunc, &fvReadyFunc, &rvReadyFunc}) e->Clear();
        for (auto* e : {&showBannerAction, &hideBannerAction, &showFVAction, &showRVAction}) e->Clear();
        {
            std::lock_guard guard(lock);
            rvRewardCallbackDic.clear();
            rvFinishCallbackDic.clear();
        }
        lastFVTime = 0;
    }
};

// Builds the state on first use and registers its reset exactly once. The reset lambda calls S()
// again, which is fine because it runs after call_once has finished.
State& S() {
    static State state;
    static std::once_flag once;
    std::call_once(once, [] { Engine::AddStaticReset([] { S().Reset(); }); });
    return state;
}

// An exception_ptr can't be inspected directly, so it is rethrown and caught here. Anything not
// derived from std::exception gets the fixed text.
std::string ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

void RunReported(const AdvertismentManager::Callback& callback, const char* what, const std::string& place) {
    try {
        callback();
    } catch (...) {
        Log::Error(std::string("AdvertismentManager: ") + what + " callback for \"" + place +
                   "\" failed: " + ErrorText(std::current_exception()));
    }
}

}  // namespace

// ---- The game's requests -------------------------------------------------------------------

void AdvertismentManager::ShowRV(const Callback& onReward, const Callback& onClose, const std::string&) {
    // Both callbacks run synchronously, reward before close. The stored-callback path uses the
    // opposite order: close first, then reward.
    if (onReward) onReward();
    if (onClose) onClose();
}

void AdvertismentManager::ShowFV(const std::string& place) {
    // With no ready handler FVReady is false, so a host that adds only a show action never gets
    // this call.
    if (FVReady() && !S().showFVAction.Empty()) tell(S().showFVAction, "ShowFVAction", place);
}

void AdvertismentManager::ShowBanner(const std::string& place) {
    if (BannerReady() && !S().showBannerAction.Empty()) tell(S().showBannerAction, "ShowBannerAction", place);
}

void AdvertismentManager::HideBanner(const std::string& place) {
    // Readiness is left out here so that a banner already on screen can still be hidden after the
    // host stops answering ready.
    if (!S().hideBannerAction.Empty()) tell(S().hideBannerAction, "HideBannerAction", place);
}

bool AdvertismentManager::BannerReady() { return bannerReady().value_or(false); }
bool AdvertismentManager::FVReady() { return fvReady().value_or(false); }
bool AdvertismentManager::RVReady() { return rvReady().value_or(false); }

std::optional<bool> AdvertismentManager::bannerReady() { return ask(S().bannerReadyFunc, "BannerReadyFunc"); }
std::optional<bool> AdvertismentManager::fvReady() { return ask(S().fvReadyFunc, "FVReadyFunc"); }
std::optional<bool> AdvertismentManager::rvReady() { return ask(S().rvReadyFunc, "RVReadyFunc"); }

// Returns nullopt when nobody is registered, which the public functions turn into false. Otherwise
// each handler overwrites the answer, so the last one decides: true then false gives false, and
// true then a throw also gives false.
std::optional<bool> AdvertismentManager::ask(ReadyEvent& event, const char* name) {
    const auto handlers = event.Snapshot();
    if (handlers->empty()) return std::nullopt;
    bool answer = false;
    for (const auto& entry : *handlers) {
        try {
            answer = entry.handler();
        } catch (...) {
            Log::Error(std::string("AdvertismentManager: the host's ") + name +
                       " failed (taken as not ready): " + ErrorText(std::current_exception()));
            answer = false;
        }
    }
    return answer;
}

void AdvertismentManager::tell(PlaceEvent& event, const char* name, const std::string& place) {
    // Iterating over a snapshot keeps the loop separate from the live event, and a throwing
    // handler doesn't stop the ones after it.
    const auto handlers = event.Snapshot();  // held for the whole loop
    for (const auto& entry : *handlers) {
        try {
            entry.handler(place);
        } catch (...) {
            Log::Error(std::string("AdvertismentManager: the host's ") + name + " for \"" + place +
                       "\" failed: " + ErrorText(std::current_exception()));
        }
    }
}

void AdvertismentManager::RegisterAsRVButton(Button* button, Callback onReward, const std::string&) {
    if (!button) {
        Log::Warning("AdvertismentManager: RegisterAsRVButton was given no button");
        return;
    }
    // Readiness is asked at each click, not at registration, so a host may register later. AddTo
    // ties the subscription to the button.
    button->OnClickAsObservable()
        .Subscribe([onReward](const Unit&) {
            if (RVReady() && onReward) onReward();
        })
        .AddTo(button);
}

// ---- The host's events and reports ---------------------------------------------------------

AdvertismentManager::ReadyEvent& AdvertismentManager::BannerReadyFunc() { return S().bannerReadyFunc; }
AdvertismentManager::ReadyEvent& AdvertismentManager::FVReadyFunc() { return S().fvReadyFunc; }
AdvertismentManager::ReadyEvent& AdvertismentManager::RVReadyFunc() { return S().rvReadyFunc; }
AdvertismentManager::PlaceEvent& AdvertismentManager::ShowBannerAction() { return S().showBannerAction; }
AdvertismentManager::PlaceEvent& AdvertismentManager::HideBannerAction() { return S().hideBannerAction; }
AdvertismentManager::PlaceEvent& AdvertismentManager::ShowFVAction() { return S().showFVAction; }
AdvertismentManager::PlaceEvent& AdvertismentManager::ShowRVAction() { return S().showRVAction; }

void AdvertismentManager::StoreRVCallbacks(const std::string& place, Callback onReward, Callback onClose) {
    State& s = S();
    std::lock_guard guard(s.lock);
    // An empty callback erases the old entry, so a continuation left from an earlier show of the
    // same placement can't run for this one.
    if (onReward)
        s.rvRewardCallbackDic[place] = std::move(onReward);
    else
        s.rvRewardCallbackDic.erase(place);
    if (onClose)
        s.rvFinishCallbackDic[place] = std::move(onClose);
    else
        s.rvFinishCallbackDic.erase(place);
}

void AdvertismentManager::OnRVReward(const std::string& place) {
    // The task captures its own copy of the placement name, since the caller's string may be gone
    // by the time it runs.
    MainLoopDispatcher::PostTask(
        [place] {
            State& s = S();
            Callback reward;
            {
                std::lock_guard guard(s.lock);
                const auto found = s.rvRewardCallbackDic.find(place);
                // A repeated reward report ends here, because the first one removed the entry.
                if (found == s.rvRewardCallbackDic.end()) return;
                reward = std::move(found->second);
                s.rvRewardCallbackDic.erase(found);
                const auto closing = s.rvFinishCallbackDic.find(place);
                if (closing != s.rvFinishCallbackDic.end()) {
                    // Chains the reward behind the close. With close C and reward R stored, the
                    // entry becomes "C, then R", and the next close report runs both. If the close
                    // report came first, no entry is left and R runs directly below.
                    closing->second = [close = std::move(closing->second), reward = std::move(reward)] {
                        close();
                        reward();
                    };
                    return;
                }
            }
            reward();
        },
        "AdvertismentManager.OnRVReward(\"" + place + "\")");
}

void AdvertismentManager::OnRVClose(const std::string& place) {
    State& s = S();
    Callback close;
    {
        std::lock_guard guard(s.lock);
        const auto found = s.rvFinishCallbackDic.find(place);
        if (found != s.rvFinishCallbackDic.end()) {
            // The callback is moved out under the lock and run after it is released. The mutex
            // isn't recursive, so a callback that calls StoreRVCallbacks would otherwise deadlock.
            close = std::move(found->second);
            s.rvFinishCallbackDic.erase(found);
        }
    }
    if (close) RunReported(close, "close", place);
    // Stamped after the callback has run, and even when none was stored. Without a current engine
    // the previous time stays.
    if (Engine* engine = Engine::TryCurrent()) s.lastFVTime = static_cast<float>(engine->RealtimeSinceStartup());
}

void AdvertismentManager::OnRVShow(const std::string&) {}
void AdvertismentManager::OnFVShow(const std::string&) {}
void AdvertismentManager::OnBannerShow(const std::string&) {}

float AdvertismentManager::LastFVTime() { return S().lastFVTime; }

}  // namespace tx
