#pragma once
// The level selection screen. A front panel offers one button per page kind (the button's
// position in levelButtons is the kind); choosing one opens the selection panel: a grid of
// pageCellCount level cells for one page of that kind and a row of page dots. The listed levels
// of a kind are the levels of that pageIndex (SelectionLevels: the level manager's, in play
// order) whose unlockTimeTick (Unix seconds) is not after now; the list is rebuilt each time a
// kind opens. A cell tap enters its level through SelectionLevels too.
//
// Paging:
//   a dot tap        the neighbour grid (a copy of cellRoot) shows the new page one screen
//                    width to the side and both slide by one width in 0.3 s
//   a drag           the grid follows the finger, the neighbour page follows beside it; on
//                    release a drag longer than changePageDistance (world units) towards an
//                    existing page settles on that page, anything else settles back; the
//                    settle moves at most one world unit a frame
// Dragging towards the previous page on the first page, or the next page on the last, does not
// move the grid. Taps on cells and dots are ignored while a slide or a drag is under way.
//
// Distances are measured where the grid lives: on an interface canvas a world unit is the
// camera's world unit (one visible width of the camera is one screen width), so a drag of
// changePageDistance means the same on any screen; a grid in the world uses world units.
//
// The offers: addStaminaButton (notice 0) and infinityStaminaButton (notice 3) show while
// infinite stamina is short of its maximum, and their reward closes the notice once it is
// reached; unlockAllLevelButton (notice 6) shows while unlocking all levels is short of its
// maximum, and its reward, once the maximum is reached, closes the notice and unlocks every
// level; giftButton (notice 7) shows while the gift has not been taken and infinite stamina is
// not active. While infinite stamina is active the stamina label reads "∞" and the restore
// countdown (staminaRestoreRoot) is hidden.
//
// The page kind open when the screen goes is remembered for the running game: when the screen
// is made again (back from a level) it reopens that kind on the page of the last entered level.
#include <cstdint>
#include <vector>

#include "platform/content/TypeInfo.h"
#include "platform/core/Vector3.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/SerialDisposable.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/TemplateAsset.h"
#include "selection/LevelCellScript.h"
#include "selection/PageCellScript.h"

namespace tx {

class LevelInfo;
struct Vector2;

class LevelSelectionRootScript : public TemplateAsset {
public:
    static constexpr double kSlideSeconds = 0.3;
    static constexpr float kSettleTolerance = 0.001f;  // world units
    static constexpr const char* kInfinity = "∞";

    // Configuration (content fields, in this order).
    Ref<Transform> cellRoot;      // the grid; its object receives the drags
    Ref<Transform> pageCellRoot;  // parent of the page dots
    Ref<GameObject> cellGo;       // template of a level cell
    Ref<GameObject> pageCellGo;   // template of a page dot
    Ref<GameObject> frontPanel;
    Ref<GameObject> selectionPanel;
    LevelCellScript::CellInfo cellInfo;
    PageCellScript::CellInfo pageCellInfo;
    Ref<Button> addToDesktop;  // nothing binds it
    Ref<Button> addStaminaButton;
    Ref<Button> infinityStaminaButton;
    Ref<Button> unlockAllLevelButton;
    Ref<Button> giftButton;
    Ref<Button> backButton;
    std::vector<Ref<Button>> levelButtons;
    Ref<Text> staminaText;
    std::int32_t pageCellCount = 0;
    float changePageDistance = 1.5f;
    // Optional: what holds the countdown to the next stamina unit; hidden while infinite stamina
    // runs (the label reads "∞" then, and no unit is waited for).
    Ref<GameObject> staminaRestoreRoot;

    LevelSelectionRootScript();
    ~LevelSelectionRootScript() override;

    static void Reflect(TypeInfo<LevelSelectionRootScript>& t);

    // Opens page kind `typeIndex` (the selection panel must be on for its dots to show).
    void SetupPage(std::int32_t typeIndex);

    // The page shown; setting another value turns to it with a slide.
    const ReactiveProperty<std::int32_t>& CurrentPageIndex() const { return currentPageIndex_; }
    std::int32_t MaxPageCount() const { return maxPageCount_; }
    // The levels of the open page kind.
    const std::vector<LevelInfo*>& ListedLevels() const { return datalist_; }
    bool ContentMoving() const { return contentMoving_; }
    bool ContentDragging() const { return contentDragging_; }
    // A slide or a drag is under way: taps on cells and dots do nothing.
    bool Busy() const { return contentMoving_ || contentDragging_; }
    // The cells of the grid and of the neighbour grid.
    const std::vector<Ref<LevelCellScript>>& Cells() const { return cellList_; }
    const std::vector<Ref<LevelCellScript>>& OutsideCells() const { return outCellList_; }
    Transform* OutsideContent() const { return outsideContent_.Get(); }
    // The page kind remembered for the running game (-1: the front panel).
    static std::int32_t LastPageType();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Bind(const Ref<Button>& button, std::function<void()> action);
    // Ends the open page's subscriptions and motion, puts the grid back, removes its dots.
    void ResetPage();
    void FillCells(const std::vector<Ref<LevelCellScript>>& cells, std::int32_t page) const;
    void ShowNeighbour(std::int32_t side, std::int32_t page);
    void HideNeighbour();
    void OnPageSelected(std::int32_t previous, std::int32_t current);
    void OnBeginDrag(Vector2 screen);
    void OnDrag(Vector2 screen);
    void OnEndDrag(Vector2 screen);
    void OnMovingLeft(std::int32_t side);
    // Moves the grid towards x = `targetX` by at most one world unit a frame, then `done`.
    void Settle(float targetX, std::function<void()> done);
    void MeasureScreen();
    void TakeOriginAtRest();
    float GridX(Vector2 screen) const;
    void SetGridPosition(Vector3 position);

    LevelCellScript* cellInstance_ = nullptr;
    PageCellScript* pageCellInstance_ = nullptr;
    std::vector<Ref<LevelCellScript>> cellList_;
    std::vector<Ref<LevelCellScript>> outCellList_;
    std::vector<Ref<GameObject>> dots_;
    std::int32_t maxPageCount_ = 0;
    ReactiveProperty<std::int32_t> currentPageIndex_{0};
    Ref<Transform> outsideContent_;
    bool contentMoving_ = false;
    bool contentDragging_ = false;
    CompositeDisposable cd_;

    // The open page.
    std::int32_t typeIndex_ = -1;
    Vector3 contentOriginPos_;
    bool originTaken_ = false;
    std::vector<LevelInfo*> datalist_;
    float width_ = 0;
    float gridPerWorld_ = 1;  // grid units in one world unit
    bool onCanvas_ = false;
    float startDragX_ = 0;
    float dragOffset_ = 0;
    SerialDisposable settle_;
    Tween slide_;
    Vector3 dragStartMin_;
    Vector3 dragStartMax_;
    ReactiveProperty<std::int32_t> movingLeft_{0};
};

}  // namespace tx
