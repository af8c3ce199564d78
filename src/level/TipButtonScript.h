#pragma once
// The level HUD's hint button: a tap calls LevelManager::TipButtonClick. Off when created;
// Show fades it in over 0.25 s, Hide switches it off. While it lives it plays the level's hint
// button (LevelTipButtonView).
#include "level/LevelView.h"
#include "platform/content/TypeInfo.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Task.h"
#include "platform/scene/Object.h"
#include "scenes/TemplateAsset.h"

namespace tx {

class CanvasGroup;

class TipButtonScript : public TemplateAsset, public LevelTipButtonView {
public:
    static constexpr double kShowSeconds = 0.25;

    TipButtonScript();
    ~TipButtonScript() override;

    static void Reflect(TypeInfo<TipButtonScript>& t);

    static TipButtonScript* Instance();

    Task<void> Show();
    void Hide();

    // LevelTipButtonView
    Task<void> ShowTipButton() override { return Show(); }
    void HideTipButton() override { Hide(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<CanvasGroup> _canvasGroup;
    Disposable click_;
    Seating seat_;
};

}  // namespace tx
