/*
 * Runs the level selection screen: a front panel of level kinds and, for the chosen kind, a grid
 * of level cells turned page by page. Awake builds the templates and buttons, and SetupPage fills
 * the grid and subscribes to page changes and drags. A page turn uses two sets of cells: the
 * visible grid and a neighbour that travels beside it. Once the motion ends, the grid takes over
 * the new page's levels and jumps back to its origin. contentMoving_ and contentDragging_ decide
 * which of the slide, drag and settle steps may act.
 */
#include "selection/LevelSelectionRootScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Transition.h"
#include "level/LevelInfo.h"
#include "messages/EventTypes.h"
#include "platform/content/ObjectCopier.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutElement.h"
#include "selection/DragSurface.h"
#include "selection/SelectionLevels.h"
#include "stats/StatsManager.h"
#include "stats/StatsThreshold.h"
#include "messages/Notices.h"

namespace tx {

namespace {

// What the selection keeps while the game runs (one engine): the page kind open when the
// screen was left, -1 for the front panel.
struct SelectionMemory {
    explicit SelectionMemory(Engine&) {}
    std::int32_t lastPageType = -1;
};

// A missing object is skipped, so content may leave optional parts unset.
void Show(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
void Show(const Ref<Button>& button, bool on) {
    if (button) button->GetGameObject()->SetActive(on);
}

std::int32_t Stat(StatsType type) { return StatsManager::GetIntStatsCount(type); }

// Wraps a frame callback's id so that it can be held like a subscription. TryCurrent covers
// disposal when no engine is running any more.
Disposable CancelOnDispose(CallbackId id) {
    return Disposable::Create([id] {
        if (Engine* engine = Engine::TryCurrent()) engine->Cancel(id);
    });
}

}  // namespace

LevelSelectionRootScript::LevelSelectionRootScript() = default;
LevelSelectionRootScript::~LevelSelectionRootScript() = default;

// These names are the keys content uses for the screen's parts; they must stay in step with the
// content data.
void LevelSelectionRootScript::Reflect(TypeInfo<LevelSelectionRootScript>& t) {
    t.Field("cellRoot", &LevelSelectionRootScript::cellRoot);
    t.Field("pageCellRoot", &LevelSelectionRootScript::pageCellRoot);
    t.Field("cellGo", &LevelSelectionRootScript::cellGo);
    t.Field("pageCellGo", &LevelSelectionRootScript::pageCellGo);
    t.Field("frontPanel", &LevelSelectionRootScript::frontPanel);
    t.Field("selectionPanel", &LevelSelectionRootScript::selectionPanel);
    t.Field("cellInfo", &LevelSelectionRootScript::cellInfo);
    t.Field("pageCellInfo", &LevelSelectionRootScript::pageCellInfo);
    t.Field("addToDesktop", &LevelSelectionRootScript::addToDesktop);
    t.Field("addStaminaButton", &LevelSelectionRootScript::addStaminaButton);
    t.Field("infinityStaminaButton", &LevelSelectionRootScript::infinityStaminaButton);
    t.Field("unlockAllLevelButton", &LevelSelectionRootScript::unlockAllLevelButton);
    t.Field("giftButton", &LevelSelectionRootScript::giftButton);
    t.Field("backButton", &LevelSelectionRootScript::backButton);
    t.Field("levelButtons", &LevelSelectionRootScript::levelButtons);
    t.Field("staminaText", &LevelSelectionRootScript::staminaText);
    t.Field("pageCellCount", &LevelSelectionRootScript::pageCellCount);
    t.Field("changePageDistance", &LevelSelectionRootScript::changePageDistance);
    t.Field("staminaRestoreRoot", &LevelSelectionRootScript::staminaRestoreRoot);
}

// Gives -1, the front panel, when there is no engine to ask.
std::int32_t LevelSelectionRootScript::LastPageType() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->Service<SelectionMemory>().lastPageType : -1;
}

// ---- creation ----------------------------------------------------------------------------

void LevelSelectionRootScript::Awake() {
    // The templates are copied, never shown themselves.
    if (cellGo) {
        // The component is added to the template once, with its parts and root set, so each copy
        // made in SetupPage starts out with them. Switching the template off makes the copies
        // start off too, until SetCell turns them on.
        cellInstance_ = cellGo->AddComponent<LevelCellScript>();
        cellInstance_->info = cellInfo;
        cellInstance_->root = this;
        cellGo->SetActive(false);
    } else {
        Log::Error("level selection \"" + GetGameObject()->Name() + "\": no cell template (cellGo)");
    }
    if (pageCellGo) {
        pageCellInstance_ = pageCellGo->AddComponent<PageCellScript>();
        pageCellInstance_->info = pageCellInfo;
        pageCellInstance_->root = this;
        pageCellGo->SetActive(false);
    } else {
        Log::Error("level selection \"" + GetGameObject()->Name() + "\": no page dot template (pageCellGo)");
    }

    // Waits a frame, so that the cover is lifted only after this Awake has built the screen.
    Engine::Current().NextFrame([] { (void)Transition::Get().Hide(); });

    Bind(addStaminaButton, [] {
        Notices::Open(Notices::kStamina, [] {
            if (StatsThreshold::InfinityStaminaActive()) Notices::Close({});
        });
    });
    Bind(infinityStaminaButton, [] {
        Notices::Open(Notices::kInfinityStamina, [] {
            if (StatsThreshold::InfinityStaminaActive()) Notices::Close({});
        });
    });
    // The callback tests the stat before closing, so the notice is not closed from here while the
    // threshold is unmet. UnlockAllLevel is handed to Close rather than called directly.
    Bind(unlockAllLevelButton, [] {
        Notices::Open(Notices::kUnlockAllLevel, [] {
            if (StatsThreshold::AllLevelsUnlocked()) Notices::Close([] { SelectionLevels::Get().UnlockAllLevel(); });
        });
    });
    Bind(giftButton, [] { Notices::Open(Notices::kGift, {}); });
    // A button's place in the list is the kind it opens: levelButtons[2] shows the levels whose
    // pageIndex is 2. Reordering the list in content therefore changes what the buttons open.
    for (std::size_t i = 0; i < levelButtons.size(); ++i) {
        const auto kind = static_cast<std::int32_t>(i);
        Bind(levelButtons[i], [this, kind] {
            Show(frontPanel, false);
            Show(selectionPanel, true);
            SetupPage(kind);
        });
    }
    // ResetPage comes first so that no slide or drag goes on behind the front panel. Storing -1
    // makes the next screen open on the front panel again.
    Bind(backButton, [this] {
        ResetPage();
        Show(frontPanel, true);
        Show(selectionPanel, false);
        Engine::Current().Service<SelectionMemory>().lastPageType = -1;
    });

    // The neighbour is copied from the grid before any cells are put in it and before the
    // DragSurface is added, so the copy carries neither. It ignores layout because ShowNeighbour
    // places it by hand.
    if (cellRoot) {
        GameObject* copy = Instantiate(*cellRoot->GetGameObject(), cellRoot->Parent());
        copy->SetActive(false);
        copy->GetOrAddComponent<LayoutElement>()->SetIgnoreLayout(true);
        outsideContent_ = copy->GetTransform();
        cellRoot->GetGameObject()->GetOrAddComponent<DragSurface>();
    } else {
        Log::Error("level selection \"" + GetGameObject()->Name() + "\": no grid (cellRoot)");
    }

    // Has to come after the templates, the neighbour and the DragSurface are ready, since
    // SetupPage uses all of them.
    if (LastPageType() >= 0) {
        Show(frontPanel, false);
        Show(selectionPanel, true);
        SetupPage(LastPageType());
    }

    // Both stamina buttons disappear together once the stat reaches its maximum, and come back if
    // it falls below.
    StatsManager::GetIntStatsObserver(StatsType::InfinityStamina)
        .Subscribe([this](const std::int32_t& value) {
            const bool offered = !StatsThreshold::Reached(value, StatsType::InfinityStaminaMax);
            Show(infinityStaminaButton, offered);
            Show(addStaminaButton, offered);
        })
        .AddTo(this);
    StatsManager::GetIntStatsObserver(StatsType::UnlockAllLevel)
        .Subscribe([this](const std::int32_t& value) {
            Show(unlockAllLevelButton, !StatsThreshold::Reached(value, StatsType::UnlockAllLevelMax));
        })
        .AddTo(this);
}

void LevelSelectionRootScript::Update() {
    const bool infinite = StatsThreshold::InfinityStaminaActive();
    if (!infinite) {
        Show(giftButton, Stat(StatsType::Gift_Counter) == 0);
    } else {
        if (staminaText) staminaText->SetText(kInfinity);
        Show(giftButton, false);
    }
    // The wanted state is !infinite, so ActiveSelf() equal to infinite means the object is in the
    // wrong state. SetActive is thus called only on a change, not every frame.
    if (staminaRestoreRoot && staminaRestoreRoot->ActiveSelf() == infinite) staminaRestoreRoot->SetActive(!infinite);
}

// The subscriptions, the settle loop and the tween's completion all capture this, so they are
// stopped before the component goes.
void LevelSelectionRootScript::OnDestroy() {
    cd_.Dispose();
    settle_.Dispose();
    slide_.Kill();
}

// The subscription lasts as long as this component. A button missing from content is passed over.
void LevelSelectionRootScript::Bind(const Ref<Button>& button, std::function<void()> action) {
    if (!button) return;
    button->OnClickAsObservable().Subscribe([action](const Unit&) { action(); }).AddTo(this);
}

// ---- pages -------------------------------------------------------------------------------

void LevelSelectionRootScript::ResetPage() {
    // Subscriptions go first, so the value changes below, such as movingLeft_ returning to 0, no
    // longer reach this screen's handlers.
    cd_.Clear();
    settle_.Set(Disposable::Empty());
    // Read before Kill, after which the tween would no longer count as active.
    const bool inMotion = contentMoving_ || contentDragging_ || slide_.IsActive();
    slide_.Kill();
    slide_ = Tween();
    // Only a grid caught in motion is put back. At rest it already stands where layout placed it,
    // and the stored origin may be older than that.
    if (inMotion && originTaken_ && cellRoot) cellRoot->SetPosition(contentOriginPos_);
    HideNeighbour();
    contentMoving_ = contentDragging_ = false;
    movingLeft_.SetValue(0);
    for (const Ref<GameObject>& dot : dots_)
        if (dot) Object::Destroy(dot.Get());
    dots_.clear();
}

// Opens one kind of level from scratch. The order matters: old subscriptions are dropped, the list
// and starting page are settled, the cells are filled, and only then does the screen listen for
// page changes and drags.
void LevelSelectionRootScript::SetupPage(std::int32_t typeIndex) {
    ResetPage();
    Engine::Current().Service<SelectionMemory>().lastPageType = typeIndex;
    typeIndex_ = typeIndex;
    currentPageIndex_.SetValue(0);

    const double now = StatsManager::Now().ToUnixSeconds();
    datalist_.clear();
    // A level whose unlock time is still to come is left out entirely, not shown as locked.
    for (LevelInfo* level : SelectionLevels::Get().Levels())
        if (level && level->pageIndex == typeIndex && static_cast<double>(level->unlockTimeTick) <= now)
            datalist_.push_back(level);

    const std::int32_t perPage = std::max<std::int32_t>(pageCellCount, 0);
    if (perPage == 0)
        Log::Error("level selection \"" + GetGameObject()->Name() + "\": pageCellCount is " +
                   std::to_string(pageCellCount) + "; no page can be shown");
    const auto count = static_cast<std::int32_t>(datalist_.size());
    // Rounds up so that a part-filled last page counts: 13 levels at 6 per page give (13 + 5) / 6
    // = 3 pages.
    maxPageCount_ = perPage == 0 ? 0 : (count + perPage - 1) / perPage;

    // Opens on the page holding the level entered last: index 7 at 6 per page is page 1, counted
    // from 0. If that level is of another kind, the page stays 0.
    const std::string last = SelectionLevels::Get().LastEnterLevel();
    if (perPage > 0 && !last.empty())
        for (std::int32_t i = 0; i < count; ++i)
            if (datalist_[static_cast<std::size_t>(i)]->ID == last) {
                currentPageIndex_.SetValue(i / perPage);
                break;
            }

    if (pageCellInstance_ && pageCellRoot)
        for (std::int32_t i = 0; i < maxPageCount_; ++i)
            if (PageCellScript* dot = Instantiate(*pageCellInstance_, pageCellRoot.Get())) {
                dots_.emplace_back(dot->GetGameObject());
                dot->Initialize(i);
            }

    if (cellInstance_ && cellRoot && outsideContent_)
        while (static_cast<std::int32_t>(cellList_.size()) < perPage) {
            cellList_.emplace_back(Instantiate(*cellInstance_, cellRoot.Get()));
            outCellList_.emplace_back(Instantiate(*cellInstance_, outsideContent_.Get()));
        }
    FillCells(cellList_, currentPageIndex_.Value());
    Log::Info("level selection: kind " + std::to_string(typeIndex) + " open on page " +
              std::to_string(currentPageIndex_.Value() + 1) + " of " + std::to_string(maxPageCount_) + " (" +
              std::to_string(count) + " levels)");

    if (!cellRoot) return;
    contentOriginPos_ = cellRoot->Position();
    originTaken_ = true;
    // Measures again once a frame has passed, as layout may have moved the grid by then, but not
    // if a drag or slide has started. Being in cd_, the callback is cancelled by ResetPage.
    cd_.Add(CancelOnDispose(Engine::Current().NextFrame([this] {
        if (cellRoot && !Busy()) contentOriginPos_ = cellRoot->Position();
    })));
    MeasureScreen();

    // The stream delivers only the new page, so the old one is kept here to tell which way to
    // slide. It starts at the current page because Skip(1) drops the first value.
    auto previous = std::make_shared<std::int32_t>(currentPageIndex_.Value());
    cd_.Add(currentPageIndex_.Skip(1).Subscribe([this, previous](const std::int32_t& current) {
        const std::int32_t before = *previous;
        *previous = current;
        if (before == current) return;
        Log::Info("level selection: page " + std::to_string(current + 1) + " of " + std::to_string(maxPageCount_));
        // A page change at the end of a drag needs no slide, as the grid has already travelled;
        // OnEndDrag fills the cells itself.
        if (contentDragging_) return;
        OnPageSelected(before, current);
    }));
    if (auto* surface = cellRoot->GetGameObject()->GetComponent<DragSurface>()) {
        cd_.Add(surface->OnBeginDragAsObservable().Subscribe([this](const Vector2& p) { OnBeginDrag(p); }));
        cd_.Add(surface->OnDragAsObservable().Subscribe([this](const Vector2& p) { OnDrag(p); }));
        cd_.Add(surface->OnEndDragAsObservable().Subscribe([this](const Vector2& p) { OnEndDrag(p); }));
    }
    cd_.Add(movingLeft_.Skip(1).Subscribe([this](const std::int32_t& side) { OnMovingLeft(side); }));
}

// At rest the grid stands at its origin. The origin taken when the page was set up can be stale:
// a grid set up as the screen opens (the kind remembered from before a level) is measured
// before the screen's layout has placed it, and a page turn would then slide the cells off the
// screen. Every turn and drag that starts from rest takes it afresh.
void LevelSelectionRootScript::TakeOriginAtRest() {
    // In motion, the grid's position is not its origin, so the stored one is kept.
    if (!cellRoot || Busy()) return;
    contentOriginPos_ = cellRoot->Position();
    originTaken_ = true;
    MeasureScreen();
}

// Works out how far one page turn travels (width_, one screen width) and how many grid units make
// one world unit (gridPerWorld_), which the drag distance and settle speed rely on.
void LevelSelectionRootScript::MeasureScreen() {
    onCanvas_ = cellRoot && cellRoot->GetGameObject()->GetComponentInParent<Canvas>() != nullptr;
    Camera* camera = Camera::Main();
    const Screen& screen = Screen::Get();
    if (onCanvas_) {
        // Below a canvas, world units are screen pixels from the lower-left corner.
        dragStartMin_ = {0, 0, 0};
        dragStartMax_ = {static_cast<float>(screen.Width()), static_cast<float>(screen.Height()), 0};
        gridPerWorld_ = camera ? camera->PixelsPerUnit() : Sprite::kDefaultPixelsPerUnit;
    } else if (camera) {
        dragStartMin_ = camera->ScreenToWorldPoint({0, 0, 0});
        dragStartMax_ = camera->ScreenToWorldPoint(
            {static_cast<float>(screen.Width()), static_cast<float>(screen.Height()), 0});
        gridPerWorld_ = 1;
    } else {
        Log::Error("level selection \"" + GetGameObject()->Name() + "\": no main camera; pages cannot slide");
        dragStartMin_ = dragStartMax_ = {};
        gridPerWorld_ = 1;
    }
    width_ = dragStartMax_.x - dragStartMin_.x;
}

// Turns a pointer's screen x into the grid's units. Off a canvas, with corners at -8 and 8 on a
// 1600 pixel wide screen, x = 400 gives -8 + 400 * 16 / 1600 = -4. A width of 0 is replaced by 1
// to avoid dividing by zero.
float LevelSelectionRootScript::GridX(Vector2 screen) const {
    if (onCanvas_) return screen.x;
    const Screen& s = Screen::Get();
    const float w = s.Width() > 0 ? static_cast<float>(s.Width()) : 1.0f;
    return dragStartMin_.x + screen.x * (dragStartMax_.x - dragStartMin_.x) / w;
}

void LevelSelectionRootScript::SetGridPosition(Vector3 position) {
    if (cellRoot) cellRoot->SetPosition(position);
}

// Page 2 with pageCellCount 6 starts at index 12, so the cell at 3 shows datalist_[15]. Cells past
// the end of the list get nullptr, which switches them off.
void LevelSelectionRootScript::FillCells(const std::vector<Ref<LevelCellScript>>& cells, std::int32_t page) const {
    const std::size_t first = static_cast<std::size_t>(std::max(page, 0)) *
                              static_cast<std::size_t>(std::max(pageCellCount, 0));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i]) continue;
        const std::size_t at = first + i;
        cells[i]->SetCell(at < datalist_.size() ? datalist_[at] : nullptr);
    }
}

// Places the neighbour one screen width from the origin, right for side 1 and left for -1. As a
// child of the grid it then follows each move without further work.
void LevelSelectionRootScript::ShowNeighbour(std::int32_t side, std::int32_t page) {
    Transform* outside = outsideContent_.Get();
    if (!outside || !cellRoot) return;
    outside->GetGameObject()->SetActive(true);
    outside->SetPosition(contentOriginPos_ + Vector3{width_ * static_cast<float>(side), 0, 0});
    FillCells(outCellList_, page);
    outside->SetParent(cellRoot.Get(), true);
}

void LevelSelectionRootScript::HideNeighbour() {
    Transform* outside = outsideContent_.Get();
    if (!outside) return;
    outside->GetGameObject()->SetActive(false);
    // Goes back beside the grid, so that moving the grid no longer carries it along.
    if (cellRoot) outside->SetParent(cellRoot->Parent(), true);
}

// Slides to a page chosen without a drag. Going from page 0 to 1 gives side 1: the neighbour waits
// on the right and the grid moves left by width_. A jump from 0 to 3 also slides just one width,
// with page 3 as the neighbour.
void LevelSelectionRootScript::OnPageSelected(std::int32_t previous, std::int32_t current) {
    if (!cellRoot) return;
    // Must precede contentMoving_ = true, because a busy grid does not have its origin taken
    // afresh.
    TakeOriginAtRest();
    const std::int32_t side = current < previous ? -1 : 1;
    ShowNeighbour(side, current);
    contentMoving_ = true;
    slide_ = Tweens::MoveX(cellRoot.Get(), cellRoot->Position().x - width_ * static_cast<float>(side), kSlideSeconds)
                 .SetTarget(cellRoot.Get())
                 .OnComplete([this, current] {
                     slide_ = Tween();
                     // The neighbour now stands at the origin showing this page, so the grid takes
                     // over the same levels and place before the neighbour is hidden.
                     FillCells(cellList_, current);
                     SetGridPosition(contentOriginPos_);
                     HideNeighbour();
                     contentMoving_ = false;
                 });
}

void LevelSelectionRootScript::OnBeginDrag(Vector2 screen) {
    if (contentMoving_) return;
    TakeOriginAtRest();
    contentDragging_ = true;
    startDragX_ = GridX(screen);
    // Keeps the grid at the same distance from the pointer: with the grid at 0 and the press at
    // 300 the offset is -300, so a pointer at 250 puts the grid at -50.
    dragOffset_ = cellRoot ? cellRoot->Position().x - startDragX_ : 0;
    // A drag may start while the grid is still returning from a short one; that return is stopped,
    // or both would move the grid.
    settle_.Set(Disposable::Empty());
}

void LevelSelectionRootScript::OnDrag(Vector2 screen) {
    if (contentMoving_ || !contentDragging_ || !cellRoot) return;
    const float x = GridX(screen);
    const float d = startDragX_ - x;
    const std::int32_t page = currentPageIndex_.Value();
    const bool first = page <= 0;
    const bool last = page >= maxPageCount_ - 1;
    // d is negative when the pointer moves right, towards the previous page. Where there is no
    // page on that side the grid is not moved; with a single page, both directions end here.
    if ((d < 0 && first) || (d >= 0 && last)) {
        movingLeft_.SetValue(0);
        return;
    }
    // Set before the grid moves, so that on leaving rest OnMovingLeft puts the neighbour in place
    // first and it then travels with the grid.
    movingLeft_.SetValue(d < 0 ? -1 : 1);
    Vector3 position = cellRoot->Position();
    position.x = x + dragOffset_;
    position.z = 0;
    cellRoot->SetPosition(position);
}

void LevelSelectionRootScript::OnMovingLeft(std::int32_t side) {
    if (!contentDragging_) return;
    if (side == 0)
        HideNeighbour();
    else
        ShowNeighbour(side, currentPageIndex_.Value() + side);
}

void LevelSelectionRootScript::OnEndDrag(Vector2 screen) {
    if (contentMoving_ || !contentDragging_ || !cellRoot) return;
    const std::int32_t side = movingLeft_.Value();
    // Compared in world units, so the threshold does not depend on the canvas: at 100 grid units
    // per world unit, a 250 pixel drag counts as 2.5.
    const float distance = std::fabs(startDragX_ - GridX(screen)) / gridPerWorld_;
    if (side != 0 && distance > changePageDistance) {
        // Blocks new drags until the turn is complete. The return in the other branch leaves this
        // off, so the player can take hold of the grid again.
        contentMoving_ = true;
        Settle(contentOriginPos_.x - width_ * static_cast<float>(side), [this, side] {
            currentPageIndex_.SetValue(currentPageIndex_.Value() + side);  // no slide: the drag is still on
            FillCells(cellList_, currentPageIndex_.Value());
            SetGridPosition(contentOriginPos_);
            // Must come before contentDragging_ is cleared: OnMovingLeft ignores changes outside a
            // drag, and the neighbour would stay visible.
            movingLeft_.SetValue(0);
            contentMoving_ = contentDragging_ = false;
        });
    } else {
        Settle(contentOriginPos_.x, [this] {
            SetGridPosition(contentOriginPos_);
            movingLeft_.SetValue(0);
            contentMoving_ = contentDragging_ = false;
        });
    }
}

// Moves the grid towards targetX by at most one world unit per frame, then calls done. With a step
// of 100 and 250 to go, the frames leave 150, 50 and 0, and the next frame finishes.
void LevelSelectionRootScript::Settle(float targetX, std::function<void()> done) {
    const Vector3 target{targetX, contentOriginPos_.y, contentOriginPos_.z};
    const float step = gridPerWorld_;  // one world unit
    const float tolerance = kSettleTolerance * gridPerWorld_;
    // The callback has to cancel itself, but its id is known only once EveryFrame returns, so the
    // two share it through this pointer.
    auto id = std::make_shared<CallbackId>(0);
    *id = Engine::Current().EveryFrame([this, target, step, tolerance, done, id] {
        if (!cellRoot) return;
        const Vector3 at = cellRoot->Position();
        if (std::fabs(at.x - target.x) > tolerance) {
            const Vector3 towards = target - at;
            const float length = towards.Magnitude();
            cellRoot->SetPosition(length <= step ? target : at + towards * (step / length));
            return;
        }
        // The loop is ended before done runs, so done is called once per settle.
        Engine::Current().Cancel(*id);
        settle_.Set(Disposable::Empty());
        done();
    });
    // Held here so that ResetPage, OnBeginDrag and OnDestroy can stop the loop, in which case done
    // is not called.
    settle_.Set(CancelOnDispose(*id));
}

}  // namespace tx
