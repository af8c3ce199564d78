#pragma once
// Clips every graphic below its object to its rectangle, like RectMask2D, and decides whether
// the graphic on its own object (the mask's picture: a scroll view's viewport, a frame) is
// drawn (showMaskGraphic). A hidden mask graphic is still hit by pointer raycasts, so a
// viewport that shows nothing still takes the drags of its scroll view.
//
// Content: "showMaskGraphic" (default true).
#include "platform/content/TypeInfo.h"
#include "platform/render/QuadRaster.h"
#include "platform/scene/Component.h"

namespace tx {

class Mask : public Component {
public:
    Mask();

    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool show) { showMaskGraphic_ = show; }

    QuadClip ClipRegion() const;

    static void Reflect(TypeInfo<Mask>& t);

protected:
    void Awake() override;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace tx
