#pragma once
// One cell of the level grid: the level's thumbnail, its name and its lock, hot and new marks.
//
// SetCell(level) switches the cell off and binds it to `level`: the marks and the name are set,
// the cell's object is named "Cell-" + the level's ID, the lock mark follows every state change
// of the level (until the next SetCell), and the thumbnail is loaded; the cell comes on when the
// thumbnail has arrived. SetCell(nullptr) leaves the cell off, named "Cell" and bound to
// nothing. Only the latest SetCell's thumbnail is ever shown: a load still under way when the
// cell is given another level (or none) is dropped, so a cell always ends up showing its
// current level's picture. A thumbnail that fails to load is
// logged with the level and the key, and the cell comes on without a picture.
//
// A click enters the cell's level, unless the grid is sliding or being dragged.
//
// Content: "info" (the cell's parts), "root" (the selection screen).
#include "platform/content/TypeInfo.h"
#include "platform/input/PointerClickHandler.h"
#include "platform/rx/SerialDisposable.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tx {

class LevelInfo;
class LevelSelectionRootScript;

class LevelCellScript : public Component, public PointerClickHandler {
public:
    struct CellInfo {
        Ref<Text> titleText;
        Ref<Image> thumbImage;
        Ref<GameObject> lockMark;
        Ref<GameObject> hotMark;
        Ref<GameObject> newMark;
        static void Reflect(TypeInfo<CellInfo>& t);
    };

    CellInfo info;
    Ref<LevelSelectionRootScript> root;

    static void Reflect(TypeInfo<LevelCellScript>& t);

    void SetCell(LevelInfo* level);
    // The lock mark shows exactly when the level is locked.
    void UpdateCell();
    LevelInfo* Level() const { return level_; }

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDestroy() override;

private:
    LevelInfo* level_ = nullptr;
    SerialDisposable sd_;         // the level's state changes
    SerialDisposable thumbLoad_;  // the thumbnail load of the latest SetCell
};

}  // namespace tx
