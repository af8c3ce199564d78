#pragma once
// The bridge between the game and an advertising host outside the game's code.
//
// The game asks for three kinds of advertisement by placement name:
// - rewarded (ShowRV): the reward is granted at once, without the host, so every rewarded
//   offer works with no advertisement shown;
// - interstitial (ShowFV) and banner (ShowBanner, HideBanner): shown only through a host that
//   has registered its show action and, for showing, answers ready. Without a host they do
//   nothing.
//
// The host plugs in by adding handlers to the seven events (any thread) and reports back
// through OnRVReward (any thread; the work moves to the main loop), OnRVClose (runs on the
// caller's thread) and the show reports, which do nothing.
//
// Placements the game uses: rewarded "tili", "" (infinite stamina, unlock all),
// "chaozhilibao", "jiesuo", "tishi", "cishu", "yanshi", "fuhuo", "lumora"; interstitial
// "LevelErrorClick"; banner "EnterLevel".
//
// A handler of the host that throws is logged (error) and counts as absent for that call: a
// ready function that throws answers "not ready"; the game goes on. The state is class-level
// for the whole run and is cleared when an engine shuts down.
#include <functional>
#include <optional>
#include <string>

#include "services/HostEvent.h"

namespace tx {

class Button;

class AdvertismentManager {
public:
    using Callback = std::function<void()>;
    using ReadyEvent = HostEvent<bool()>;
    using PlaceEvent = HostEvent<void(const std::string& place)>;

    // ---- For the game (main loop) ---------------------------------------------------------
    // Calls onReward, then onClose (each when given), before returning. `place` is not used;
    // the host is not asked.
    static void ShowRV(const Callback& onReward, const Callback& onClose, const std::string& place);
    // The host's interstitial, when it answers ready and has a show action; else nothing.
    static void ShowFV(const std::string& place);
    // The host's banner, when it answers ready and has a show action; else nothing.
    static void ShowBanner(const std::string& place);
    // The host's hide action when it has one (readiness is not asked).
    static void HideBanner(const std::string& place);

    // false when the host registered no ready function, else its answer (asked each time;
    // with several functions every one is asked and the last one added answers).
    static bool BannerReady();
    static bool FVReady();
    static bool RVReady();

    // For the button's lifetime each click calls onReward when the rewarded ready function
    // answers true (no advertisement is shown). `place` is not used.
    static void RegisterAsRVButton(Button* button, Callback onReward, const std::string& place);

    // ---- For the host (any thread) --------------------------------------------------------
    static ReadyEvent& BannerReadyFunc();
    static ReadyEvent& FVReadyFunc();
    static ReadyEvent& RVReadyFunc();
    static PlaceEvent& ShowBannerAction();
    static PlaceEvent& HideBannerAction();
    static PlaceEvent& ShowFVAction();
    static PlaceEvent& ShowRVAction();

    // A host that shows rewarded advertisements itself leaves the continuations of one show
    // here (either may be empty); the game's own ShowRV never does. The reward report hands
    // the reward on (once), the close report runs what is waiting for the close (once).
    static void StoreRVCallbacks(const std::string& place, Callback onReward, Callback onClose);

    // Posts to the main-loop dispatcher a task that takes the reward callback stored for
    // `place`, if any, and either adds it to the close callback stored for `place` (it then
    // runs on close, after it) or, when no close callback waits, calls it at once.
    static void OnRVReward(const std::string& place);
    // On the caller's thread: runs the close callback stored for `place`, if any; then the
    // time of the last close = the engine's real time since start.
    static void OnRVClose(const std::string& place);
    static void OnRVShow(const std::string& place);
    static void OnFVShow(const std::string& place);
    static void OnBannerShow(const std::string& place);

    // Real time since start of the last close report (0 before any).
    static float LastFVTime();

private:
    static std::optional<bool> bannerReady();
    static std::optional<bool> fvReady();
    static std::optional<bool> rvReady();
    static std::optional<bool> ask(ReadyEvent& event, const char* name);
    static void tell(PlaceEvent& event, const char* name, const std::string& place);
};

}  // namespace tx
