#pragma once
// Rebuilds layouts: the layout groups and content size fitters of a rectangle's subtree.
//
// A layout root is the topmost rectangle of a chain of nested layout groups: marking any
// rectangle of the chain rebuilds from there. Marked roots are rebuilt once per frame, in the
// canvas pass after the LateUpdate calls (UiRenderer's pre-draw hook: the canvases are fitted to
// the screen first, so sizes changed in Update or LateUpdate show in the same frame). Each frame the rebuilder also looks at every enabled group and fitter and marks
// it when its own size or its children changed (a child added, removed, switched on or off,
// resized, reordered, or its LayoutElement changed) since its last rebuild, so game code that
// adds rows to a list need not mark anything.
//
// After a rebuild the rectangles below the root are refreshed (RectTransform::RefreshHierarchy)
// so that objects anchored inside resized children follow at once.
#include <cstdint>
#include <cstddef>
#include <vector>

#include "platform/scene/Object.h"

namespace tx {

class Component;
class Engine;
class RectTransform;

class LayoutRebuilder {
public:
    explicit LayoutRebuilder(Engine& engine);
    ~LayoutRebuilder();
    LayoutRebuilder(const LayoutRebuilder&) = delete;
    LayoutRebuilder& operator=(const LayoutRebuilder&) = delete;

    // The current engine's rebuilder.
    static LayoutRebuilder& Get();

    // Lays out `rect`'s subtree now (groups and fitters below and on it).
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Asks for a rebuild of the layout `rect` belongs to in this frame's layout pass.
    static void MarkLayoutForRebuild(RectTransform* rect);

    // The per-frame pass: notices changes, then rebuilds every marked root. Also usable by
    // components that need the layout settled before they measure (a scroll view).
    void RebuildDirtyLayouts();
    bool HasPendingRebuilds() const { return !pending_.empty(); }

    // Groups and fitters watched for changes (they register while enabled).
    void Watch(Component* controller);
    void Unwatch(Component* controller);

private:
    Engine& engine_;
    std::uint64_t hook_ = 0;
    struct Watched {
        Ref<Component> controller;
        std::size_t signature = 0;
        bool known = false;
    };
    void Mark(RectTransform* rect);
    void Rebuild(RectTransform& root);
    void Remember(RectTransform& root);
    static std::size_t Signature(const Component& controller);

    std::vector<Ref<RectTransform>> pending_;
    std::vector<Watched> watched_;
    int rebuilding_ = 0;
};

}  // namespace tx
