#pragma once
// Level play as the level selection reaches it: the levels in play order, the last entered
// level, entering one and unlocking them all. The application plays this role with the level
// manager; without a player there are no levels, none was entered and nothing happens.
#include <string>
#include <vector>

#include "platform/core/Seat.h"

namespace tx {

class LevelInfo;

class SelectionLevels {
public:
    virtual ~SelectionLevels() = default;
    // Every level, in play order.
    virtual std::vector<LevelInfo*> Levels() { return {}; }
    // The ID of the level entered last ("" before any).
    virtual std::string LastEnterLevel() { return {}; }
    // A cell was tapped: enter `level` (stamina and lock rules apply).
    virtual void EnterLevel(LevelInfo* /*level*/) {}
    // The unlock-all offer was rewarded to its end: every level unlocks.
    virtual void UnlockAllLevel() {}

    static SelectionLevels& Get() { return Seat<SelectionLevels>::Get(); }
};

}  // namespace tx
