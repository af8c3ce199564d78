/*
 * Turns raw mouse, wheel and touch events into handler calls and checks which objects get them and
 * in what order. A test places objects as screen rectangles in the ui or world raycaster, queues
 * events with Feed() and has them delivered by Frame(); several events queued before one Frame()
 * are still handled one after another. Handlers append entries such as "card.click" to the shared
 * log, which is compared with the expected sequence and cleared between the phases of a test.
 * Lambdas stored in a handler's actions read the event data or interfere during dispatch, by
 * destroying objects or switching the event system off.
 */
#include <gtest/gtest.h>

#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/input/PointerTestSupport.h"
#include "platform/scene/World.h"

namespace tx::test {
namespace {

using Strings = std::vector<std::string>;

// ---- taps and drags -------------------------------------------------------------------

struct ThresholdCase {
    // Horizontal pixels between press and release. Negative values move left, because the distance
    // decides and not the direction.
    float moveBy;
    bool clicks;
    bool drags;
};

class DragThreshold : public PointerTest, public ::testing::WithParamInterface<ThresholdCase> {};

// Press, move and release get a frame each, so the move has been judged before the release
// arrives. Down, potential and up are expected at any distance; click on one side and begin with
// end on the other exclude each other.
TEST_P(DragThreshold, SmallMovesStillTapLargerOnesDrag) {
    // One object that both takes clicks and can be dragged.
    auto* card = UiObject<Clickable>("card", 0, 0, 500, 500);
    Handler<Draggable>(card->GetGameObject());
    const ThresholdCase c = GetParam();

    Feed(InputEvent::MouseDown({100, 100}));
    Frame();
    Feed(InputEvent::MouseMove({100 + c.moveBy, 100}));
    Frame();
    Feed(InputEvent::MouseUp({100 + c.moveBy, 100}));
    Frame();

    EXPECT_EQ(Logged("card.click"), c.clicks) << "moved " << c.moveBy;
    EXPECT_EQ(Logged("card.begin"), c.drags) << "moved " << c.moveBy;
    EXPECT_EQ(Logged("card.end"), c.drags);
    EXPECT_TRUE(Logged("card.down"));
    EXPECT_TRUE(Logged("card.potential"));
    EXPECT_TRUE(Logged("card.up"));
}

// The limit itself belongs to the drag: at a threshold of 10, a move of 9 is still a click and a
// move of 10 already begins a drag. The last case goes from x = 100 to x = 60.
INSTANTIATE_TEST_SUITE_P(AroundTenPixels, DragThreshold,
                         ::testing::Values(ThresholdCase{0, true, false}, ThresholdCase{9, true, false},
                                           ThresholdCase{10, false, true}, ThresholdCase{11, false, true},
                                           ThresholdCase{-40, false, true}));

TEST_F(PointerTest, ThresholdFollowsTheDisplayDensity) {
    auto& es = EventSystem::Get();
    EXPECT_FLOAT_EQ(es.PixelDragThreshold(), 10);
    // The higher density triples the threshold from 10 to 30, so the 25 px move below stays a tap,
    // though it would have been a drag before this call.
    es.SetDragThresholdForDpi(480);
    EXPECT_FLOAT_EQ(es.PixelDragThreshold(), 30);

    auto* card = UiObject<Clickable>("card", 0, 0, 500, 500);
    Handler<Draggable>(card->GetGameObject());
    Feed(InputEvent::MouseDown({100, 100}));
    Feed(InputEvent::MouseMove({100, 125}));  // 25 px: a tap on this display
    Feed(InputEvent::MouseUp({100, 125}));
    Frame();
    EXPECT_TRUE(Logged("card.click"));
    EXPECT_FALSE(Logged("card.begin"));

    es.SetDragThresholdForDpi(0);  // nonsense: kept as it was
    EXPECT_FLOAT_EQ(es.PixelDragThreshold(), 30);
}

TEST_F(PointerTest, FullDragSequenceInOrder) {
    auto* card = UiObject<Clickable>("card", 0, 0, 500, 500);
    Handler<Draggable>(card->GetGameObject());
    Feed(InputEvent::MouseDown({100, 100}));
    Frame();
    // Measured from the press at x = 100: 105 is 5 px away and gives nothing, 115 is 15 px away
    // and gives both begin and the first drag, 130 gives the second drag.
    for (float x : {105.f, 115.f, 130.f}) {
        Feed(InputEvent::MouseMove({x, 100}));
        Frame();
    }
    // The release closes the press first and the drag second, hence up before end. A press that
    // became a drag gets no click.
    Feed(InputEvent::MouseUp({130, 100}));
    Frame();
    EXPECT_EQ(log,
              (Strings{"card.down", "card.potential", "card.begin", "card.drag", "card.drag", "card.up", "card.end"}));
}

TEST_F(PointerTest, DownAndUpOnDifferentObjectsDoNotClick) {
    UiObject<Clickable>("left", 0, 0, 100, 100);
    UiObject<Clickable>("right", 200, 0, 300, 100);
    Feed(InputEvent::MouseDown({50, 50}));
    Frame();
    // This 200 px move passes the threshold but starts no drag, as neither object has a Draggable.
    // The click is lost only because the release happens over another object.
    Feed(InputEvent::MouseMove({250, 50}));
    Feed(InputEvent::MouseUp({250, 50}));
    Frame();
    // The up goes to the object that was pressed; nobody clicks.
    EXPECT_EQ(log, (Strings{"left.down", "left.up"}));

    log.clear();
    Tap({250, 50});
    EXPECT_EQ(log, (Strings{"right.down", "right.up", "right.click"}));
}

TEST_F(PointerTest, HandlersAreFoundUpTheHierarchy) {
    auto* panel = GameObject::Create("panel");
    Handler<ClickOnly>(panel);
    auto* label = GameObject::Create("label", panel->GetTransform());  // no handlers of its own
    ui.Add(label, 0, 0, 100, 100);
    auto* icon = GameObject::Create("icon", label->GetTransform());
    Handler<DownOnly>(icon);
    ui.Add(icon, 200, 0, 300, 100);

    // The raycast hits the label, and the click climbs from there to the panel.
    Tap({50, 50});
    EXPECT_EQ(log, (Strings{"panel.click"}));

    // Down goes to the nearest down handler, the click to the nearest click handler.
    log.clear();
    Tap({250, 50});
    EXPECT_EQ(log, (Strings{"icon.down", "panel.click"}));

    // A switched-off handler is skipped: the search goes on to the parents.
    log.clear();
    // The panel is the top of this hierarchy, so with its handler off the search runs out of
    // parents and the tap is dropped without an error.
    panel->GetComponent<ClickOnly>()->SetEnabled(false);
    Tap({50, 50});
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerTest, DragTakesThePressFromAChildButton) {
    // A button inside a scrolling list: dragging the list releases the button without a click.
    auto* list = GameObject::Create("list");
    Handler<Draggable>(list);
    auto* button = UiObject<Clickable>("button", 0, 0, 100, 100, list->GetTransform());
    (void)button;
    Feed(InputEvent::MouseDown({50, 50}));
    // Moving 30 px starts the list's drag. The dragged object is not the pressed one here, so the
    // button gets its up at once, between begin and the first drag. When one object is both, as in
    // FullDragSequenceInOrder, the up waits for the release.
    Feed(InputEvent::MouseMove({50, 80}));
    // The button's press is already closed, so this release ends the drag and sends no second up.
    Feed(InputEvent::MouseUp({50, 80}));
    Frame();
    EXPECT_EQ(log, (Strings{"button.down", "list.potential", "list.begin", "button.up", "list.drag", "list.end"}));
}

TEST_F(PointerTest, QuickSecondTapCountsUp) {
    int lastCount = 0;
    auto* b = UiObject<Clickable>("b", 0, 0, 100, 100);
    // The lambda keeps a reference to lastCount, which therefore holds the count of the latest
    // click. The parent's handler further down writes to the same variable.
    b->actions["click"] = [&](PointerEventData& d) { lastCount = d.clickCount; };
    Tap({50, 50});
    EXPECT_EQ(lastCount, 1);
    Tap({50, 50});
    EXPECT_EQ(lastCount, 2);
    // The pause is what breaks the series: the next tap starts again at 1 instead of reaching 3.
    engine.StepFrames(30);  // half a second later
    Tap({50, 50});
    EXPECT_EQ(lastCount, 1);

    // Down handled by a child, click by its parent: still counted as the same target.
    auto* parent = GameObject::Create("parent");
    auto* click = Handler<ClickOnly>(parent);
    click->actions["click"] = [&](PointerEventData& d) { lastCount = d.clickCount; };
    auto* child = GameObject::Create("child", parent->GetTransform());
    Handler<DownOnly>(child);
    ui.Add(child, 200, 0, 300, 100);
    // The count belongs to the target as well as to the time. The tap on b came just before, yet
    // these two taps count 1 and 2, not 2 and 3.
    Tap({250, 50});
    Tap({250, 50});
    EXPECT_EQ(lastCount, 2);
}

TEST_F(PointerTest, DataCarriesPositionsAndHits) {
    auto* card = UiObject<Clickable>("card", 0, 0, 500, 500);
    auto* drag = Handler<Draggable>(card->GetGameObject());
    Vector2 dragScreen, dragDelta, press;
    Ref<GameObject> hit;
    // Copies the values out while the handler runs, so that they can be compared after the frame.
    // Each drag overwrites those of the one before.
    drag->actions["drag"] = [&](PointerEventData& d) {
        dragScreen = d.pointerCurrentRaycast.screenPosition;
        dragDelta = d.delta;
        press = d.pressPosition;
        hit = d.pointerCurrentRaycast.gameObject;
    };
    Feed(InputEvent::MouseDown({10, 10}));
    // From (10, 10) to (40, 50) is a delta of (30, 40), 50 px in length. That is over the
    // threshold, so this single move already delivers a drag.
    Feed(InputEvent::MouseMove({40, 50}));
    Frame();
    EXPECT_EQ(dragScreen, Vector2(40, 50));
    EXPECT_EQ(dragDelta, Vector2(30, 40));
    EXPECT_EQ(press, Vector2(10, 10));
    EXPECT_EQ(hit.Get(), card->GetGameObject());

    // Dragged off every object: the hit is empty but still carries the screen point.
    Feed(InputEvent::MouseMove({700, 900}));
    Frame();
    EXPECT_EQ(dragScreen, Vector2(700, 900));
    EXPECT_FALSE(hit);
    // No release was fed, so the pointer must still be known, dragging and pressed.
    auto data = EventSystem::Get().PointerData(PointerEventData::kMouseLeft);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->dragging);
    EXPECT_TRUE(EventSystem::Get().IsPointerPressed(PointerEventData::kMouseLeft));
}

TEST_F(PointerTest, MouseButtonsArePointersOfTheirOwn) {
    auto* b = UiObject<Clickable>("b", 0, 0, 100, 100);
    std::vector<PointerButton> buttons;
    b->actions["click"] = [&](PointerEventData& d) { buttons.push_back(d.button); };
    // The two presses overlap in time and share a position. Each button keeps its own press, so
    // both click, in the order of release: right, then left.
    Feed(InputEvent::MouseDown({50, 50}, PointerButton::Right));
    Feed(InputEvent::MouseDown({50, 50}));
    Feed(InputEvent::MouseUp({50, 50}, PointerButton::Right));
    Feed(InputEvent::MouseUp({50, 50}));
    Frame();
    EXPECT_EQ(buttons, (std::vector<PointerButton>{PointerButton::Right, PointerButton::Left}));
}

TEST_F(PointerTest, ExecuteClickDeliversToTheChosenObjectOnly) {
    auto* parent = GameObject::Create("parent");
    Handler<ClickOnly>(parent);
    auto* child = GameObject::Create("child", parent->GetTransform());
    PointerEventData data;

    // ExecuteClick() asks just the object it is given, while ExecuteClickInHierarchy() climbs to
    // the parents and returns the object that took the click, or null if there was none.
    EXPECT_FALSE(EventSystem::ExecuteClick(child, data));  // the child itself has no handler
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(EventSystem::ExecuteClickInHierarchy(child, data), parent);
    EXPECT_EQ(log, (Strings{"parent.click"}));
    EXPECT_TRUE(EventSystem::ExecuteClick(parent, data));
    EXPECT_FALSE(EventSystem::ExecuteClick(nullptr, data));
    parent->SetActive(false);
    EXPECT_EQ(EventSystem::ExecuteClickInHierarchy(child, data), nullptr);  // switched-off objects take nothing
    EXPECT_FALSE(EventSystem::ExecuteClick(parent, data));
    // Two entries: one from the climb that ended at the parent, one from the direct call. The
    // calls that returned false or null added nothing.
    EXPECT_EQ(log, (Strings{"parent.click", "parent.click"}));
}

TEST_F(PointerTest, WheelScrollsTheObjectUnderTheCursor) {
    auto* list = UiObject<Scrollable>("list", 0, 0, 100, 100);
    Vector2 delta;
    list->actions["scroll"] = [&](PointerEventData& d) { delta = d.scrollDelta; };
    // A wheel event carries a delta but no position, so the move before it decides which object
    // scrolls. At (500, 500) the pointer is outside the list and the scroll goes nowhere.
    Feed(InputEvent::MouseMove({500, 500}));
    Feed(InputEvent::Wheel({0, 1}));
    Frame();
    EXPECT_TRUE(log.empty());
    Feed(InputEvent::MouseMove({50, 50}));
    Feed(InputEvent::Wheel({0, -2}));
    Frame();
    EXPECT_EQ(log, (Strings{"list.scroll"}));
    EXPECT_EQ(delta, Vector2(0, -2));
}

// ---- raycasting ------------------------------------------------------------------------

TEST_F(PointerTest, RaycastOrdersInterfaceOverWorldAndNearerOverFarther) {
    auto* farWorld = GameObject::Create("farWorld");
    auto* nearWorld = GameObject::Create("nearWorld");
    auto* frontSprite = GameObject::Create("frontSprite");
    auto* panel = GameObject::Create("panel");
    auto* button = GameObject::Create("button");
    world.Add(farWorld, 0, 0, 100, 100, 10);
    world.Add(nearWorld, 0, 0, 100, 100, 1);
    // Has the largest distance of the world objects, 50 against 10 and 1, yet comes before them:
    // sorting order is compared before distance.
    world.Add(frontSprite, 0, 0, 100, 100, 50, /*sortingOrder*/ 5);
    // Both interface objects have the same distance and sorting order, which leaves depth to
    // decide: the button at 2 comes before the panel at 1.
    ui.Add(panel, 0, 0, 100, 100, 0, 0, /*depth*/ 1);
    ui.Add(button, 0, 0, 100, 100, 0, 0, /*depth*/ 2);
    world.Add(GameObject::Create("elsewhere"), 200, 200, 300, 300);

    auto hits = EventSystem::Get().RaycastAll({50, 50});
    Strings names;
    for (auto& h : hits) names.push_back(h.Object()->Name());
    EXPECT_EQ(names, (Strings{"button", "panel", "frontSprite", "nearWorld", "farWorld"}));
    // RectRaycaster::Raycast() sets neither module nor screenPosition, so these checks show that
    // both are filled in by the time RaycastAll() returns.
    EXPECT_EQ(hits.front().module, &ui);
    EXPECT_EQ(hits.back().module, &world);
    EXPECT_EQ(hits.front().screenPosition, Vector2(50, 50));

    // A second interface raycaster with a higher priority (a canvas sorted above) goes first.
    RectRaycaster popup(RaycasterLayer::Interface, 10);
    auto* dialog = GameObject::Create("dialog");
    popup.Add(dialog, 0, 0, 100, 100);
    EventSystem::Get().AddRaycaster(popup);
    EXPECT_EQ(EventSystem::Get().RaycastAll({50, 50}).front().Object(), dialog);
    // An inactive raycaster stays registered but is not asked: casts remains at 1, from the call
    // before.
    popup.active = false;
    EXPECT_EQ(EventSystem::Get().RaycastAll({50, 50}).front().Object(), button);
    EXPECT_EQ(popup.casts, 1);
}

TEST_F(PointerTest, RaycastSkipsObjectsGoingAwayAndForgetsRemovedRaycasters) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* off = GameObject::Create("off");
    auto* clickable = Handler<Clickable>(b);
    (void)clickable;
    world.Add(a, 0, 0, 100, 100, 1);
    world.Add(b, 0, 0, 100, 100, 2);
    // With distance 0 this object would be the first hit if it were not switched off.
    world.Add(off, 0, 0, 100, 100, 0);
    off->SetActive(false);
    // No frame runs between this call and the raycast, so an object must drop out of the hits as
    // soon as its destruction is requested.
    Object::Destroy(a);
    auto hits = EventSystem::Get().RaycastAll({50, 50});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Object(), b);

    {
        // An interface raycaster goes before the world one, so the press on b is recorded with
        // this raycaster as its module. The inner scope then ends its life while the button is
        // still held.
        RectRaycaster temporary(RaycasterLayer::Interface);
        temporary.Add(b, 0, 0, 100, 100);
        EventSystem::Get().AddRaycaster(temporary);
        Feed(InputEvent::MouseDown({50, 50}));
        Frame();
        auto data = EventSystem::Get().PointerData(PointerEventData::kMouseLeft);
        EXPECT_EQ(data->pointerPressRaycast.module, &temporary);
    }  // goes away while its hit is stored
    auto data = EventSystem::Get().PointerData(PointerEventData::kMouseLeft);
    // The stored results must not keep a pointer to the raycaster that is gone. Its registration
    // has ended too, which leaves ui and world, the 2 counted below.
    EXPECT_EQ(data->pointerPressRaycast.module, nullptr);
    EXPECT_EQ(data->pointerCurrentRaycast.module, nullptr);
    EXPECT_EQ(EventSystem::Get().RaycasterCount(), 2u);
    // The press outlives the raycaster: world still finds b at this point, so the release lands on
    // the pressed object and clicks.
    Feed(InputEvent::MouseUp({50, 50}));
    Frame();
    EXPECT_TRUE(Logged("b.click"));
}

// ---- switching input off ---------------------------------------------------------------

TEST_F(PointerTest, SwitchedOffSystemDeliversNothing) {
    UiObject<Clickable>("b", 0, 0, 100, 100);
    EventSystem::Get().SetEnabled(false);
    Tap({50, 50});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Input::GetMouseButtonUp(0));  // the raw input state still follows the mouse
    EventSystem::Get().SetEnabled(true);
    Tap({50, 50});
    EXPECT_EQ(log, (Strings{"b.down", "b.up", "b.click"}));
}

TEST_F(PointerTest, PointerHeldWhileSwitchedOffNeverClicks) {
    auto* b = UiObject<Clickable>("b", 0, 0, 100, 100);
    Handler<Draggable>(b->GetGameObject());
    Feed(InputEvent::MouseDown({50, 50}));
    // 30 px is enough to begin the drag, so both a press and a drag are open when the system is
    // switched off.
    Feed(InputEvent::MouseMove({50, 80}));
    Frame();
    ASSERT_TRUE(Logged("b.begin"));
    log.clear();

    // Switching off cancels the held pointer: the drag ends and the press is released.
    EventSystem::Get().SetEnabled(false);
    // Checked before the next Frame(): SetEnabled(false) delivers the up and the end itself,
    // before it returns.
    EXPECT_EQ(log, (Strings{"b.up", "b.end"}));
    Frame();
    EventSystem::Get().SetEnabled(true);
    // Back at the starting point, this release would look like a tap by position alone. The log
    // stays as it was because the cancelled press is not taken up again.
    Feed(InputEvent::MouseMove({50, 50}));
    Feed(InputEvent::MouseUp({50, 50}));
    Frame();
    EXPECT_EQ(log, (Strings{"b.up", "b.end"}));

    // Pressed while off, released while on: nothing either.
    log.clear();
    EventSystem::Get().SetEnabled(false);
    Feed(InputEvent::MouseDown({50, 50}));
    Frame();
    EventSystem::Get().SetEnabled(true);
    // The system never handled the matching press, so this release has nothing to close or to
    // click.
    Feed(InputEvent::MouseUp({50, 50}));
    Frame();
    EXPECT_TRUE(log.empty());

    Tap({50, 50});
    EXPECT_TRUE(Logged("b.click"));
}

TEST_F(PointerTest, HandlerSwitchingInputOffStopsDeliveryAtOnce) {
    auto* b = UiObject<Clickable>("b", 0, 0, 100, 100);
    auto* d = Handler<Draggable>(b->GetGameObject());
    (void)d;
    // Runs inside the dispatch of the press, so the lock takes effect between the down and the
    // potential drag that would follow it.
    b->actions["down"] = [](PointerEventData&) { EventSystem::Get().SetEnabled(false); };
    Feed(InputEvent::MouseDown({50, 50}));
    Feed(InputEvent::MouseUp({50, 50}));  // same frame, after the lock
    Frame();
    // No potential drag, no click; the press is closed with its up.
    EXPECT_EQ(log, (Strings{"b.down", "b.up"}));

    // A click handler locking input (a scene change) ends cleanly too.
    log.clear();
    // Removes the lock from the down handler; otherwise the next press would switch the system off
    // again before any click.
    b->actions.clear();
    b->actions["click"] = [](PointerEventData&) { EventSystem::Get().SetEnabled(false); };
    EventSystem::Get().SetEnabled(true);
    Tap({50, 50});
    // The system is off since the first tap's click, so this tap leaves no entry. The up was
    // delivered before that click, so the lock finds no open press and adds no second up.
    Tap({50, 50});
    EXPECT_EQ(log, (Strings{"b.down", "b.potential", "b.up", "b.click"}));
}

// ---- touches ---------------------------------------------------------------------------

TEST_F(PointerTest, PinchNeverClicks) {
    UiObject<Clickable>("picture", 0, 0, 1000, 1000);
    Feed(InputEvent::TouchBegin(0, {400, 500}));
    Frame();
    Feed(InputEvent::TouchBegin(1, {600, 500}));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 2);
    // Both fingers lift where they landed, so distance cannot be what prevents the click; having
    // been down together is. Each touch still gets its own up.
    Feed(InputEvent::TouchEnd(1, {600, 500}));
    Feed(InputEvent::TouchEnd(0, {400, 500}));
    Frame();
    EXPECT_FALSE(Logged("picture.click"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "picture.up"), 2);

    // Both fingers in the same frame, and lifted one after the other: still no click.
    log.clear();
    Feed(InputEvent::TouchBegin(3, {400, 500}));
    Feed(InputEvent::TouchBegin(4, {600, 500}));
    Frame();
    Feed(InputEvent::TouchEnd(4, {600, 500}));
    Frame();
    // This finger has been alone since the frame before, but it once shared the screen with
    // another and so remains barred from clicking.
    Feed(InputEvent::TouchEnd(3, {400, 500}));
    Frame();
    EXPECT_FALSE(Logged("picture.click"));

    // One finger alone taps.
    log.clear();
    // Touch id 0 was part of the first pinch and is used again here. The bar must end with the
    // touch, and 5 px of movement stays within a tap.
    Feed(InputEvent::TouchBegin(0, {500, 500}));
    Feed(InputEvent::TouchMove(0, {505, 500}));
    Feed(InputEvent::TouchEnd(0, {505, 500}));
    Frame();
    EXPECT_EQ(log, (Strings{"picture.down", "picture.up", "picture.click"}));
}

TEST_F(PointerTest, CancelledTouchDoesNotClick) {
    UiObject<Clickable>("b", 0, 0, 100, 100);
    Feed(InputEvent::TouchBegin(0, {50, 50}));
    // A cancel closes the press like a release, with an up for the pressed object, but without a
    // click even though the finger did not move.
    Feed(InputEvent::TouchCancel(0, {50, 50}));
    Frame();
    EXPECT_EQ(log, (Strings{"b.down", "b.up"}));
    EXPECT_EQ(Input::TouchCount(), 0);
}

// ---- handlers that destroy things ------------------------------------------------------

TEST_F(PointerTest, HandlerDestroyingItsObjectDuringDispatch) {
    auto* b = UiObject<Clickable>("b", 0, 0, 100, 100);
    Handler<Draggable>(b->GetGameObject());
    // The reference does not keep the object alive: it turns false once the object has been
    // destroyed, which is checked after the frame.
    Ref<GameObject> ref = b->GetGameObject();
    // pointerPress is already set when the down handlers run, so a handler can reach the pressed
    // object through it.
    b->actions["down"] = [](PointerEventData& d) { Object::Destroy(d.pointerPress.Get()); };
    Feed(InputEvent::MouseDown({50, 50}));
    // Without the destruction, this 40 px move would begin a drag and the release would send up
    // and end. All three events are handled in the same frame.
    Feed(InputEvent::MouseMove({50, 90}));
    Feed(InputEvent::MouseUp({50, 90}));
    Frame();
    // Nothing after the down reaches the object that is going away.
    EXPECT_EQ(log, (Strings{"b.down"}));
    EXPECT_FALSE(ref);
    Tap({50, 50});  // its area is still listed by the raycaster, the object is gone
    EXPECT_EQ(log, (Strings{"b.down"}));
}

TEST_F(PointerTest, ClickHandlerDestroyingTheParentOfTheNextHandler) {
    // Two components on one object: the first destroys the object; the second gets nothing.
    auto* panel = GameObject::Create("panel");
    auto* first = UiObject<ClickOnly>("button", 0, 0, 100, 100, panel->GetTransform());
    Handler<ClickOnly>(first->GetGameObject());
    // Destroying the panel takes the button, its child, along. That is why the button's second
    // ClickOnly, which would log the same "button.click", stays silent.
    first->actions["click"] = [panel](PointerEventData&) { Object::Destroy(panel); };
    auto* drag = Handler<Draggable>(panel);
    (void)drag;
    Tap({50, 50});
    EXPECT_EQ(log, (Strings{"panel.potential", "button.click"}));
    // The objects are removed by the end of this frame; until then they exist but receive nothing
    // more.
    Frame();
    EXPECT_EQ(World::Get().ObjectCount(), 0u);
}

TEST_F(PointerTest, DraggedObjectDestroyedMidDrag) {
    auto* card = UiObject<Draggable>("card", 0, 0, 500, 500);
    // The first move sends begin and drag, and the drag handler destroys its own object. The later
    // moves and the release then find no target, so not even an end is logged.
    card->actions["drag"] = [](PointerEventData& d) { Object::Destroy(d.pointerDrag.Get()); };
    Feed(InputEvent::MouseDown({10, 10}));
    Feed(InputEvent::MouseMove({10, 40}));
    Feed(InputEvent::MouseMove({10, 60}));
    Frame();
    Feed(InputEvent::MouseMove({10, 80}));
    Feed(InputEvent::MouseUp({10, 80}));
    Frame();
    EXPECT_EQ(log, (Strings{"card.potential", "card.begin", "card.drag"}));
}

}  // namespace
}  // namespace tx::test

namespace tx::test {
namespace {

// Whatever handler locks input, the pressed object still gets its up and a begun drag its
// end, exactly once, and nothing else follows.
struct LockCase {
    // Names the event whose handler switches the system off. It is used as a key into actions and
    // also as the name of the test case, so it must be unique and made of characters allowed in a
    // test name. "none" matches no event and gives the undisturbed sequence.
    const char* lockIn;
    std::vector<std::string> expected;
};

class LockDuringGesture : public PointerTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockDuringGesture, PressAndDragAreClosedOnce) {
    auto* card = UiObject<Clickable>("card", 0, 0, 500, 500);
    auto* drag = Handler<Draggable>(card->GetGameObject());
    const LockCase& c = GetParam();
    auto lock = [](PointerEventData&) { EventSystem::Get().SetEnabled(false); };
    // Down and up go to the Clickable, potential, begin, drag and end to the Draggable. Setting
    // the lock on both spares each case from saying which component it means.
    card->actions[c.lockIn] = lock;
    drag->actions[c.lockIn] = lock;

    Feed(InputEvent::MouseDown({50, 50}));
    Feed(InputEvent::MouseMove({50, 80}));
    // A second move past the threshold: unlocked it gives a second drag, while a lock in the first
    // drag handler must suppress it.
    Feed(InputEvent::MouseMove({50, 90}));
    Feed(InputEvent::MouseUp({50, 90}));
    Frame();
    // Switching back on and running another frame would bring out any up or end that was held back
    // or sent twice.
    EventSystem::Get().SetEnabled(true);
    Frame();
    EXPECT_EQ(log, c.expected) << "locked in " << c.lockIn;
}

// For "down" and "potential" no drag has begun, so the up alone closes the gesture. From "begin"
// on, an end must follow the up. "up" expects the same list as "none": the lock comes while the
// release is being delivered, and the end still owed arrives once.
INSTANTIATE_TEST_SUITE_P(
    EachHandler, LockDuringGesture,
    ::testing::Values(
        LockCase{"none",
                 {"card.down", "card.potential", "card.begin", "card.drag", "card.drag", "card.up", "card.end"}},
        LockCase{"down", {"card.down", "card.up"}}, LockCase{"potential", {"card.down", "card.potential", "card.up"}},
        LockCase{"begin", {"card.down", "card.potential", "card.begin", "card.up", "card.end"}},
        LockCase{"drag", {"card.down", "card.potential", "card.begin", "card.drag", "card.up", "card.end"}},
        LockCase{"up", {"card.down", "card.potential", "card.begin", "card.drag", "card.drag", "card.up", "card.end"}}),
    [](const auto& info) { return std::string(info.param.lockIn); });

}  // namespace
}  // namespace tx::test
