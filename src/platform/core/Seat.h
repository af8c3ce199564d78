#pragma once
// A seat for one role: where a lower layer reaches a piece of a higher one without knowing it.
//
// A role is a small class with virtual operations whose own bodies do nothing harmless: the
// role class itself is the null object, so a caller never checks for "nobody there".
//
//   class LevelSounds {                            // owned by the layer that calls it
//   public:
//       virtual ~LevelSounds() = default;
//       virtual void PlayEffectSound(std::int64_t) {}
//   };
//   Seat<LevelSounds>::Get().PlayEffectSound(10009);      // the player of the role, or the null object
//
//   class GameSounds : public LevelSounds { ... };          // a higher layer plays it
//   Seating seating = Seat<LevelSounds>::Take(gameSounds);  // until `seating` is destroyed
//
// One seat per role and engine: every engine starts with all seats empty. The latest Take
// plays the role; destroying its Seating gives the role back to the player seated before it
// (a fake seated over the real one, a gallery lending a sample), and a Seating that leaves out
// of order only takes its own player away. A player must outlive its Seating (a component
// keeps it as a member).
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"

namespace tx {

// Gives the seat back when destroyed. Move-only; an empty Seating holds nothing.
class [[nodiscard]] Seating {
public:
    Seating() = default;
    Seating(Seating&& other) noexcept
        : release_(std::exchange(other.release_, nullptr)), token_(std::exchange(other.token_, 0)) {}
    Seating& operator=(Seating&& other) noexcept {
        if (this != &other) {
            Leave();
            release_ = std::exchange(other.release_, nullptr);
            token_ = std::exchange(other.token_, 0);
        }
        return *this;
    }
    Seating(const Seating&) = delete;
    Seating& operator=(const Seating&) = delete;
    ~Seating() { Leave(); }

    // Empties the seat now (if it still holds this player).
    void Leave() {
        if (release_) std::exchange(release_, nullptr)(token_);
        token_ = 0;
    }
    bool Holds() const { return release_ != nullptr; }

private:
    template <class Role>
    friend class Seat;
    using Release = void (*)(std::uint64_t token);
    Seating(Release release, std::uint64_t token) : release_(release), token_(token) {}

    Release release_ = nullptr;
    std::uint64_t token_ = 0;
};

template <class Role>
class Seat {
public:
    // The role's current player, or the role's null object when the seat is empty (also when
    // no engine exists).
    static Role& Get() {
        if (Engine* engine = Engine::TryCurrent(); engine && !engine->ShuttingDown()) {
            State& state = engine->Service<State>();
            return state.players.empty() ? state.null : *state.players.back().second;
        }
        static Role none;
        return none;
    }

    static bool Taken() {
        Engine* engine = Engine::TryCurrent();
        State* state = engine ? engine->FindService<State>() : nullptr;
        return state && !state->players.empty();
    }

    // Seats `player` in the running engine until the returned Seating goes.
    static Seating Take(Role& player) {
        State& state = Engine::Current().Service<State>();
        const std::uint64_t token = NextToken();
        state.players.emplace_back(token, &player);
        return Seating(&Release, token);
    }

private:
    struct State {
        explicit State(Engine&) {}
        Role null;
        std::vector<std::pair<std::uint64_t, Role*>> players;  // the last one plays
    };

    static std::uint64_t NextToken() {
        static std::atomic<std::uint64_t> next{0};
        return ++next;
    }

    static void Release(std::uint64_t token) {
        Engine* engine = Engine::TryCurrent();
        if (!engine) return;
        State* state = engine->FindService<State>();  // never made while shutting down
        if (!state) return;
        auto& players = state->players;
        players.erase(
            std::remove_if(players.begin(), players.end(), [token](const auto& p) { return p.first == token; }),
            players.end());
    }
};

}  // namespace tx
