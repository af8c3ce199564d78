#pragma once
// A tap that changes the picture once: fades some objects out, shows others, shows a caption,
// plays an animation and a sound, then switches itself off. The level manager decides whether
// the tap may run it (ActionPointClickCheck); an action whose revealed question point belongs
// to a later question waits until that question is current. A LevelItemFocusCheck on the same
// object keeps it shut until its tool is selected in the item bar.
#include <string>
#include <vector>

#include "localisation/MLSID.h"
#include "platform/content/TypeInfo.h"
#include "platform/input/PointerClickHandler.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tx {

class GameObject;
class SkeletonAnimationPlayer;

class LevelActionPoint : public Component, public PointerClickHandler {
public:
    static constexpr double kFadeSeconds = 0.2;

    LevelActionPoint();
    ~LevelActionPoint() override;

    std::vector<Ref<GameObject>> CloseObjects;
    std::vector<Ref<GameObject>> OpenObjects;
    MLSID description;  // a language-sheet text shown on the HUD when the action runs
    Ref<SkeletonAnimationPlayer> actionAnim;
    std::string actionClipName;
    std::string soundClip;  // asset key of an audio clip; blank: none

    static void Reflect(TypeInfo<LevelActionPoint>& t);

    void OnPointerClick(PointerEventData& data) override;
    // The action itself (steps 2 to 8), for a tap the manager accepted; false when it waits
    // for a later question.
    bool RunAction();
};

}  // namespace tx
