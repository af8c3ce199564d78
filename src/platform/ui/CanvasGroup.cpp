/*
 * Computes the group settings in force on an object by folding groups from the topmost ancestor
 * down, each step taking the previous Effect as input.
 */
#include "platform/ui/CanvasGroup.h"

#include <cmath>
#include <vector>

#include "platform/scene/GameObject.h"

namespace tx {

CanvasGroup::CanvasGroup() { SetReceivesUpdates(false); }

void CanvasGroup::SetAlpha(float alpha) {
    // NaN and infinities leave the old alpha in place.
    if (!std::isfinite(alpha)) return;
    alpha_ = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
}

CanvasGroup::Effect CanvasGroup::Apply(const GameObject& object, Effect inherited) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* group = dynamic_cast<CanvasGroup*>(object.ComponentAt(i));
        if (!group || !group->Enabled()) continue;
        // This also drops groups that come earlier on the same object, so component order matters.
        if (group->ignoreParentGroups_) inherited = Effect{};
        const float a = group->alpha_;
        inherited.alpha *= a > 0 ? (a < 1 ? a : 1) : 0;  // content may hold any number
        inherited.interactable = inherited.interactable && group->interactable_;
        inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts_;
    }
    return inherited;
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject* object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* go = object; go; go = go->ParentObject()) chain.push_back(go);
    Effect effect;
    // Topmost first, so that ignoreParentGroups discards only what lies above: alphas 0.5 then 0.8
    // give 0.4, or 0.8 if the second ignores its parents. A null object gives the default Effect.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) effect = Apply(**it, effect);
    return effect;
}

void CanvasGroup::Reflect(TypeInfo<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha_);
    t.Field("interactable", &CanvasGroup::interactable_);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

}  // namespace tx
