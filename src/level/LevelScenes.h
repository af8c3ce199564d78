#pragma once
// The scenes a level is played in, as the level rules reach them. The application seats the
// scene manager's side; without it nothing is entered and nothing is fetched.
#include <string>
#include <vector>

#include "platform/core/Seat.h"

namespace tx {

class LevelScenes {
public:
    virtual ~LevelScenes() = default;
    // Enters the scene record `name` (a mini-game's scene, "LevelScene2").
    virtual void EnterScene(const std::string& /*name*/) {}
    // Enters the scene manager's level scene.
    virtual void EnterLevelScene() {}
    // Downloads the bundles of these asset keys ahead, without waiting (keys the catalogue does
    // not know are left out, with a warning).
    virtual void Prefetch(const std::vector<std::string>& /*keys*/) {}

    static LevelScenes& Get() { return Seat<LevelScenes>::Get(); }
};

}  // namespace tx
