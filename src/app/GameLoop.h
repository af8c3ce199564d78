#pragma once
// The frame loop of a run: frames until the window closes, --frames frames have run, or the
// script is done. A script left unfinished is aborted (its step fails); the runner is ended
// with the loop.
namespace tx {

struct LoadedGame;
struct Options;

class GameLoop {
public:
    // Runs the game; true when the script failed.
    static bool Run(LoadedGame& game, const Options& options);
};

}  // namespace tx
