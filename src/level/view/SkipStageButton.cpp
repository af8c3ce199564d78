/*
 * Turns a press of the button into a stage skip, wired once in Awake, and keeps the button's
 * object on or off as the configuration says.
 */
#include "level/view/SkipStageButton.h"

#include "base/GameConfig.h"
#include "level/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"

namespace tx {

void SkipStageButton::Reflect(TypeInfo<SkipStageButton>& t) { t.Field("button", &SkipStageButton::button); }

void SkipStageButton::Awake() {
    Button* b = button.Get();
    if (!b) {
        Log::Error("SkipStageButton on \"" + GetTransform()->Path() + "\": no button is set");
        return;
    }
    // The subscription is kept so that OnDestroy can end it.
    click_ = b->OnClickAsObservable().Subscribe([](const Unit&) { LevelManager::SkipStage(); });
    // Runs the frame's check at once, so the button's visibility is settled during Awake.
    Update();
}

void SkipStageButton::Update() {
    Button* b = button.Get();
    if (!b) return;
    const GameConfig* config = GameConfig::Current();
    // With no configuration loaded the button is hidden.
    const bool show = config && config->ShowSkipLevelButton;
    if (b->GetGameObject()->ActiveSelf() != show) b->GetGameObject()->SetActive(show);
}

void SkipStageButton::OnDestroy() { click_.Dispose(); }

}  // namespace tx
