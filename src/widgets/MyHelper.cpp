/*
 * Holds stateless helpers for moving objects off screen, for scroll arithmetic and for cutting
 * text to a label. Both screen moves add ScreenOffset, which is fed by VisibleWorldSize. Both
 * scroll functions measure in the viewport's local space through TransformBoundsTo, and
 * GetNormalizedPosition turns its distance into a scroll amount with NormalizeScrollDistance.
 */
#include "widgets/MyHelper.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/text/RichText.h"
#include "platform/text/Utf8.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace tx {

// 16 bytes encode to 24 characters ending in "==", so at most 22 remain, and fewer for each "+"
// removed. The length therefore varies, and "/" can still occur.
std::string MyHelper::CreateGUIDString() {
    std::string text = Base64::Encode(SecureRandom::Generate(16));
    std::erase_if(text, [](char c) { return c == '=' || c == '+'; });
    return text;
}

Vector3 MyHelper::VisibleWorldSize() {
    const Camera* camera = Camera::Main();
    if (!camera) {
        Log::Warning("MyHelper: no main camera; nothing is moved out of the screen");
        return {};
    }
    const Screen& screen = Screen::Get();
    const Vector3 topRight = camera->ScreenToWorldPoint(
        {static_cast<float>(screen.Width()), static_cast<float>(screen.Height()), 0});
    const Vector3 bottomLeft = camera->ScreenToWorldPoint({0, 0, 0});
    // The subtraction cancels the camera's position: corners at (5, 3) and (-5, -3) give a size of
    // (10, 6).
    return topRight - bottomLeft;
}

namespace {

// Without a camera the visible size is zero, so the offset is zero and the target stays where it
// is.
Vector3 ScreenOffset(MyHelper::Direction dir, Vector3 visible) {
    switch (dir) {
        case MyHelper::Direction::Up: return {0, visible.y, 0};
        case MyHelper::Direction::Down: return {0, -visible.y, 0};
        case MyHelper::Direction::Left: return {-visible.x, 0, 0};
        case MyHelper::Direction::Right: return {visible.x, 0, 0};
    }
    return {};
}

}  // namespace

void MyHelper::SetOutOfScene(Transform* target, Direction dir) {
    if (!target) return;
    target->SetPosition(target->Position() + ScreenOffset(dir, VisibleWorldSize()));
}

Tween MyHelper::MoveOutOfScene(Transform* target, Direction dir, double duration, Ease ease, bool setFrom) {
    if (!target) return {};
    const Vector3 offset = ScreenOffset(dir, VisibleWorldSize());
    const Vector3 here = target->Position();
    // Only the axis of travel is tweened. With y 2 and a visible height of 10, Up runs from 2 to
    // 12, or from 12 to 2 with setFrom.
    const bool vertical = dir == Direction::Up || dir == Direction::Down;
    Tween tween = vertical ? Tweens::MoveY(target, here.y + offset.y, duration)
                           : Tweens::MoveX(target, here.x + offset.x, duration);
    tween.SetEase(ease);
    if (setFrom) tween.From();  // from one screen away back to here
    return tween;
}

// Each corner is converted on its own and the box rebuilt around the results, so a source rotated
// against the target gives a box larger than its rectangle.
Bounds3 MyHelper::TransformBoundsTo(const RectTransform* source, const Transform* target) {
    if (!source || !target || !source->GetTransform()) return {};
    const auto corners = source->GetWorldCorners();
    Bounds3 box;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector3 p = target->InverseTransformPoint(corners[i]);
        // The first corner seeds both ends. Starting from a zero box would pull in the origin:
        // corners from x 3 to 5 would give 0 to 5.
        if (i == 0) {
            box.min = box.max = p;
            continue;
        }
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
    }
    return box;
}

namespace {

float Component3(Vector3 v, int axis) {
    switch (axis) {
        case 0: return v.x;
        case 1: return v.y;
        case 2: return v.z;
        default: throw std::out_of_range("Invalid Vector3 index!");
    }
}

}  // namespace

float MyHelper::NormalizeScrollDistance(const ScrollRect* scrollRect, int axis, float distance) {
    // Checked before the missing-viewport return, so a bad axis throws even when there is no
    // scroll view.
    if (axis < 0 || axis > 2) throw std::out_of_range("Invalid Vector3 index!");
    const RectTransform* viewport = scrollRect ? scrollRect->Viewport() : nullptr;
    if (!viewport) return 0;
    const Rect view = viewport->GetRect();
    const Bounds3 content = TransformBoundsTo(scrollRect->Content(), viewport->GetTransform());
    const float viewSize = Component3({view.width, view.height, 0}, axis);
    // Content 1500 long in a viewport of 500 hides 1000, so a distance of 250 gives 0.25. Content
    // smaller than the viewport makes this negative and flips the sign of the result.
    const float hidden = Component3(content.Size(), axis) - viewSize;
    // Nothing hidden: no distance scrolls (the plain quotient would be infinite or not a number).
    if (std::fabs(hidden) < 1e-6f) return 0;
    return distance / hidden;
}

float MyHelper::GetNormalizedPosition(const ScrollRect* scrollRect, const RectTransform* target, int axis) {
    if (!scrollRect) return 0;
    const bool vertical = axis == 1;
    // Any axis other than 1 counts as horizontal, so the range check in NormalizeScrollDistance is
    // not triggered from here.
    const int along = vertical ? 1 : 0;
    const float current = vertical ? scrollRect->VerticalNormalizedPosition()
                                   : scrollRect->HorizontalNormalizedPosition();
    const RectTransform* viewport = scrollRect->Viewport();
    if (!viewport || !target) return std::clamp(current, 0.0f, 1.0f);
    const Vector2 viewCentre = viewport->GetRect().Center();
    const Vector3 targetCentre = TransformBoundsTo(target, viewport->GetTransform()).Center();
    // With the viewport's centre at y 0, the target's at -200, 1000 hidden and a current position
    // of 1, between is 200, the scroll amount 0.2 and the new position 0.8.
    const float between = (along == 1 ? viewCentre.y : viewCentre.x) - Component3(targetCentre, along);
    const float position = current - NormalizeScrollDistance(scrollRect, along, between);
    // std::clamp would let a NaN through, so the current position is kept instead.
    if (!std::isfinite(position)) return std::clamp(current, 0.0f, 1.0f);
    return std::clamp(position, 0.0f, 1.0f);
}

std::vector<std::string> MyHelper::CutText(const Text* text, const std::string& origin) {
    std::vector<std::string> pieces;
    if (!text || origin.empty()) return pieces;
    // Tags are stripped before cutting, so no cut can fall inside one; the pieces carry no markup.
    std::string rest = text->SupportRichText() ? RunsText(ParseRich(origin)) : origin;
    while (!rest.empty()) {
        // At least one character is taken each time, or a label too small to show anything would
        // keep the loop from ending. If the label shows 100 at a time, 250 characters give pieces
        // of 100, 100 and 50.
        const int count = std::max(1, text->VisibleCharacterCount(rest));
        pieces.emplace_back(Utf8::Take(rest, static_cast<std::size_t>(count)));
        rest = std::string(Utf8::Drop(rest, static_cast<std::size_t>(count)));
    }
    return pieces;
}

}  // namespace tx
