/*
 * Keeps the play callback in a service of the current engine, so installing a player affects that
 * engine's presses only.
 */
#include "widgets/ClickSound.h"

#include "platform/core/Engine.h"

namespace tx {
namespace {

struct Player {
    explicit Player(Engine&) {}
    std::function<void()> play;
};

}  // namespace

void ClickSound::Play() {
    if (const auto& play = Engine::Current().Service<Player>().play) play();
}

void ClickSound::SetPlayer(std::function<void()> player) {
    Engine::Current().Service<Player>().play = std::move(player);
}

}  // namespace tx
