#pragma once
// The debug skip button of the level HUD: its button shows only while the game configuration
// asks for it (GameConfig.ShowSkipLevelButton, read every frame); a press skips the current
// question (LevelManager::SkipStage, which acts only while an answer is awaited). Content puts
// it on an object that stays on and points `button` at the button it switches.
#include "platform/content/TypeInfo.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tx {

class Button;

class SkipStageButton : public Component {
public:
    Ref<Button> button;

    static void Reflect(TypeInfo<SkipStageButton>& t);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Disposable click_;
};

}  // namespace tx
