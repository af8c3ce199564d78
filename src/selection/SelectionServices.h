#pragma once
// What the level selection asks of level play, each through a hook that can be replaced (tests
// install their own level lists and recorders), and the page kind that survives leaving the
// screen.
//
// Defaults (a hook left empty behaves like its default):
//   levels          the level manager's levels, in play order
//   lastEnterLevel  the level manager's last entered level ID ("" before any)
//   enterLevel      the level manager's EnterLevel(level, false)
//   unlockAllLevel  the level manager's UnlockAllLevel
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tx {

class Engine;
class LevelInfo;

struct SelectionServices {
    explicit SelectionServices(Engine&);

    std::function<std::vector<LevelInfo*>()> levels;
    std::function<std::string()> lastEnterLevel;
    std::function<void(LevelInfo* level)> enterLevel;
    std::function<void()> unlockAllLevel;

    // The page kind open when the selection was left; -1 for the front panel. Every engine
    // starts with -1.
    std::int32_t lastPageType = -1;

    // The hooks of the running engine.
    static SelectionServices& Get();

    // Calls through the hooks, falling back to the defaults when one is empty.
    static std::vector<LevelInfo*> Levels();
    static std::string LastEnterLevel();
    static void EnterLevel(LevelInfo* level);
    static void UnlockAllLevel();
};

}  // namespace tx
