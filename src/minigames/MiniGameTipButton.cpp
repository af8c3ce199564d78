/*
 * Passes each tap on the Button beside it to the level manager. Awake subscribes and keeps the
 * subscription in click_; OnDestroy ends it, so no tap is forwarded afterwards.
 */
#include "minigames/MiniGameTipButton.h"

#include "level/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"

namespace tx {

void MiniGameTipButton::Awake() {
    Button* button = GetComponent<Button>();
    if (!button) {
        Log::Error("MiniGameTipButton on \"" + GetTransform()->Path() + "\": no Button beside it, so it opens nothing");
        return;
    }
    click_ = button->OnClickAsObservable().Subscribe([](const Unit&) { LevelManager::TipButtonClick(); });
}

void MiniGameTipButton::OnDestroy() { click_.Dispose(); }

}  // namespace tx
