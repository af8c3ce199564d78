#pragma once
// The end of a run: the closing log lines (save file, stamina, the scene on screen, frames and
// game time) and the exit status: 1 when the script failed, or when no scene came up because
// the boot is failing (the boot object's report); 0 otherwise.
namespace tx {

struct LoadedGame;

class RunReport {
public:
    static int Write(const LoadedGame& game, bool scriptFailed);
};

}  // namespace tx
