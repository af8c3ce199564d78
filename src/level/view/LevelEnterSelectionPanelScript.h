#pragma once
// A small pop-up for entering a level: it grows from below a point, and its two buttons enter
// the level. A tap on its background closes it. Input is locked while it moves.
#include "platform/content/TypeInfo.h"
#include "platform/core/Vector3.h"
#include "platform/input/PointerClickHandler.h"
#include "platform/scene/Object.h"
#include "scenes/TemplateAsset.h"

namespace tx {

class Button;
class Image;
class LevelInfo;
class Transform;

class LevelEnterSelectionPanelScript : public TemplateAsset, public PointerClickHandler {
public:
    static constexpr float kImageAlpha = 0.5f;
    static constexpr double kFadeSeconds = 0.2;
    static constexpr double kScaleSeconds = 0.3;

    LevelEnterSelectionPanelScript();
    ~LevelEnterSelectionPanelScript() override;

    Ref<Transform> root;
    Ref<Button> getCollectionButton;
    Ref<Button> restartButton;

    static void Reflect(TypeInfo<LevelEnterSelectionPanelScript>& t);

    static LevelEnterSelectionPanelScript* Instance();
    LevelInfo* Target() const { return _target.Get(); }

    void Show(Vector3 pos, LevelInfo* level);
    void Close();
    void OnPointerClick(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Lock(bool on);

    Ref<LevelInfo> _target;
};

}  // namespace tx
