#pragma once
// One cell of an item level's item bar: the item's silhouette until it is collected, then the
// item itself; a tap selects it (while play waits for an answer), which opens the magnifier
// or shows the item's close-up, by the point's itemUsage. At most one cell is selected.
#include "level/LevelView.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Vector3.h"
#include "platform/input/PointerClickHandler.h"
#include "platform/rx/Task.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tx {

class GameObject;
class Image;
class LevelItemPoint;
class Transform;

class LevelItemCellScript : public Component, public PointerClickHandler {
public:
    static constexpr double kFlySeconds = 0.3;

    LevelItemCellScript();
    ~LevelItemCellScript() override;

    Ref<Image> itemImage;
    Ref<GameObject> focusGo;

    static void Reflect(TypeInfo<LevelItemCellScript>& t);

    // The selected cell, or null.
    static LevelItemCellScript* FocusCell();

    bool Collected() const { return _collected; }
    LevelItemPoint* TargetPoint() const;

    void Setup(LevelItemPoint* point);
    // The item flies from world position `pos` (in the picture, seen by the main camera) into
    // the cell.
    Task<void> OnCollect(Vector3 pos);
    // Where the picture's world position `pos` shows on the interface canvas of `onCanvas`:
    // world units below a root canvas are screen pixels, so `pos` goes through the main
    // camera. Not on a canvas (or no camera): `pos` itself. z is `onCanvas`'s own.
    static Vector3 PictureToInterface(Vector3 pos, const Transform* onCanvas);
    void OnFocus();
    void CancelFocus();

    void OnPointerClick(PointerEventData& data) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static Task<void> Fly(Ref<LevelItemCellScript> self, Vector3 pos);
    void ApplyUsage(bool on);

    bool _collected = false;
    Ref<LevelItemPoint> _targetPoint;
    bool nativeSizePending_ = false;
};

// The item bar as the level rules see it, over the cells (the HUD plays it while it lives).
class LevelItemBar : public LevelItemBarView {
public:
    Task<void> ItemCellOnCollect(Component* cell, Vector3 worldPosition) override;
    void ItemCellOnFocus(Component* cell) override;
    void CancelItemFocus() override;
    Component* FocusedItemCell() override;
};

}  // namespace tx
