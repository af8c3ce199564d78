/*
 * Recurses through a canvas's objects and hands their enabled graphics to a callback, numbered in
 * draw order. The canvas group effect is passed down by value, so siblings cannot affect each
 * other's. The clip stack and the index are shared by the whole recursion, so an object must take
 * its own clips off the stack before its next sibling is walked.
 */
#include "platform/ui/CanvasWalk.h"

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"

namespace tx {
namespace {

struct Walker {
    const std::function<void(const CanvasWalk::Visit&)>& visit;
    std::vector<QuadClip> clips;
    int index = 0;

    void Object(const GameObject& object, CanvasGroup::Effect inherited) {
        if (!object.ActiveSelf() || object.IsDestroyPending()) return;
        const CanvasGroup::Effect groups = CanvasGroup::Apply(object, inherited);
        const Mask* mask = object.GetComponent<Mask>();
        // A disabled mask counts as no mask: its graphics are drawn and it adds no clip.
        if (mask && !mask->Enabled()) mask = nullptr;
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(object.ComponentAt(i));
            if (!graphic || !graphic->Enabled() || graphic->IsDestroyPending()) continue;
            CanvasWalk::Visit v;
            v.graphic = graphic;
            v.index = index++;
            v.groups = groups;
            // A view of the shared stack, valid only during the callback, since a later push may
            // reallocate it.
            v.clips = clips;
            v.drawn = !mask || mask->ShowMaskGraphic();
            visit(v);
        }
        // Clips are added after the object's own graphics were visited, so a mask clips its
        // descendants but not itself.
        const std::size_t kept = clips.size();
        if (mask) clips.push_back(mask->ClipRegion());
        for (const auto* rectMask : object.GetComponents<RectMask2D>())
            if (rectMask->Enabled()) clips.push_back(rectMask->ClipRegion());
        // By index, so that a visit that changes the hierarchy cannot invalidate the walk.
        const Transform* transform = object.GetTransform();
        for (std::size_t i = 0; i < transform->ChildCount(); ++i)
            Object(*transform->GetChild(i)->GetGameObject(), groups);
        clips.resize(kept);
    }
};

}  // namespace

void CanvasWalk::Walk(const Canvas& canvas, const std::function<void(const Visit&)>& visit) {
    const GameObject* root = canvas.GetGameObject();
    // Object() tests only ActiveSelf, so an inactive ancestor of the canvas has to be caught here.
    if (!root || !root->ActiveInHierarchy()) return;
    CanvasGroup::Effect above;
    if (const GameObject* parent = root->ParentObject()) above = CanvasGroup::EffectOn(parent);
    Walker walker{visit, {}, 0};
    walker.Object(*root, above);
}

}  // namespace tx
