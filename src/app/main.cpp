// tanxun: reads the command line, loads the game, runs its frames and reports how it went.
#include <optional>

#include "app/GameLoop.h"
#include "app/LoadedGame.h"
#include "app/Options.h"
#include "app/RunReport.h"

int main(int argc, char** argv) {
    tx::Options options;
    if (std::optional<int> stop = tx::Options::Parse(argc, argv, options)) return *stop;
    tx::LoadedGame game;
    if (std::optional<int> stop = tx::LoadedGame::Load(options, game)) return *stop;
    const bool scriptFailed = tx::GameLoop::Run(game, options);
    return tx::RunReport::Write(game, scriptFailed);
}
