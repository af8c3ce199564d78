/*
 * Puts the current guidance step on screen and passes on the pointer events that step allows.
 * Start builds steps_ and feeds it messages; each Update advances it, fades the background and,
 * once the step accepts input, closes the spotlight and then places the hand and the text.
 * circleClosed_ ties the drawing to the input: PlacePieces sets it when the spotlight has closed,
 * and clicks, presses and drag starts are refused until then. Releases and running drags go to a
 * remembered target instead of a new search.
 */
#include "tutorial/TutorialManager.h"

#include <algorithm>
#include <cmath>

#include "base/GameConfig.h"
#include "localisation/MLSID.h"
#include "messages/EventMessage.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/EventSystem.h"
#include "platform/input/ExecuteEvents.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/SoleInstance.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tx {
namespace {

// Walks from the object up through its parents, so a hit on a label inside a named button counts
// as the button. A null object or an empty list gives false.
bool NamedIn(const GameObject* object, const std::vector<std::string>& names) {
    for (; object; object = object->ParentObject())
        if (std::find(names.begin(), names.end(), object->Name()) != names.end()) return true;
    return false;
}

RectTransform* RectOf(GameObject* object) {
    auto* rect = object->GetComponent<RectTransform>();
    return rect ? rect : object->AddComponent<RectTransform>();
}

}  // namespace

TutorialManager::TutorialManager() = default;
TutorialManager::~TutorialManager() = default;

TutorialManager* TutorialManager::Instance() { return SoleInstance<TutorialManager>::Get(); }

void TutorialManager::Awake() {
    SoleInstance<TutorialManager>::Set(this);
    RectTransform* rect = RectOf(GetGameObject());
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}

void TutorialManager::OnDestroy() { SoleInstance<TutorialManager>::Clear(this); }

void TutorialManager::Start() {
    const GameConfig* config = GameConfig::Current();
    // Either switch is enough to turn the guidance off. The content check below still runs then,
    // and it only logs: steps with errors are kept.
    const bool skip = (config && config->SkipTutorial) || Engine::Current().Service<TutorialSwitch>().off;
    for (const std::string& error : CheckTutorialSteps(tutorialData))
        Log::Error("TutorialManager (" + GetGameObject()->Name() + "): " + error);
    // steps_ gets its own copy of tutorialData, so changing the public list after this has no
    // effect on the running guidance. It is built even when skipping, so that a later Show is
    // dropped quietly instead of warning.
    steps_ = std::make_unique<TutorialSteps>(tutorialData, TutorialSteps::SaveHandlerStore(), skip);
    if (skip) return;
    Ref<TutorialManager> self(this);
    MessageBroker::Default()
        .Receive<EventMessage>()
        .Subscribe([self](const EventMessage& message) {
            if (self && self->steps_) self->steps_->OnMessage(message);
        })
        .AddTo(this);
}

// Only queues the step; it becomes current in a later Update. A call made before Start is lost,
// not kept for later.
void TutorialManager::Show(const std::string& id) {
    if (steps_)
        steps_->Show(id);
    else
        Log::Warning("TutorialManager: Show(\"" + id + "\") before the manager started");
}

void TutorialManager::Finish(const std::string& id) {
    if (steps_) steps_->Finish(id);
}

bool TutorialManager::TutorialShowing() const { return steps_ && steps_->BlocksInput(); }

// Made once, for the first step, and then reused by later ones. It starts clear and lets pointer
// events through; Update raises its alpha and turns on its raycast target when a step blocks
// input.
void TutorialManager::MakeBackground() {
    if (background_) return;
    GameObject* bg = GameObject::Create("TutorialBackground", GetTransform());
    RectTransform* rect = RectOf(bg);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    auto* image = bg->AddComponent<Image>();
    Color c = backgroundColor;
    c.a = 0;
    image->SetColor(c);
    image->SetRaycastTarget(false);
    background_ = Ref<GameObject>(bg);
    backgroundImage_ = Ref<Image>(image);
}

// Removes what belongs to one step but keeps the background, which may still be fading. The zero
// circleScale_ tells PlacePieces that the spotlight has not started, so the closing runs again
// from its full size.
void TutorialManager::ClearPieces() {
    if (gesture_) Object::Destroy(gesture_.Get());
    if (text_) Object::Destroy(text_.Get());
    gesture_ = {};
    text_ = {};
    circleClosed_ = false;
    circleScale_ = {0, 0};
    if (backgroundImage_) backgroundImage_->ClearMaterial();
}

// Needs a current step. False means that the point can't be found this frame (no canvas, target or
// main camera); Update then leaves the pieces alone and tries again next frame.
bool TutorialManager::TargetPoint(Vector2& canvasPoint) const {
    const TutorialData* step = steps_->Current();
    auto* canvas = GetGameObject()->GetComponentInParent<Canvas>();
    auto* rect = GetGameObject()->GetComponent<RectTransform>();
    if (!canvas || !rect) return false;
    Canvas* root = canvas->RootCanvas();
    Vector2 screen{};
    // With no target the point is (0, 0), so the step's offsets alone place the pieces, measured
    // from the lower left corner.
    if (step->posGoName.find_first_not_of(" \t") == std::string::npos) {
        canvasPoint = {0, 0};
        return true;
    }
    GameObject* target = GameObject::Find(step->posGoName);
    if (!target) return false;
    const Vector3 world = target->GetTransform()->Position();
    if (target->GetComponentInParent<Canvas>()) {
        screen = {world.x, world.y};  // below a root canvas world units are screen pixels
    } else {
        Camera* camera = Camera::Main();
        if (!camera) return false;
        const Vector3 s = camera->WorldToScreenPoint(world);
        screen = {s.x, s.y};
    }
    canvasPoint = root->ScreenToCanvas(screen);
    return true;
}

// Runs on each frame in which the step accepts input and its point is known. While the spotlight
// is closing it returns early, so the hand and the text are created only afterwards.
void TutorialManager::PlacePieces(const TutorialData& step, Vector2 point, bool first) {
    auto* rect = GetGameObject()->GetComponent<RectTransform>();
    const Vector2 size = rect ? rect->Size() : Vector2{0, 0};
    if (step.showCircle && backgroundImage_) {
        const Vector2 final = step.circleScale;
        if (!circleClosed_) {
            if (circleScale_.x == 0 && circleScale_.y == 0) {
                circleScale_ = {final.x * 100, final.y * 100};
            } else {
                // The scale is divided by the final one, so both axes shrink in step whatever the
                // ellipse's shape. For a final scale of (1, 1) the frames give 100, 80, 64 and so
                // on down to about 0.74; the next ratio, 0.59 on each axis, has length 0.83, below
                // 1, so the scale is set to exactly 1 and the spotlight counts as closed. This
                // counts frames, not seconds.
                const Vector2 ratio{circleScale_.x / final.x / 1.25f, circleScale_.y / final.y / 1.25f};
                const float length = std::sqrt(ratio.x * ratio.x + ratio.y * ratio.y);
                // A broken scale (a zero axis: a content error) closes at once rather than never.
                if (length >= 1 && std::isfinite(length))
                    circleScale_ = {ratio.x * final.x, ratio.y * final.y};
                else {
                    circleScale_ = final;
                    circleClosed_ = true;
                }
            }
        }
        Material material("spotlight");
        // The point is measured from the lower left corner but the spotlight from the middle,
        // hence the half size taken off: on a 1920 by 1080 area, point (960, 540) without offset
        // becomes (0, 0).
        const Vector2 centre{point.x + step.circleOffset.x - size.x / 2, point.y + step.circleOffset.y - size.y / 2};
        material.SetFloat("_CenterX", centre.x);
        material.SetFloat("_CenterY", centre.y);
        material.SetFloat("_Radius", circleRadius);
        material.SetFloat("_Feather", circleRadius * 0.15f);
        material.SetFloat("_ScaleX", circleScale_.x);
        material.SetFloat("_ScaleY", circleScale_.y);
        backgroundImage_->SetMaterial(std::move(material));
        if (!circleClosed_) return;
    } else {
        // A step without a spotlight counts as closed at once; otherwise its taps would be refused
        // for good.
        circleClosed_ = true;
    }
    // `keepInside`: the whole rectangle stays on the canvas (a text plate near an edge, or a
    // longer text in another language, slides in rather than running off the screen).
    auto place = [&](GameObject* object, Vector2 offset, bool keepInside = false) {
        RectTransform* r = RectOf(object);
        r->SetAnchors({0, 0}, {0, 0});
        Vector2 at{point.x + offset.x, point.y + offset.y};
        if (keepInside && size.x > 0 && size.y > 0) {
            const Vector2 half{r->SizeDelta().x / 2, r->SizeDelta().y / 2};
            // An object 500 wide on a 1920 wide area keeps its centre between 250 and 1670. One as
            // wide as the area or wider is centred instead, because std::clamp must not be given a
            // lower bound above the upper one.
            at.x = half.x * 2 >= size.x ? size.x / 2 : std::clamp(at.x, half.x, size.x - half.x);
            at.y = half.y * 2 >= size.y ? size.y / 2 : std::clamp(at.y, half.y, size.y - half.y);
        }
        r->SetAnchoredPosition(at);
    };
    if (step.showGesture) {
        if (!gesture_) {
            GameObject* hand = GameObject::Create("TutorialGesture", GetTransform());
            RectTransform* r = RectOf(hand);
            r->SetSizeDelta({160, 160});
            r->SetPivot({0.2f, 0.9f});  // the fingertip
            auto* image = hand->AddComponent<Image>();
            image->SetRaycastTarget(false);
            // A negative index is taken as 0. One past the end logs an error, once, because the
            // hand is still created, without a sprite, and later frames find it there.
            const auto index = static_cast<std::size_t>(std::max(0, step.gestureTemplateIndex));
            if (index < gestureSprites.size())
                image->SetSpriteKey(gestureSprites[index]);
            else
                Log::Error("TutorialManager: step \"" + step.ID + "\" asks for gesture " +
                           std::to_string(step.gestureTemplateIndex) + "; there are " +
                           std::to_string(gestureSprites.size()));
            hand->GetTransform()->SetLocalEulerAngles(step.gestureRotation);
            gesture_ = Ref<GameObject>(hand);
            place(hand, step.gestureOffset);
        } else if (step.updateGesturePos || first) {
            // Without updateGesturePos the hand stays where it was first put, even if the target
            // moves.
            place(gesture_.Get(), step.gestureOffset);
        }
    }
    if (step.showText) {
        if (!text_) {
            GameObject* label = GameObject::Create("TutorialText", GetTransform());
            RectTransform* r = RectOf(label);
            GameObject* words = GameObject::Create("Words", label->GetTransform());
            RectTransform* wr = RectOf(words);
            wr->SetAnchors({0, 0}, {1, 1});
            wr->SetSizeDelta({-60, 0});
            auto* text = words->AddComponent<Text>();
            text->SetRaycastTarget(false);
            text->SetFontSize(textFontSize);
            text->SetAlignment(TextAnchor::MiddleCenter);
            text->SetColor(textColor);
            MLSID id;
            id.ID = step.descText;
            text->SetText(id.ToLocalizeString());
            // The text must be set before its width is asked for. A preferred width of 400 gives a
            // plate of 510; very short or long texts stop at 360 and 1000. At font size 48 the
            // height is 124.8.
            const float width = std::clamp(text->PreferredWidth() + 110.0f, 360.0f, 1000.0f);
            r->SetSizeDelta({width, static_cast<float>(textFontSize) * 2.6f});
            if (!textBackgroundSprite.key.empty()) {
                auto* plate = label->AddComponent<Image>();
                plate->SetRaycastTarget(false);
                plate->SetSpriteKey(textBackgroundSprite);
            }
            text_ = Ref<GameObject>(label);
            // Must follow SetSizeDelta, since keeping the plate inside uses its size.
            place(label, step.textOffset, true);
        } else if (step.updateTextPos || first) {
            place(text_.Get(), step.textOffset, true);
        }
    }
}

void TutorialManager::Update() {
    if (!steps_) return;
    const float dt = static_cast<float>(Engine::Current().DeltaTime());
    steps_->Update(dt, [](const std::string& name) { return GameObject::Find(name) != nullptr; });
    const TutorialData* step = steps_->Current();
    const bool changed = step != shownStep_;
    if (changed) {
        // The old pieces have to go first: PlacePieces creates a hand or a text only when there is
        // none, so the new step would otherwise show the old ones.
        ClearPieces();
        shownStep_ = step;
        announced_ = false;
    }
    if (step) MakeBackground();
    // The background outlives its step, so the code below also runs with no current step, to fade
    // it out.
    if (!background_) return;
    const bool blocking = steps_->BlocksInput();
    float target = 0;
    if (blocking)
        target = std::clamp(step->overrideBackgroundAlpha ? step->backgroundAlpha : backgroundColor.a, 0.0f, 1.0f);
    // The alpha moves by 2 a second and stops at the target: from 0 to 0.7 takes 0.35 seconds.
    if (alpha_ < target)
        alpha_ = std::min(target, alpha_ + 2 * dt);
    else if (alpha_ > target)
        alpha_ = std::max(target, alpha_ - 2 * dt);
    Color c = backgroundColor;
    c.a = alpha_;
    backgroundImage_->SetColor(c);
    // Blocking follows the step, not the fade: taps are caught while the background is still
    // nearly clear, and let through as soon as the step ends.
    backgroundImage_->SetRaycastTarget(blocking);
    if (!blocking) {
        // The target went away (or the step waits for it): no pieces pointing at nothing.
        if (gesture_ || text_ || circleClosed_) ClearPieces();
        return;
    }
    if (!steps_->Accepting()) return;
    Vector2 point;
    if (!TargetPoint(point)) return;
    PlacePieces(*step, point, changed);
    // Logged once per step. A target that goes away and comes back restarts the spotlight but
    // leaves announced_ set.
    if (circleClosed_ && !announced_) {
        announced_ = true;
        Log::Info("tutorial: step \"" + step->ID + "\" on screen");
    }
}

GameObject* TutorialManager::AllowedUnder(Vector2 position, bool allowed, const std::vector<std::string>& names) const {
    const TutorialData* step = steps_ ? steps_->Current() : nullptr;
    if (!step || !allowed || !steps_->Accepting() || !circleClosed_) return nullptr;
    for (const RaycastResult& hit : EventSystem::Get().RaycastAll(position)) {
        GameObject* object = hit.Object();
        if (!object) continue;
        if (object == background_.Get() || object == gesture_.Get() || object == text_.Get()) continue;
        // The words are a child of the text object and have to be passed over too.
        if (text_ && object->GetTransform()->IsChildOf(text_->GetTransform())) continue;
        // A named object covered by another, unnamed one is therefore not reached.
        return NamedIn(object, names) ? object : nullptr;  // only the first object under the pieces
    }
    return nullptr;
}

void TutorialManager::OnPointerClick(PointerEventData& data) {
    const TutorialData* step = steps_ ? steps_->Current() : nullptr;
    if (!step || !steps_->Accepting() || !circleClosed_) return;
    // A tap that finishes the step ends here, so it can't also press a button under it.
    if (steps_->OnTap()) return;
    if (GameObject* object = AllowedUnder(data.position, step->allowClick, step->allowClickObjectsNameList))
        ExecuteEvents::ExecuteHierarchy<PointerClickHandler>(object, data);
}

// A press goes on where it lands, and its release to the same object (even when the finger has
// moved off it); a drag likewise from its start to its end.
void TutorialManager::OnPointerDown(PointerEventData& data) {
    const TutorialData* step = steps_ ? steps_->Current() : nullptr;
    GameObject* object = step ? AllowedUnder(data.position, step->allowClick, step->allowClickObjectsNameList)
                              : nullptr;
    // Stored even when null, so that a release can't go to the target of an earlier press.
    pressTarget_ = Ref<GameObject>(object);
    if (object) ExecuteEvents::ExecuteHierarchy<PointerDownHandler>(object, data);
}

void TutorialManager::OnPointerUp(PointerEventData& data) {
    // The step isn't asked again: an object that got the press gets its release even if the step
    // has finished meanwhile.
    if (GameObject* object = pressTarget_.Get()) ExecuteEvents::ExecuteHierarchy<PointerUpHandler>(object, data);
    pressTarget_ = {};
}

void TutorialManager::OnInitializePotentialDrag(PointerEventData& data) {
    const TutorialData* step = steps_ ? steps_->Current() : nullptr;
    GameObject* object = step ? AllowedUnder(data.position, step->allowDrag, step->allowDragObjectsNameList) : nullptr;
    // Chosen once for the whole drag, from the drag list and not the click list. The later drag
    // events use it without checking names again. If no drag follows, it stays until the next
    // press replaces it.
    dragTarget_ = Ref<GameObject>(object);
    if (object) ExecuteEvents::ExecuteHierarchy<InitializePotentialDragHandler>(object, data);
}

void TutorialManager::OnBeginDrag(PointerEventData& data) {
    if (GameObject* object = dragTarget_.Get()) ExecuteEvents::ExecuteHierarchy<BeginDragHandler>(object, data);
}

void TutorialManager::OnDrag(PointerEventData& data) {
    if (GameObject* object = dragTarget_.Get()) ExecuteEvents::ExecuteHierarchy<DragHandler>(object, data);
}

void TutorialManager::OnEndDrag(PointerEventData& data) {
    if (GameObject* object = dragTarget_.Get()) ExecuteEvents::ExecuteHierarchy<EndDragHandler>(object, data);
    dragTarget_ = {};
}

void TutorialManager::Reflect(TypeInfo<TutorialManager>& t) {
    t.Field("tutorialData", &TutorialManager::tutorialData);
    t.Field("backgroundColor", &TutorialManager::backgroundColor);
    t.Field("gestureSprites", &TutorialManager::gestureSprites);
    t.Field("circleRadius", &TutorialManager::circleRadius);
    t.Field("textFontSize", &TutorialManager::textFontSize);
    t.Field("textColor", &TutorialManager::textColor);
    t.Field("textBackgroundSprite", &TutorialManager::textBackgroundSprite);
}

}  // namespace tx
