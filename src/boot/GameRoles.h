#pragma once
// The application's players of the roles that lower layers call upward: the advertising
// bridge (Adverts), the analytics bridge (Analytics), the scene manager for the level rules
// (LevelScenes: its scenes, its level scene and the asset system's prefetch), and the level
// manager for the notice panel's hint flags (PanelLevelFlags) and for the level selection
// (SelectionLevels).
//
// Constructing one seats every player in the running engine; destroying it gives each seat
// back to whoever held it before. The boot object owns one for its whole life; test runs of
// the real game make their own. The input locks, the transition, the sounds and the
// localisation link are played by their own objects (the boot object, the transition panel,
// the sound manager).
#include <memory>

namespace tx {

class GameRoles {
public:
    GameRoles();
    ~GameRoles();
    GameRoles(const GameRoles&) = delete;
    GameRoles& operator=(const GameRoles&) = delete;

private:
    struct Players;
    std::unique_ptr<Players> players_;
};

}  // namespace tx
