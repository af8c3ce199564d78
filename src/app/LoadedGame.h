#pragma once
// The game made ready to run: the engine on its back-end, the boot stage, the script runner,
// the managers of the content folder and the boot object that starts them.
//
// Load() returns the exit status when the game cannot start (1: the back-end does not open, or
// the stage, a manager or the boot object cannot be read; each is logged or printed). The
// members are destroyed in the reverse order of their declaration: the runner first, the
// back-end last (so that SDL is shut down after the engine).
#include <memory>
#include <optional>

#include "platform/scene/Object.h"

namespace tx {

class Backend;
class Engine;
class GameManager;
class MLSController;
class ScriptRunner;
class SoundManager;
class StatsManager;
struct Options;

struct LoadedGame {
    LoadedGame();
    ~LoadedGame();
    LoadedGame(const LoadedGame&) = delete;
    LoadedGame& operator=(const LoadedGame&) = delete;

    std::unique_ptr<Backend> backend;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<StatsManager> stats;
    std::unique_ptr<MLSController> strings;
    std::unique_ptr<SoundManager> sound;
    Ref<GameManager> boot;
    std::unique_ptr<ScriptRunner> runner;  // with --script

    // Takes the script out of `options`.
    static std::optional<int> Load(Options& options, LoadedGame& game);
};

}  // namespace tx
