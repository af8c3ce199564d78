#pragma once
// Settings for everything below an object at once: an alpha multiplied into every graphic,
// whether selectables below take input (interactable) and whether graphics below can be hit by
// pointer raycasts (blocksRaycasts). Nested groups multiply their alphas and AND their flags;
// a group with ignoreParentGroups starts afresh from its own values. A disabled group counts
// as absent. Animations fade the alpha (AlphaTarget).
//
// Content: "alpha" (0..1, default 1), "interactable", "blocksRaycasts" (default true),
// "ignoreParentGroups" (default false).
#include "platform/render/AnimationTargets.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Component.h"

namespace tx {

class GameObject;

class CanvasGroup : public Component, public AlphaTarget {
public:
    CanvasGroup();

    float Alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    void SetAnimatedAlpha(float alpha) override { SetAlpha(alpha); }

    // The combined effect of the groups on `object` and its ancestors.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject* object);
    // Folds the enabled groups of one object into `inherited` (the effect of the ancestors).
    static Effect Apply(const GameObject& object, Effect inherited);

    static void Reflect(TypeInfo<CanvasGroup>& t);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace tx
