/*
 * Routes the level selection's questions and commands to the running engine's hooks, or to the
 * level manager where a hook is empty; the choice is made afresh at each call, so replacing or
 * clearing a hook takes effect from the next one.
 */
#include "selection/SelectionServices.h"

#include "level/LevelManager.h"
#include "platform/core/Engine.h"

namespace tx {

SelectionServices::SelectionServices(Engine&) {}

SelectionServices& SelectionServices::Get() { return Engine::Current().Service<SelectionServices>(); }

std::vector<LevelInfo*> SelectionServices::Levels() {
    SelectionServices& services = Get();
    if (services.levels) return services.levels();
    std::vector<LevelInfo*> levels;
    // The pointers are borrowed: the level manager's unique_ptr entries keep ownership. Null
    // entries are dropped here, while a hook's list is passed on as it is.
    for (const auto& level : LevelManager::Levels())
        if (level) levels.push_back(level.get());
    return levels;
}

std::string SelectionServices::LastEnterLevel() {
    SelectionServices& services = Get();
    return services.lastEnterLevel ? services.lastEnterLevel() : LevelManager::LastEnterLevel();
}

void SelectionServices::EnterLevel(LevelInfo* level) {
    SelectionServices& services = Get();
    if (services.enterLevel)
        services.enterLevel(level);
    else
        LevelManager::EnterLevel(level, false);
}

void SelectionServices::UnlockAllLevel() {
    SelectionServices& services = Get();
    if (services.unlockAllLevel)
        services.unlockAllLevel();
    else
        LevelManager::UnlockAllLevel();
}

}  // namespace tx
