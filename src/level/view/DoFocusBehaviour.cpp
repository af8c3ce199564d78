/*
 * Passes the bound object of each focus event from the timeline player beside it to
 * LevelManager::DoFocus. Without a player it logs an error and subscribes to nothing.
 */
#include "level/view/DoFocusBehaviour.h"

#include "level/LevelManager.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tx {

void DoFocusBehaviour::Awake() {
    TimelinePlayer* player = GetGameObject()->GetComponent<TimelinePlayer>();
    if (!player) {
        Log::Error("DoFocusBehaviour on \"" + GetTransform()->Path() +
                   "\": no timeline player beside it, so no clip moves the view");
        return;
    }
    Ref<DoFocusBehaviour> self(this);
    // The handler goes through a Ref, so an event that arrives once the component is gone does
    // nothing.
    player->FocusStarted()
        .Subscribe([self](const FocusEvent& focus) {
            DoFocusBehaviour* behaviour = self.Get();
            if (!behaviour) return;
            behaviour->started = true;
            LevelManager::DoFocus(focus.bound.Get());
        })
        .AddTo(this);
}

}  // namespace tx
