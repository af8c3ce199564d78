#pragma once
// The current level's hint and answer flags as the notice panel's kind 8 reads and sets them.
// The application plays this role with the level manager's current level; the panel gallery
// lends a sample level of its own while it lives. Without a player neither is unlocked and
// marking does nothing.
#include "platform/core/Seat.h"

namespace tx {

class PanelLevelFlags {
public:
    virtual ~PanelLevelFlags() = default;
    virtual bool TipUnlocked() { return false; }
    virtual bool AnswerUnlocked() { return false; }
    virtual void MarkTipUnlock() {}
    virtual void MarkAnswerUnlock() {}

    static PanelLevelFlags& Get() { return Seat<PanelLevelFlags>::Get(); }
};

}  // namespace tx
