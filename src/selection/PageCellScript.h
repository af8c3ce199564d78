#pragma once
// One page dot under the level grid. Initialize(i) switches it on for page i; from then on it
// shows the focus picture while page i is the current page and the normal picture otherwise,
// each at the picture's own size. A click turns to its page, unless the grid is sliding or
// being dragged. An initialised dot destroys itself when it is switched off (the screen makes
// new dots for every page kind it opens); the template it is copied from does not.
//
// Content: "info" (the two pictures), "root" (the selection screen).
#include <cstdint>

#include "platform/content/AssetKind.h"
#include "platform/content/AssetKey.h"
#include "platform/content/TypeInfo.h"
#include "platform/input/PointerClickHandler.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace tx {

class LevelSelectionRootScript;

class PageCellScript : public Component, public PointerClickHandler {
public:
    struct CellInfo {
        AssetKey focusSp;   // the current page's dot
        AssetKey normalSp;  // the other dots
        static void Reflect(TypeInfo<CellInfo>& t);
    };

    CellInfo info;
    Ref<LevelSelectionRootScript> root;

    static void Reflect(TypeInfo<PageCellScript>& t);

    void Initialize(std::int32_t i);
    std::int32_t Index() const { return index_; }
    // The dot shows the focus picture.
    bool Focused() const { return focused_; }

    void OnPointerClick(PointerEventData& data) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    Ref<Image> img_;
    std::int32_t index_ = 0;
    bool initialized_ = false;
    bool focused_ = false;
    Ref<Sprite> sized_;  // the picture the rectangle was last sized to
};

}  // namespace tx
