#pragma once
// What the level manager asks of the level's view: the scene root, the HUD, the hint button,
// the finish panel and the item cells. The view installs these hooks when its parts are
// created and clears them (assigns {}) when they are destroyed; tests install fakes.
//
// An empty hook is skipped: an empty task hook counts as done at once, an empty bool hook
// answers as noted. One set per engine (every engine starts with all hooks empty).
#include <functional>
#include <string>

#include "platform/core/Vector3.h"
#include "platform/rx/Task.h"

namespace tx {

class Engine;
class Component;
class LevelQuestionPoint;
class Transform;
struct PointerEventData;

struct LevelViewHooks {
    using Callback = std::function<void()>;
    using TaskHook = std::function<Task<void>()>;

    explicit LevelViewHooks(Engine&) {}

    // The hooks of the running engine.
    static LevelViewHooks& Get();

    // ---- scene root (present while a picture level's scene is loaded) ----
    // Builds the picture; every point registers itself while it is created.
    TaskHook InstantiateLevel;
    // The tap lies inside the viewport (empty hook: no scene root, so no tap counts).
    std::function<bool(PointerEventData* pointerData)> CheckValidClick;
    // Returns the view to its origin (a zoom-out where it is in a finding level).
    TaskHook ResetPos;
    std::function<void(Transform* target, Vector3 scale, bool inFeature, Callback callback)> ShowCorrectEffect;
    // Opens the close-up of `point`; `callback` runs when the player closes it.
    std::function<void(LevelQuestionPoint* point, Callback callback)> ShowFeature;
    TaskHook OpenFeatureMask;
    std::function<void(Transform* target, Callback callback)> ShowTipInMainArea;
    std::function<void(Transform* target)> ShowTipInFeature;
    Callback HideTip;
    std::function<void(Transform* target, Callback callback)> DoFocus;

    // ---- HUD ----
    TaskHook ShowTitle;
    Callback HideTitle;
    TaskHook ShowSwitchTitleAnim;
    // A caption shown for 2 s.
    std::function<void(const std::string& text)> ShowIntro;
    // Hides the wrong-click counter (hideUI); empty: the live ErrorCounterScript, if any, hides.
    Callback HideErrorCounter;

    // ---- hint button ----
    TaskHook ShowTipButton;
    Callback HideTipButton;

    // ---- finish panel (empty: no panel in this scene) ----
    std::function<void(bool success)> ShowFinishPanel;

    // ---- item cells (each `cell` is a LevelItemCellScript) ----
    // The item flies into its cell.
    std::function<Task<void>(Component* cell, Vector3 worldPosition)> ItemCellOnCollect;
    std::function<void(Component* cell)> ItemCellOnFocus;
    // Cancels the focus of the focused cell, if any.
    Callback CancelItemFocus;
    // The selected cell (empty hook, or none selected: null).
    std::function<Component*()> FocusedItemCell;
};

}  // namespace tx
