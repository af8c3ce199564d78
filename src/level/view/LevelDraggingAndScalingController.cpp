/*
 * Pans and zooms the level picture while keeping it over its root area. SetTarget must come first:
 * it measures both sprites and records the start pose and limits that the other methods use. The
 * drag handlers only store pointer positions and flags; Update applies them, together with pinch
 * and wheel, while a question is pending. MoveTo carries the animated changes for focus and reset,
 * and its tweens share the picture's transform with Update.
 */
#include "level/view/LevelDraggingAndScalingController.h"

#include <algorithm>
#include <cmath>

#include "level/LevelManager.h"
#include "level/view/LevelViewSprites.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEventData.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace tx {

namespace {

Vector2 ScreenToWorld2D(Vector2 screen) {
    if (Camera* camera = Camera::Main()) {
        const Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        return {w.x, w.y};
    }
    return screen;  // no camera: screen and world coincide
}

float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

LevelDraggingAndScalingController::LevelDraggingAndScalingController() = default;
LevelDraggingAndScalingController::~LevelDraggingAndScalingController() = default;

void LevelDraggingAndScalingController::SetTarget(Transform* tr, Transform* root, bool itemLevel) {
    _levelTr = tr;
    _root = root;
    if (!tr || !root) return;
    startScale = tr->LocalScale().x;
    const Vector2 rootSprite = LevelViewSprites::SpriteSize(root);
    const Vector3 rootScale = root->LocalScale();
    rootSize = {rootSprite.x * rootScale.x, rootSprite.y * rootScale.y};
    maskSize = LevelViewSprites::SpriteSize(tr);
    // The smallest scale at which the picture still covers the root both ways. A 10 by 20 root and
    // an 8 by 10 picture give 2 by height and 1.25 by width, so 2 is kept. A picture side of zero
    // sets no limit.
    const float byHeight = maskSize.y > 0 ? rootScale.y * rootSprite.y / maskSize.y : 0;
    const float byWidth = maskSize.x > 0 ? rootScale.x * rootSprite.x / maskSize.x : 0;
    minScale = std::max(byHeight, byWidth);
    const Vector3 rootPos = root->Position();
    // Holds the root's edges in the order right, left, top, bottom; clampPosition reads x, y, z
    // and w in that sense.
    rootClampSize = {rootPos.x + rootSize.x / 2, rootPos.x - rootSize.x / 2, rootPos.y + rootSize.y / 2,
                     rootPos.y - rootSize.y / 2};
    if (itemLevel) tr->SetLocalPosition({0, kItemLevelOffsetY, 0});
    const Vector3 origin = clampPosition(tr->Position(), {startScale, startScale, startScale});
    tr->SetPosition(origin);
    // Read after the clamp, so that resetting returns to a position the limits allow.
    _originPos = tr->Position();
    _originLocalPos = tr->LocalPosition();
    lastScalingSize = startScale;
}

Vector3 LevelDraggingAndScalingController::clampPosition(Vector3 pos, Vector3 scale) const {
    const float halfH = scale.y * maskSize.y / 2;
    const float halfW = scale.x * maskSize.x / 2;
    // Each test closes a gap between a picture edge and the root edge. With the root's right edge
    // at 5, a half width of 8 and a position of -4, the picture ends at 4 and moves to -3. If the
    // picture is smaller than the root, the later tests win and it lines up with the bottom and
    // left edges.
    if (pos.y + halfH < rootClampSize.z) pos.y += rootClampSize.z - (pos.y + halfH);
    if (pos.y - halfH > rootClampSize.w) pos.y -= (pos.y - halfH) - rootClampSize.w;
    if (pos.x + halfW < rootClampSize.x) pos.x += rootClampSize.x - (pos.x + halfW);
    if (pos.x - halfW > rootClampSize.y) pos.x -= (pos.x - halfW) - rootClampSize.y;
    return pos;
}

float LevelDraggingAndScalingController::LimitScale(float scale) const {
    // The lower bound is capped by the upper one because std::clamp needs them in order. If
    // covering the root takes more than the maximum, the maximum is the only scale allowed.
    return std::clamp(scale, std::min(minScale, kMaxScaleFactor * startScale), kMaxScaleFactor * startScale);
}

void LevelDraggingAndScalingController::ScaleAround(Transform* target, Vector3 pivot, Vector3 newScale) {
    if (!target) return;
    const float current = target->LocalScale().x;
    const float ratio = current != 0 ? newScale.x / current : 1;
    const Vector3 old = target->LocalPosition();
    target->SetLocalScale(newScale);
    // Stretches the distance to the pivot by the scale ratio, so the picture point at the pivot
    // stays put. Going from scale 1 to 1.5 with the position at 2 and the pivot at 6 gives 6 - 4 *
    // 1.5 = 0. The pivot must be in the parent's space.
    target->SetLocalPosition({pivot.x + (old.x - pivot.x) * ratio, pivot.y + (old.y - pivot.y) * ratio,
                              pivot.z + (old.z - pivot.z) * ratio});
}

void LevelDraggingAndScalingController::OnInitializePotentialDrag(PointerEventData& data) {
    Transform* level = _levelTr.Get();
    if (!level) return;
    const Vector3 hit = data.pointerCurrentRaycast.worldPosition;
    // The current point starts equal to the press point, so a drag that begins before any OnDrag
    // leaves the picture where it is.
    dragStartPos = dragCurrentPos = {hit.x, hit.y};
    const Vector3 p = level->Position();
    dragOffset = {p.x - dragStartPos.x, p.y - dragStartPos.y};
    const Screen& screen = Screen::Get();
    dragStartMin = ScreenToWorld2D({0, 0});
    dragStartMax = ScreenToWorld2D({static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
    // A pinch counts only after a press on this object; Update clears the flag when a pinch has
    // ended.
    startPotentialScale = true;
}

void LevelDraggingAndScalingController::OnBeginDrag(PointerEventData&) {
    if (LevelManager::CurrentLevelState() == LevelState::QuestionPending) isDragging = true;
}

void LevelDraggingAndScalingController::OnDrag(PointerEventData& data) {
    const Screen& screen = Screen::Get();
    const Vector2 s = data.pointerCurrentRaycast.screenPosition;
    const float w = static_cast<float>(screen.Width());
    const float h = static_cast<float>(screen.Height());
    // Only stores the point, using the corners recorded at the press; Update moves the picture.
    dragCurrentPos = {dragStartMin.x + s.x * (dragStartMax.x - dragStartMin.x) / w,
                      dragStartMin.y + s.y * (dragStartMax.y - dragStartMin.y) / h};
}

void LevelDraggingAndScalingController::OnEndDrag(PointerEventData&) { isDragging = false; }

void LevelDraggingAndScalingController::Update() {
    Transform* level = _levelTr.Get();
    if (!level || LevelManager::CurrentLevelState() != LevelState::QuestionPending) return;
    const int touches = Input::TouchCount();
    if (touches > 1 && startPotentialScale) {
        // A second finger ends panning, which resumes only with a new OnBeginDrag.
        isDragging = false;
        if (!isScaling) {
            const Vector2 a = Input::GetTouch(0).position;
            const Vector2 b = Input::GetTouch(1).position;
            // Distance and centre are fixed when the pinch begins, so the scale follows the total
            // spread rather than adding up frame by frame.
            scalingStartDistance = Distance(a, b);
            scaleCenter = ScreenToWorld2D({(a.x + b.x) / 2, (a.y + b.y) / 2});
            isScaling = true;
        }
        startScaling = true;
    } else {
        isScaling = false;
        // `startScaling` lasts until every finger is up, so the finger left over after a pinch
        // neither pans nor zooms.
        if (startScaling && touches == 0) {
            startScaling = false;
            startPotentialScale = false;
        }
    }

    if (isScaling && startScaling) {
        const float distance = Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
        const float ratio = scalingStartDistance > 0 ? distance / scalingStartDistance : 1;
        // `lastScalingSize` is the scale from before the pinch and stays unchanged during it. From
        // 1.2, fingers spreading from 200 to 300 pixels ask for 1.8, before the limit.
        const float scale = LimitScale(lastScalingSize * ratio);
        // The pinch centre is a world point; the picture's position is local to its parent.
        Vector3 pivot{scaleCenter.x, scaleCenter.y, 0};
        if (Transform* parent = level->Parent()) pivot = parent->InverseTransformPoint(pivot);
        pivot.z = 0;
        ScaleAround(level, pivot, {scale, scale, scale});
    } else if (!startScaling) {
        if (isDragging) level->SetPosition({dragCurrentPos.x + dragOffset.x, dragCurrentPos.y + dragOffset.y, 0});
        const float wheel = Input::PinchZoomFactor();
        // A factor of 1 means no wheel zoom. Unlike the pinch, the factor multiplies the current
        // scale.
        if (wheel != 1 && !isDragging && touches == 0) {
            const float scale = LimitScale(level->LocalScale().x * wheel);
            const Vector2 c = ScreenToWorld2D(Input::PinchZoomCenter());
            Vector3 pivot{c.x, c.y, 0};
            if (Transform* parent = level->Parent()) pivot = parent->InverseTransformPoint(pivot);
            pivot.z = 0;
            ScaleAround(level, pivot, {scale, scale, scale});
        }
        // Also reached in the frame the last finger lifts, so the pinch's result becomes the base
        // for the next one.
        lastScalingSize = level->LocalScale().x;
    }
    // Runs whichever branch was taken, so a MoveTo tween is held within the limits too while a
    // question is pending.
    level->SetPosition(clampPosition(level->Position(), level->LocalScale()));
}

void LevelDraggingAndScalingController::MoveTo(Vector3 position, float scale, std::function<void()> callback) {
    Transform* level = _levelTr.Get();
    if (!level) {
        if (callback) callback();
        return;
    }
    // Both tweens are targeted at the picture, so this stops an earlier move before it can compete
    // with the new one.
    Tweens::Kill(level);
    Tweens::Scale(level, {scale, scale, scale}, kMoveSeconds).SetTarget(level);
    Tween move = Tweens::Move(level, position, kMoveSeconds).SetTarget(level);
    // Attached to the move alone, so that it is called once and not again by the scale tween.
    if (callback) move.OnComplete(std::move(callback));
}

void LevelDraggingAndScalingController::ResetPosImmediate() {
    Transform* level = _levelTr.Get();
    if (!level) return;
    // A running tween would otherwise overwrite the reset on its next step.
    Tweens::Kill(level);
    level->SetPosition(_originPos);
    level->SetLocalScale({startScale, startScale, startScale});
}

void LevelDraggingAndScalingController::ResetPos(std::function<void()> callback) {
    MoveTo(_originPos, startScale, std::move(callback));
}

void LevelDraggingAndScalingController::ResetScale(std::function<void()> callback) {
    Transform* level = _levelTr.Get();
    if (!level) {
        if (callback) callback();
        return;
    }
    const float current = level->LocalScale().x;
    const float k = current != 0 ? startScale / current : 1;
    const Vector3 p = level->Position();
    // Scales the position about the world origin, so the picture point there stays in place. From
    // scale 2 back to 1, position (6, -4) becomes (3, -2), then is clamped.
    const Vector3 target = clampPosition({p.x * k, p.y * k, p.z * k}, {startScale, startScale, startScale});
    MoveTo(target, startScale, std::move(callback));
}

void LevelDraggingAndScalingController::DoFocus(Transform* target, std::function<void()> callback) {
    Transform* level = _levelTr.Get();
    if (!level || !target) {
        if (callback) callback();
        return;
    }
    const Vector2 size = LevelViewSprites::SpriteSize(target);
    const float d = std::max(size.x, size.y);
    // Chosen so that the target's longer side takes the share kFocusShare of the root's width: a
    // side of 2 in a width of 10 gives 5 times kFocusShare. Without a usable size the largest
    // scale is used.
    float scale = d > 0 && rootSize.x > 0 ? kFocusShare / (d / rootSize.x) : kMaxScaleFactor * startScale;
    scale = LimitScale(scale);
    lastScalingSize = scale;
    const float current = level->LocalScale().x;
    const float k = current != 0 ? scale / current : 1;
    const Vector3 base = _originPos - _originLocalPos;
    const Vector3 away = level->Position() - target->Position();
    // Puts the target on `base` once the scale has grown by `k`. With `base` at 0, the picture at
    // 1, the target at 3 and `k` 2, the picture goes to -4 and the target, 2 * 2 further on, to 0.
    // The clamp may then leave it off centre.
    Vector3 position{base.x + away.x * k, base.y + away.y * k, base.z + away.z * k};
    position = clampPosition(position, {scale, scale, scale});
    MoveTo(position, scale, std::move(callback));
}

}  // namespace tx
