/*
 * Drives the back-end frame by frame until a stop condition holds, then settles the script's
 * verdict. The order at the end matters: an unfinished script is aborted first, its result is read
 * next, and only then is the runner destroyed.
 */
#include "app/GameLoop.h"

#include <cstdint>
#include <string>

#include "app/LoadedGame.h"
#include "app/Options.h"
#include "messages/EventMessage.h"
#include "platform/backend/Backend.h"
#include "platform/backend/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/rx/MessageBroker.h"
#include "widgets/TransformWorldPositionLinker.h"

namespace tx {

bool GameLoop::Run(LoadedGame& game, const Options& options) {
    Backend& backend = *game.backend;
    Engine& engine = *game.engine;
    // Null in a run without a script. The subscription below is made before the first frame, and
    // First ends it after one match, so later scene loads do not call init again.
    ScriptRunner* runner = game.runner.get();
    // Objects that follow others' positions link up once the first scene is in.
    MessageBroker::Default()
        .Receive<EventMessage>()
        .First(
            [](const EventMessage& m) { return m.IsType(EventMessageType::BaseEventType, BaseEventType::SceneLoaded); })
        .Subscribe([](const EventMessage&) { TransformWorldPositionLinker::init(); });

    while (!backend.QuitRequested()) {
        // A negative count means no limit; 0 ends the run before its first frame.
        if (options.frames >= 0 && engine.FrameCount() >= static_cast<std::uint64_t>(options.frames)) break;
        if (runner && runner->Finished()) break;
        backend.RunFrame(engine);
    }
    if (runner && !runner->Finished())
        runner->Abort(backend.QuitRequested() ? "the run was stopped before this step was done"
                                              : "the run ended after " + std::to_string(options.frames) +
                                                    " frames, before this step was done");
    const bool scriptFailed = runner && runner->Failed();
    game.runner.reset();
    return scriptFailed;
}

}  // namespace tx
