/*
 * Makes random identifiers, moves objects one screen away and measures a rectangle in another
 * transform's space. Both movers share the same two steps: VisibleWorldSize turns the screen's
 * corners into a world-space extent, and ScreenOffset picks one signed axis of it. SetOutOfScene
 * applies that offset at once, while MoveOutOfScene returns a tween over it.
 */
#include "ui/MyHelper.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace tx {

std::string MyHelper::CreateGUIDString() {
    // Sixteen bytes encode to 24 characters, two of them padding, so at most 22 remain; each "+"
    // removed shortens the text further, and its length is therefore not fixed.
    std::string text = Base64::Encode(SecureRandom::Generate(16));
    std::erase_if(text, [](char c) { return c == '=' || c == '+'; });
    return text;
}

Vector3 MyHelper::VisibleWorldSize() {
    const Camera* camera = Camera::Main();
    // The zero size returned here becomes a zero offset, so both movers leave the target where it
    // is.
    if (!camera) {
        Log::Warning("MyHelper: no main camera; nothing is moved out of the screen");
        return {};
    }
    const Screen& screen = Screen::Get();
    const Vector3 topRight = camera->ScreenToWorldPoint(
        {static_cast<float>(screen.Width()), static_cast<float>(screen.Height()), 0});
    const Vector3 bottomLeft = camera->ScreenToWorldPoint({0, 0, 0});
    return topRight - bottomLeft;
}

namespace {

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
    // The offset is added to the current position, so a second call moves another screen: with 10
    // units visible, y = 2 goes Up to 12, then to 22.
    target->SetPosition(target->Position() + ScreenOffset(dir, VisibleWorldSize()));
}

Tween MyHelper::MoveOutOfScene(Transform* target, Direction dir, double duration, Ease ease, bool setFrom) {
    if (!target) return {};
    const Vector3 offset = ScreenOffset(dir, VisibleWorldSize());
    const Vector3 here = target->Position();
    const bool vertical = dir == Direction::Up || dir == Direction::Down;
    // Only the axis of the direction is tweened; the other coordinate is left alone. With 6 units
    // visible and x = 1, Left ends at -5, or runs from -5 to 1 with setFrom.
    Tween tween = vertical ? Tweens::MoveY(target, here.y + offset.y, duration) : Tweens::MoveX(target, here.x + offset.x, duration);
    tween.SetEase(ease);
    if (setFrom) tween.From();  // from one screen away back to here
    return tween;
}

Bounds3 MyHelper::TransformBoundsTo(const RectTransform* source, const Transform* target) {
    if (!source || !target || !source->GetTransform()) return {};
    const auto corners = source->GetWorldCorners();
    Bounds3 box;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector3 p = target->InverseTransformPoint(corners[i]);
        if (i == 0) {
            // The first corner seeds both ends; starting from a default box could wrongly include
            // the target's origin.
            box.min = box.max = p;
            continue;
        }
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
    }
    return box;
}

}  // namespace tx
