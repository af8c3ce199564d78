#pragma once
// One character of the hide game: a few poses (exactly one shown, each with a polygon collider:
// the character's outline), drawn as one unit by the SortingGroup on its object, dragged by
// the player, re-posed by a tap and stacked onto another character in a prescribed pose.
//
// Taps are ignored while it is dragged, locked (the seeker is coming) or stacked. The last
// character touched is drawn in front (its group's order 0, every other one's one lower). A
// drag starts where the pointer went down: the hiding places of the phase go over the
// characters, half see-through; the character keeps its offset to the pointer and stays within
// kDragLimit of its parent's origin; whoever stands on it is carried along. A drag of a
// stacked character takes it off its stack; dropped within kStackDistance of the stacking
// point of a matching entry of `stackData` it stacks again (drawn just behind the target).
//
// Stacks are chains without loops: a target that already carries someone, or stands (at any
// height) on this character, is refused, and every walk up a chain stops after as many steps
// as there are characters. Locking the input (StopDrag) also ends a drag in progress, so a drag
// cut off by the seeker leaves nothing half-done behind.
#include <cstdint>
#include <vector>

#include "minigames/hide/HideGamePhase.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/BeginDragHandler.h"
#include "platform/input/DragHandler.h"
#include "platform/input/EndDragHandler.h"
#include "platform/input/InitializePotentialDragHandler.h"
#include "platform/input/PointerClickHandler.h"
#include "platform/scene/Component.h"

namespace tx {

class Collider2D;
class HideGameController;
class SortingGroup;
class SpriteRenderer;

class HideGameCharacterController : public Component,
                                    public PointerClickHandler,
                                    public InitializePotentialDragHandler,
                                    public BeginDragHandler,
                                    public DragHandler,
                                    public EndDragHandler {
public:
    static constexpr float kDragLimit = 3.0f;       // local x and y stay within ±this while dragged
    static constexpr float kStackDistance = 0.5f;   // a stacking point closer than this stacks
    static constexpr float kHidePlaceAlpha = 0.6f;  // the hiding places' alpha once a drag began
    static constexpr const char* kHidePlaceLayer = "GameUi";

    // Configuration (content fields).
    std::vector<Ref<GameObject>> stateGoList;  // the poses
    std::vector<StackData> stackData;          // allowed stackings onto others
    Ref<GameObject> failGo;                    // the look when caught

    static void Reflect(TypeInfo<HideGameCharacterController>& t);

    // The characters this one is drawn and judged with (its game's list; set by the game).
    void Join(HideGameController* game);

    void SetUp(const GamePhase& phase);
    void ResetPos();
    void ShowFail();
    // Locks the input; a drag in progress ends where it is.
    void StopDrag();
    void SetSortingOrder();
    void checksStack();
    void FollowStack();
    // Some single hiding place holds the current pose's whole outline.
    bool CheckInside(const std::vector<Ref<Collider2D>>& currentPhasePhaseColliders) const;
    // Some two characters overlap that are not stacked one on the other.
    static bool CheckOverlap(const std::vector<HideGameCharacterController*>& characters);

    // Pointer events.
    void OnPointerClick(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    // What the character is at.
    std::int32_t PoseIndex() const { return _index; }
    bool IsDragging() const { return isDragging; }
    bool Locked() const { return _gamePause; }
    HideGameCharacterController* StackFrom() const { return _stackFrom.Get(); }
    HideGameCharacterController* StackTo() const { return _stackTo.Get(); }
    SortingGroup* Group() const;
    // The current pose's collider; null without one.
    Collider2D* CurrentCollider() const;
    Vector3 InitPos() const { return _initPos; }

protected:
    void Awake() override;

private:
    std::vector<HideGameCharacterController*> Others() const;
    // `other` stands on this character, directly or higher up the chain.
    bool Carries(const HideGameCharacterController* other) const;
    void ShowPose(std::int32_t index);
    void Release();

    Ref<HideGameController> game_;
    std::int32_t _index = 0;
    Ref<SortingGroup> _sg;
    Vector3 _initPos{};
    Ref<HideGameCharacterController> _stackFrom;
    Ref<HideGameCharacterController> _stackTo;
    Ref<Transform> _stackTargetPosTr;
    std::int32_t _maxIndex = 1;
    std::vector<Ref<SpriteRenderer>> _hidePlaces;
    bool _gamePause = false;
    Vector2 dragStartMin{}, dragStartMax{}, dragStartPos{}, dragCurrentPos{}, dragOffset{};
    bool isDragging = false;
};

}  // namespace tx
