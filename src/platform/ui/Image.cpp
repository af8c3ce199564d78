/*
 * Draws a sprite, or a plain rectangle when no sprite is named, whole or partly filled. The sprite
 * comes from a key or from code, and an override takes precedence over both. PopulateQuads fits
 * the rectangle to the sprite, builds one quad around its centre and, for the filled type, passes
 * it to AddFilled. That cuts the quad with clips instead of resizing it, so the picture is cropped
 * and never squeezed. Clips are built in quad-local space and joined to the inverse of the quad's
 * transform.
 */
#include "platform/ui/Image.h"

#include <cmath>
#include <exception>
#include <numbers>
#include <utility>

#include "platform/assets/AssetSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/ErrorText.h"
#include "platform/core/Log.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGeometry.h"

namespace tx {
namespace {

float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }  // NaN → 0

// The quad-local points l with dot(l, n) ≥ 0 (closed) or > 0 (open), as a clip. `reach` is
// larger than any distance from the quad's centre to its corners.
QuadClip HalfPlane(const Affine2D& screenToQuad, Vector2 n, float reach, bool closed) {
    // u = dot(l, n) − reach (closed) or reach − dot(l, n) (open); inside means −reach ≤ u < reach.
    const Vector2 t{-n.y, n.x};
    // The clip includes its lower bound and excludes its upper one, so flipping the sign picks the
    // side that owns the dividing line. With reach 10, a point on the line maps to -10 (inside)
    // when closed and to 10 (outside) when open. The normal must have unit length for `reach` to
    // cover the quad.
    const float s = closed ? 1.0f : -1.0f;
    Affine2D map;
    map.axisX = {s * n.x, t.x};
    map.axisY = {s * n.y, t.y};
    map.origin = {closed ? -reach : reach, 0};
    return {UiGeometry::Compose(map, screenToQuad), {reach, reach}};
}

// The quad-local band a ≤ l[axis] < b as a clip.
QuadClip Band(const Affine2D& screenToQuad, int axis, float a, float b, float reach) {
    Affine2D map;
    // The clip is symmetric about its origin, so the band is moved there: -50 to -20 becomes
    // centre -35 with half-width 15. The other axis gets `reach` and is not cut.
    const float centre = (a + b) * 0.5f;
    if (axis == 0) {
        map.axisX = {1, 0};
        map.axisY = {0, 1};
        map.origin = {-centre, 0};
        return {UiGeometry::Compose(map, screenToQuad), {(b - a) * 0.5f, reach}};
    }
    map.axisX = {1, 0};
    map.axisY = {0, 1};
    map.origin = {0, -centre};
    return {UiGeometry::Compose(map, screenToQuad), {reach, (b - a) * 0.5f}};
}

// Unit direction from the centre to the edge where a radial fill begins, with y pointing up; any
// value not listed starts at the bottom.
Vector2 RadialStart(int origin) {
    switch (origin) {
        case Image::kRadialRight: return {1, 0};
        case Image::kRadialTop: return {0, 1};
        case Image::kRadialLeft: return {-1, 0};
        default: return {0, -1};
    }
}

}  // namespace

// Release also runs in OnDestroy, so it can be called twice for one image.
Image::~Image() { sprite_.Release(); }

Sprite* Image::ActiveSprite() const {
    if (Sprite* over = overrideSprite_.Get()) return over;
    return sprite_.Get();
}

void Image::SetSprite(Sprite* sprite) { sprite_.SetInCode(sprite); }

void Image::SetSpriteKey(AssetKey key) {
    // The comparison needs the old key, so it comes before the assignment; `key` is moved from
    // after that, and only spriteKey_ may be used.
    if (!sprite_.Changes(spriteKey_, key)) return;
    spriteKey_ = std::move(key);
    sprite_.KeyChanged(spriteKey_, *this, [this] { return Describe(); });
}

// Clamped on reading as well, because Reflect binds the raw member and bypasses the setter.
float Image::FillAmount() const { return Clamp01(fillAmount_); }
void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

void Image::Awake() {
    Graphic::Awake();
    sprite_.Awake(spriteKey_, *this, [this] { return Describe(); });
}

void Image::OnDestroy() { sprite_.Release(); }

std::string Image::Describe() const {
    return "Image on \"" + (GetTransform() ? GetTransform()->Path() : std::string("?")) + "\"";
}

void Image::SetNativeSize() {
    const Sprite* sprite = ActiveSprite();
    RectTransform* rect = GetRectTransform();
    // Without a sprite the call does nothing, and it is not repeated here when one arrives later.
    if (!sprite || !rect) return;
    rect->SetSizeWithCurrentAnchors(0, static_cast<float>(sprite->Width()));
    rect->SetSizeWithCurrentAnchors(1, static_cast<float>(sprite->Height()));
}

Rect Image::DrawnRect(const Sprite* sprite) const {
    const RectTransform* rectTransform = GetRectTransform();
    if (!rectTransform) return {};
    Rect r = rectTransform->GetRect();
    if (!preserveAspect_ || !sprite || sprite->Width() <= 0 || sprite->Height() <= 0 || !(r.width > 0) ||
        !(r.height > 0))
        return r;
    const Vector2 pivot = rectTransform->Pivot();
    // Shrinks one side to the sprite's ratio and lets the pivot share out the freed space. A
    // square sprite in a 200 by 100 rectangle becomes 100 wide, and pivot 0.5 moves it right by
    // 50.
    const float spriteRatio = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
    if (spriteRatio > r.width / r.height) {
        const float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        const float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

void Image::PopulateQuads(std::vector<UiQuad>& quads) const {
    const Sprite* sprite = ActiveSprite();
    // A key without a sprite draws nothing, so no solid rectangle shows in its place; without a
    // key the solid rectangle is intended.
    if (!sprite && !spriteKey_.Empty()) return;  // not loaded (yet)
    const Transform* transform = GetTransform();
    if (!transform) return;
    const Rect r = DrawnRect(sprite);
    if (!(r.width > 0) || !(r.height > 0)) return;

    UiQuad quad;
    quad.toScreen = Affine2D::Of(*transform);
    // Makes the rectangle's centre the quad's local origin, which the fill code relies on. Apply
    // still uses the old origin here, as it runs before the assignment.
    quad.toScreen.origin = quad.toScreen.Apply(r.Center());
    quad.size = r.Size();
    quad.tint = DrawnColor();
    quad.material = GetMaterial();
    if (sprite) quad.image = {sprite->Pixels().data(), sprite->Width(), sprite->Height()};
    if (type_ == ImageType::Filled)
        AddFilled(quad, quads);
    else
        quads.push_back(std::move(quad));
}

void Image::AddFilled(const UiQuad& quad, std::vector<UiQuad>& quads) const {
    const float amount = FillAmount();
    if (amount <= 0) return;
    // A full image needs no clips. The radial case also depends on this exit, since at 360 degrees
    // the end direction falls back on the start.
    if (amount >= 1) {
        quads.push_back(quad);
        return;
    }
    Affine2D screenToQuad;
    // A transform that cannot be inverted, such as one with zero scale, has no screen-to-quad
    // mapping, so a partial fill draws nothing.
    if (!quad.toScreen.Invert(screenToQuad)) return;
    const float w = quad.size.x, h = quad.size.y;
    // Exceeds the half diagonal, which is at most (w + h) / 2, so bounds set to it never cut the
    // quad.
    const float reach = w + h + 1;

    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
        const float length = axis == 0 ? w : h;
        const float lo = -length * 0.5f, hi = length * 0.5f;
        const bool fromFar = fillOrigin_ == 1;  // right, or top
        UiQuad part = quad;
        // At width 100 and amount 0.25 the band is -50 to -25 from the left, or 25 to 50 from the
        // right.
        part.clips.push_back(fromFar ? Band(screenToQuad, axis, hi - length * amount, hi, reach)
                                     : Band(screenToQuad, axis, lo, lo + length * amount, reach));
        quads.push_back(std::move(part));
        return;
    }

    // Radial: the points whose angle from the start direction, in the fill's sense, is below
    // amount × 360°. The first half-turn is one half-plane; past it, the rest is a second quad.
    const Vector2 start = RadialStart(fillOrigin_);
    const bool cw = fillClockwise_;
    auto side = [cw](Vector2 d) { return cw ? Vector2{d.y, -d.x} : Vector2{-d.y, d.x}; };  // into the sweep
    const double angle = static_cast<double>(amount) * 2.0 * std::numbers::pi;
    const double c = std::cos(angle), s = std::sin(angle);
    // The start direction turned by the angle, clockwise or counter-clockwise. From the top,
    // clockwise, 0.25 turns {0, 1} into {1, 0}.
    const Vector2 end = cw ? Vector2{static_cast<float>(start.x * c + start.y * s),
                                     static_cast<float>(-start.x * s + start.y * c)}
                           : Vector2{static_cast<float>(start.x * c - start.y * s),
                                     static_cast<float>(start.x * s + start.y * c)};
    // In that example side(start) keeps x >= 0 and beforeEnd keeps y > 0, which leaves the upper
    // right quarter.
    const Vector2 beforeEnd = -side(end);  // strictly before the end ray
    if (amount <= 0.5f) {
        UiQuad part = quad;
        part.clips.push_back(HalfPlane(screenToQuad, side(start), reach, true));
        part.clips.push_back(HalfPlane(screenToQuad, beforeEnd, reach, false));
        quads.push_back(std::move(part));
        return;
    }
    // Clips on one quad intersect, and half-planes meeting at the centre cannot leave more than a
    // half-turn. At 0.75 clockwise from the top, the first quad covers the right half and the
    // second the lower left quarter.
    UiQuad first = quad;
    first.clips.push_back(HalfPlane(screenToQuad, side(start), reach, true));
    quads.push_back(std::move(first));
    UiQuad second = quad;
    // Open where the first quad is closed, so pixels on the shared line are not drawn twice, which
    // would show with a translucent tint.
    second.clips.push_back(HalfPlane(screenToQuad, -side(start), reach, false));
    second.clips.push_back(HalfPlane(screenToQuad, beforeEnd, reach, false));
    quads.push_back(std::move(second));
}

// "sprite" binds the key and not the loaded sprite; Awake passes that key to the sprite holder.
void Image::Reflect(TypeInfo<Image>& t) {
    t.Field("sprite", &Image::spriteKey_, AssetKind::Sprite);
    t.Field("type", &Image::type_);
    t.Field("preserveAspect", &Image::preserveAspect_);
    t.Field("fillMethod", &Image::fillMethod_);
    t.Field("fillAmount", &Image::fillAmount_);
    t.Field("fillOrigin", &Image::fillOrigin_);
    t.Field("fillClockwise", &Image::fillClockwise_);
}

}  // namespace tx
