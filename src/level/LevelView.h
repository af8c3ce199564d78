#pragma once
// The view side of a level as the rules see it: five small roles, each played by the part of
// the view that has it (the scene root, the HUD, the hint button, the finish panel, the item
// bar) while that part lives, and each its own null object when the part is not there (a
// mini-game scene has no picture; rules tests seat only what they look at). Calls that take
// time return a task that ends when the view is done, so a flow of the rules reads as a
// sequence of awaits.
//
//   co_await LevelView::Picture().ShowCorrectEffect(target, scale, inFeature);
//   co_await LevelView::Picture().ShowFeature(point);   // ends when the player closes it
//
// A part takes its seat with Seat<Role>::Take(*this) and keeps the Seating as a member.
#include <string>

#include "level/LevelFailure.h"
#include "platform/core/Seat.h"
#include "platform/core/Vector3.h"
#include "platform/rx/Task.h"

namespace tx {

class Component;
class GameObject;
class LevelQuestionPoint;
class Transform;

// The level scene's root: the picture, its view, close-ups and hints.
class LevelPictureView {
public:
    virtual ~LevelPictureView() = default;
    // Builds the picture; every point registers itself while it is created.
    virtual Task<void> InstantiateLevel() { co_return; }
    // The viewport: a tap counts only when it lies under the pointer (null: no tap counts).
    virtual GameObject* Viewport() { return nullptr; }
    // Returns the view to its origin (a zoom-out where it is in a finding level).
    virtual Task<void> ResetPos() { co_return; }
    // The circle drawn on a found answer.
    virtual Task<void> ShowCorrectEffect(Transform* /*target*/, Vector3 /*scale*/, bool /*inFeature*/) { co_return; }
    // The close-up of `point` with its text; ends when the player closes it.
    virtual Task<void> ShowFeature(LevelQuestionPoint* /*point*/) { co_return; }
    // The darkening mask behind a close-up that opens.
    virtual Task<void> OpenFeatureMask() { co_return; }
    // Moves the view to `target` and circles it; ends when the hint is on screen.
    virtual Task<void> ShowTipInMainArea(Transform* /*target*/) { co_return; }
    // Circles `target` inside the open close-up.
    virtual void ShowTipInFeature(Transform* /*target*/) {}
    virtual void HideTip() {}
    // Moves the view to `target` (a timeline's focus clip); ends when it is there.
    virtual Task<void> DoFocus(Transform* /*target*/) { co_return; }

    static LevelPictureView& Get() { return Seat<LevelPictureView>::Get(); }
};

// The level's HUD: title, question line, counter and caption.
class LevelHudView {
public:
    virtual ~LevelHudView() = default;
    virtual Task<void> ShowTitle() { co_return; }
    virtual void HideTitle() {}
    // The title's change to the next question.
    virtual Task<void> ShowSwitchTitleAnim() { co_return; }
    // A short caption under the title.
    virtual void ShowIntro(const std::string& /*text*/) {}
    // The wrong-click counter, by default the live ErrorCounterScript, if any: shown with the
    // rest of the level's interface, one wrong tap counted, hidden.
    virtual Task<void> ShowErrorCounter();
    virtual void CountWrongTap();
    virtual void HideErrorCounter();

    static LevelHudView& Get() { return Seat<LevelHudView>::Get(); }
};

// The hint button.
class LevelTipButtonView {
public:
    virtual ~LevelTipButtonView() = default;
    virtual Task<void> ShowTipButton() { co_return; }
    virtual void HideTipButton() {}

    static LevelTipButtonView& Get() { return Seat<LevelTipButtonView>::Get(); }
};

// The panel at the end of a level (none: nothing is shown).
class LevelFinishView {
public:
    virtual ~LevelFinishView() = default;
    virtual void ShowSuccess() {}
    // The failure page, with the offer that fits `why`.
    virtual void ShowFailure(LevelFailure /*why*/) {}

    static LevelFinishView& Get() { return Seat<LevelFinishView>::Get(); }
};

// The item bar of an item level. Cells are passed as components (LevelItemCellScript) so that
// the rules build without the view.
class LevelItemBarView {
public:
    virtual ~LevelItemBarView() = default;
    // The item flies from `worldPosition` in the picture into `cell`.
    virtual Task<void> ItemCellOnCollect(Component* /*cell*/, Vector3 /*worldPosition*/) { co_return; }
    // Selects `cell` (the magnifier or the item's close-up opens).
    virtual void ItemCellOnFocus(Component* /*cell*/) {}
    // Cancels the selection, if any.
    virtual void CancelItemFocus() {}
    // The selected cell, or null.
    virtual Component* FocusedItemCell() { return nullptr; }

    static LevelItemBarView& Get() { return Seat<LevelItemBarView>::Get(); }
};

// What the game in play can go on with after a failure: the finish panel's revive ("fuhuo",
// after being caught) and more-chances ("cishu", after the chances ran out) offers show only
// while the game plays this role and offers them for that cause. A mini-game's controller plays
// it while it lives; picture levels have none.
class LevelSecondChance {
public:
    virtual ~LevelSecondChance() = default;
    // The game can go on after failing for `why`.
    virtual bool Offers(LevelFailure /*why*/) { return false; }
    // The offer's reward came: go on (revive, more chances).
    virtual void Continue(LevelFailure /*why*/) {}

    static LevelSecondChance& Get() { return Seat<LevelSecondChance>::Get(); }
};

// The five roles in one place, for the rules.
struct LevelView {
    static LevelPictureView& Picture() { return LevelPictureView::Get(); }
    static LevelHudView& Hud() { return LevelHudView::Get(); }
    static LevelTipButtonView& TipButton() { return LevelTipButtonView::Get(); }
    static LevelFinishView& Finish() { return LevelFinishView::Get(); }
    static LevelItemBarView& Items() { return LevelItemBarView::Get(); }
};

}  // namespace tx
