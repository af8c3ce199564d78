/*
 * Turns pointer events into pose changes, drags and stackings of one character, and answers the
 * geometric questions by which the game judges a phase. ResetPos and SetUp prepare a phase; a
 * press then records the offset and the screen's world corners, OnDrag moves the character with
 * them, and OnEndDrag looks for a stacking point. A stacking is held as two links, _stackTo on the
 * upper character and _stackFrom on the lower one, which have to change together. Join has to come
 * first, because without a game the list of other characters is empty.
 */
#include "minigames/hide/HideGameCharacterController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "minigames/hide/HideGameController.h"
#include "minigames/hide/HideGeometry.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tx {
namespace {

// Without a main camera the pixel position is returned unchanged, so callers get a point in any
// case.
Vector2 ScreenToWorld(Vector2 screen) {
    const Camera* camera = Camera::Main();
    if (!camera) return screen;
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
}

}  // namespace

void HideGameCharacterController::Reflect(TypeInfo<HideGameCharacterController>& t) {
    t.Field("stateGoList", &HideGameCharacterController::stateGoList)
        .Field("stackData", &HideGameCharacterController::stackData)
        .Field("failGo", &HideGameCharacterController::failGo);
}

void HideGameCharacterController::Awake() {
    _sg = Ref<SortingGroup>(GetGameObject()->GetComponent<SortingGroup>());
    if (!_sg) Log::Error("hide character \"" + GetTransform()->Path() + "\": no SortingGroup on its object");
    if (stateGoList.empty()) Log::Error("hide character \"" + GetTransform()->Path() + "\": no poses (stateGoList)");
    // Taken before any drag, and local, so ResetPos puts the character back in the same place
    // under its parent even if the parent has moved.
    _initPos = GetTransform()->LocalPosition();
}

void HideGameCharacterController::Join(HideGameController* game) { game_ = Ref<HideGameController>(game); }

SortingGroup* HideGameCharacterController::Group() const { return _sg.Get(); }

// Empty before Join or once the game is gone; sorting then touches no other group, and the chain
// walks stop after one step.
std::vector<HideGameCharacterController*> HideGameCharacterController::Others() const {
    std::vector<HideGameCharacterController*> out;
    if (HideGameController* game = game_.Get())
        for (HideGameCharacterController* c : game->Characters())
            if (c != this) out.push_back(c);
    return out;
}

Collider2D* HideGameCharacterController::CurrentCollider() const {
    if (_index < 0 || static_cast<std::size_t>(_index) >= stateGoList.size()) return nullptr;
    GameObject* pose = stateGoList[_index].Get();
    return pose ? pose->GetComponent<Collider2D>() : nullptr;
}

// Remembers the index even if no pose has it; in that case all poses are hidden and
// CurrentCollider returns null.
void HideGameCharacterController::ShowPose(std::int32_t index) {
    _index = index;
    for (std::size_t i = 0; i < stateGoList.size(); ++i)
        if (GameObject* pose = stateGoList[i].Get()) pose->SetActive(static_cast<std::int32_t>(i) == index);
}

void HideGameCharacterController::SetUp(const GamePhase& phase) {
    // The number of poses a tap may cycle through, not the last index. With 3 poses, a
    // phaseMaxIndex of 5 gives 3; a phaseMaxIndex of 0 gives 1, and a tap then stays on pose 0.
    _maxIndex = std::max<std::int32_t>(
        1, std::min<std::int32_t>(phase.phaseMaxIndex, static_cast<std::int32_t>(stateGoList.size())));
    _hidePlaces.clear();
    for (const Ref<Collider2D>& place : phase.phaseColliders) {
        Collider2D* collider = place.Get();
        if (!collider) continue;
        SpriteRenderer* sprite = collider->GetGameObject()->GetComponent<SpriteRenderer>();
        // The collider may sit on a child of the drawn object, so the direct parent is tried as
        // well, but nothing higher.
        if (!sprite && collider->GetTransform()->Parent())
            sprite = collider->GetTransform()->Parent()->GetGameObject()->GetComponent<SpriteRenderer>();
        if (sprite) _hidePlaces.emplace_back(sprite);
    }
}

// Cuts the link to the character below from both ends. The lower end is cleared only if it still
// names this character, so a link since taken by another survives. Whoever stands on this
// character stays there.
void HideGameCharacterController::Release() {
    if (HideGameCharacterController* below = _stackTo.Get())
        if (below->_stackFrom.Get() == this) below->_stackFrom = {};
    _stackTo = {};
    _stackTargetPosTr = {};
}

void HideGameCharacterController::ResetPos() {
    GetTransform()->SetLocalPosition(_initPos);
    Release();
    // The character above loses its hold too, or it would keep a _stackTo to a character that no
    // longer carries it and would ignore taps.
    if (HideGameCharacterController* above = _stackFrom.Get())
        if (above->_stackTo.Get() == this) above->Release();
    _stackFrom = {};
    ShowPose(0);
    if (GameObject* fail = failGo.Get()) fail->SetActive(false);
    // Undoes the lock set by StopDrag; without this the character would take no input in the next
    // phase.
    _gamePause = false;
    isDragging = false;
}

void HideGameCharacterController::ShowFail() {
    for (const Ref<GameObject>& pose : stateGoList)
        if (GameObject* p = pose.Get()) p->SetActive(false);
    if (GameObject* fail = failGo.Get()) fail->SetActive(true);
}

void HideGameCharacterController::StopDrag() {
    _gamePause = true;
    isDragging = false;
}

// Lowering all the others by one keeps their order among themselves. With A, B, C at 0, -1, -2,
// touching C gives C 0, A -1, B -2. Numbers keep falling with further touches, so only their
// comparison matters, not their value.
void HideGameCharacterController::SetSortingOrder() {
    if (SortingGroup* own = _sg.Get()) own->SetSortingOrder(0);
    for (HideGameCharacterController* other : Others())
        if (SortingGroup* group = other->_sg.Get()) group->SetSortingOrder(group->SortingOrder() - 1);
}

void HideGameCharacterController::OnPointerClick(PointerEventData&) {
    // A stacking holds for one pair of poses, so neither the upper nor the lower character may
    // change its pose while linked.
    if (isDragging || _gamePause || _stackFrom || _stackTo) return;
    std::int32_t next = _index + 1;
    if (next >= _maxIndex) next = 0;
    ShowPose(next);
    SetSortingOrder();
}

void HideGameCharacterController::OnInitializePotentialDrag(PointerEventData& data) {
    if (_gamePause) return;
    dragStartPos = dragCurrentPos = ScreenToWorld(data.position);
    const Vector3 here = GetTransform()->Position();
    dragOffset = Vector2{here.x, here.y} - dragStartPos;
    // OnDrag interpolates between these two corners, so a camera that moves after the press does
    // not shift the drag.
    dragStartMin = ScreenToWorld({0, 0});
    dragStartMax = ScreenToWorld(
        {static_cast<float>(Screen::Get().Width()), static_cast<float>(Screen::Get().Height())});
    for (const Ref<SpriteRenderer>& place : _hidePlaces)
        if (SpriteRenderer* sprite = place.Get()) {
            sprite->SetSortingLayerName(kHidePlaceLayer);
            // Only the alpha is replaced, which keeps the sprite's own tint; repeating this on the
            // next press changes nothing more.
            Color c = sprite->GetColor();
            c.a = kHidePlaceAlpha;
            sprite->SetColor(c);
        }
}

void HideGameCharacterController::OnBeginDrag(PointerEventData&) {
    if (_gamePause) return;
    isDragging = true;
    SetSortingOrder();
    // Only the link downwards is cut; a character standing on this one remains linked and is
    // carried by OnDrag.
    if (_stackTo) Release();
}

void HideGameCharacterController::OnDrag(PointerEventData& data) {
    if (!isDragging || _gamePause) return;
    // At least 1, because both values are divisors below.
    const float width = static_cast<float>(std::max(1, Screen::Get().Width()));
    const float height = static_cast<float>(std::max(1, Screen::Get().Height()));
    // Maps pixels linearly to the world: with corners at x -5 and 5 and a width of 1000, a pointer
    // at 250 gives -5 + 10 * 0.25 = -2.5.
    dragCurrentPos = {dragStartMin.x + (dragStartMax.x - dragStartMin.x) * data.position.x / width,
                      dragStartMin.y + (dragStartMax.y - dragStartMin.y) * data.position.y / height};
    Transform* t = GetTransform();
    const Vector2 to = dragCurrentPos + dragOffset;
    t->SetPosition({to.x, to.y, 0});
    // The pointer gives a world position but the limit is relative to the parent, hence the detour
    // through local coordinates: a local x of 3.7 becomes 3.
    Vector3 local = t->LocalPosition();
    local.x = std::clamp(local.x, -kDragLimit, kDragLimit);
    local.y = std::clamp(local.y, -kDragLimit, kDragLimit);
    t->SetLocalPosition(local);
    // Comes after the clamping, so the carried characters follow the final position and not the
    // pointer.
    if (HideGameCharacterController* above = _stackFrom.Get()) above->FollowStack();
}

void HideGameCharacterController::OnEndDrag(PointerEventData&) {
    if (_gamePause) return;
    isDragging = false;
    checksStack();
}

bool HideGameCharacterController::Carries(const HideGameCharacterController* other) const {
    // A chain cannot hold more characters than the game has, so this bound ends the walk even if
    // the links formed a loop.
    const std::size_t bound = Others().size() + 1;
    const HideGameCharacterController* above = _stackFrom.Get();
    for (std::size_t step = 0; above && step < bound; ++step) {
        if (above == other) return true;
        above = above->_stackFrom.Get();
    }
    return false;
}

void HideGameCharacterController::checksStack() {
    const Vector3 here = GetTransform()->Position();
    // The first entry that fits wins, in list order, even if a later one has a nearer point.
    for (const StackData& entry : stackData) {
        HideGameCharacterController* target = entry.stackTarget.Get();
        const Transform* point = entry.stackPosTr.Get();
        if (!target || !point || target == this) continue;
        // Both poses must match: an entry with 1 and 0 needs this character in pose 1 and the
        // target in pose 0.
        if (entry.thisStarkIndex != _index || entry.targetStackIndex != target->_index) continue;
        const Vector3 at = point->Position();
        const float dx = at.x - here.x, dy = at.y - here.y;
        // A distance of exactly kStackDistance does not stack, and the negated comparison also
        // refuses NaN.
        if (!(std::sqrt(dx * dx + dy * dy) < kStackDistance)) continue;
        // No loops: the target carries no one else and does not stand on this character.
        if (HideGameCharacterController* carried = target->_stackFrom.Get(); carried && carried != this) continue;
        if (Carries(target)) continue;
        if (SortingGroup* own = _sg.Get())
            if (const SortingGroup* below = target->_sg.Get()) own->SetSortingOrder(below->SortingOrder() - 1);
        // Both links and the point are set before FollowStack, which reads the point to snap this
        // character and then climbs through _stackFrom.
        _stackTo = Ref<HideGameCharacterController>(target);
        target->_stackFrom = Ref<HideGameCharacterController>(this);
        _stackTargetPosTr = entry.stackPosTr;
        FollowStack();
        return;
    }
}

// Works from this character upwards, so a stacking point that moves with the lower character is
// already in place when the one above reads it. A character without a point keeps its position,
// but the walk goes on.
void HideGameCharacterController::FollowStack() {
    const std::size_t bound = Others().size() + 1;
    HideGameCharacterController* c = this;
    for (std::size_t step = 0; c && step < bound; ++step) {
        if (Transform* point = c->_stackTargetPosTr.Get()) {
            const Vector3 at = point->Position();
            c->GetTransform()->SetPosition({at.x, at.y, 0});
        }
        c = c->_stackFrom.Get();
        if (c == this) break;
    }
}

bool HideGameCharacterController::CheckInside(const std::vector<Ref<Collider2D>>& currentPhasePhaseColliders) const {
    // The cast also yields null for a missing collider, so a character without a polygon outline
    // counts as not hidden.
    const auto* own = dynamic_cast<const PolygonCollider2D*>(CurrentCollider());
    if (!own) return false;
    const HideGeometry::Outline outline = own->WorldPoints();
    // Places are tried one at a time: an outline lying half in one and half in another is not
    // inside. A place that gives no outline is skipped.
    for (const Ref<Collider2D>& place : currentPhasePhaseColliders) {
        const std::optional<HideGeometry::Outline> room = HideGeometry::WorldOutline(place.Get());
        if (room && HideGeometry::Inside(outline, *room)) return true;
    }
    return false;
}

bool HideGameCharacterController::CheckOverlap(const std::vector<HideGameCharacterController*>& characters) {
    for (HideGameCharacterController* x : characters) {
        Collider2D* own = x ? x->CurrentCollider() : nullptr;
        if (!own) continue;
        const std::vector<Collider2D*> touching = own->Overlapping();
        for (HideGameCharacterController* y : characters) {
            // Only direct neighbours in a stack may overlap; if the top and bottom of a stack of
            // three touch, that still counts.
            if (!y || y == x || y == x->_stackFrom.Get() || y == x->_stackTo.Get()) continue;
            Collider2D* theirs = y->CurrentCollider();
            if (theirs && std::find(touching.begin(), touching.end(), theirs) != touching.end()) return true;
        }
    }
    return false;
}

}  // namespace tx
