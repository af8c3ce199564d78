#pragma once
// Fakes of the roles lower layers call upward, each seated for its own life (a fixture keeps
// it as a member, declared after the engine). A fake seated over another player shadows it
// until the fake goes.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/Adverts.h"
#include "base/Analytics.h"
#include "base/GameSounds.h"
#include "base/InputLocks.h"
#include "base/Transition.h"
#include "panels/PanelLevelFlags.h"
#include "platform/core/Seat.h"
#include "platform/rx/Subject.h"

namespace tx::test {

// Records the keys held.
class FakeInputLocks : public InputLocks {
public:
    void Add(std::int32_t key) override { held.insert(key); }
    void Remove(std::int32_t key) override { held.erase(key); }
    std::set<std::int32_t> held;

private:
    Seating seat_ = Seat<InputLocks>::Take(*this);
};

// Records each rewarded advertisement; grants it (reward, then close) while `grant` is set,
// or hands it to `onShow` when that is set instead.
class FakeAdverts : public Adverts {
public:
    struct Request {
        std::string placement;
        bool hasReward = false;
        bool hasClose = false;
    };
    void ShowRV(Callback onReward, Callback onClose, const std::string& placement) override {
        requests.push_back({placement, static_cast<bool>(onReward), static_cast<bool>(onClose)});
        if (onShow) return onShow(std::move(onReward), std::move(onClose), placement);
        if (!grant) return;
        if (onReward) onReward();
        if (onClose) onClose();
    }
    void ShowBanner(const std::string& placement) override { shownBanners.push_back(placement); }
    void HideBanner(const std::string& placement) override { hiddenBanners.push_back(placement); }

    bool grant = true;
    std::function<void(Callback, Callback, const std::string&)> onShow;
    std::vector<Request> requests;
    std::vector<std::string> shownBanners, hiddenBanners;

private:
    Seating seat_ = Seat<Adverts>::Take(*this);
};

class FakeAnalytics : public Analytics {
public:
    struct Event {
        std::int32_t kind = 0;
        std::string name;
        Params params;
    };
    void SendEvent(std::int32_t kind, const std::string& name, const Params& params) override {
        events.push_back({kind, name, params});
    }
    std::vector<Event> events;

private:
    Seating seat_ = Seat<Analytics>::Take(*this);
};

// Records the music switched to.
class FakeGameSounds : public GameSounds {
public:
    void SwitchMusic(std::int64_t soundId, double /*fadeSeconds*/) override { music.push_back(soundId); }
    std::vector<std::int64_t> music;

private:
    Seating seat_ = Seat<GameSounds>::Take(*this);
};

// Each fade to black waits for `fadeDone` to complete; covers and hides are done at once.
class FakeTransition : public Transition {
public:
    Task<void> FadeToBlack(double seconds) override {
        fadeSeconds.push_back(seconds);
        return Wait(fadeDone);
    }
    Subject<Unit> fadeDone;
    std::vector<double> fadeSeconds;

private:
    static Task<void> Wait(Subject<Unit> done) { co_await done; }
    Seating seat_ = Seat<Transition>::Take(*this);
};

// A level's hint and answer flags held here.
class FakeLevelFlags : public PanelLevelFlags {
public:
    bool TipUnlocked() override { return tip; }
    bool AnswerUnlocked() override { return answer; }
    void MarkTipUnlock() override { tip = true; }
    void MarkAnswerUnlock() override { answer = true; }
    bool tip = false, answer = false;

private:
    Seating seat_ = Seat<PanelLevelFlags>::Take(*this);
};

}  // namespace tx::test
