/*
 * Builds the level's picture inside the viewport and plays what appears over it: answer effects,
 * the trail, the darkening mask, tips, close-ups and the magnifier. InstantiateLevel has to run
 * first, because close-ups and the complex question read the picture it leaves in main. The steps
 * that end in a callback also exist as tasks, wrapped by UntilDone. Where a scene part is missing
 * they still report the end, so that the level's sequence does not hang. A close-up runs from
 * ShowFeature through WaitAndCloseFeature to CloseFeature, which undoes what the first one set up.
 */
#include "level/view/LevelRootScript.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "level/PointNames.h"
#include "base/GameConfig.h"
#include "level/LevelFeatureScript.h"
#include "level/LevelInfo.h"
#include "level/LevelManager.h"
#include "level/LevelQuestionPoint.h"
#include "level/TipItemEffectSubCell.h"
#include "level/view/FindItemEffectSubCell.h"
#include "level/view/LevelDraggingAndScalingController.h"
#include "level/view/LevelViewSprites.h"
#include "level/view/WrongEffectSubCell.h"
#include "nodes/ColliderClickObservable.h"
#include "platform/assets/AssetSystem.h"
#include "platform/content/ObjectCopier.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/rx/CallbackStream.h"
#include "platform/rx/Rx.h"
#include "platform/rx/Tasks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SoleInstance.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenAsObservable.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "base/GameSounds.h"
#include "base/SoundIds.h"

namespace tx {

namespace {

void PlayEffect(std::int64_t id) { GameSounds::Get().PlayEffectSound(id); }

void SwitchMusic(std::int64_t id) { GameSounds::Get().SwitchMusic(id, LevelRootScript::kMusicSwitchSeconds); }

// Changes only the alpha and reads the colour afresh at each step, so a tint set during the fade
// survives. The tween holds a Ref: once the renderer is destroyed, the getter gives 0 and the
// setter does nothing.
Tween FadeAlpha(SpriteRenderer* sr, float to, double seconds) {
    Ref<SpriteRenderer> ref(sr);
    return Tweens::To([ref] { return ref.Get() ? ref->GetColor().a : 0.0f; },
                      [ref](float a) {
                          if (SpriteRenderer* r = ref.Get()) {
                              Color c = r->GetColor();
                              c.a = a;
                              r->SetColor(c);
                          }
                      },
                      to, seconds)
        .SetTarget(sr);
}

// A copied picture's sprites load (and decode) after the copy is made. Waits until every
// sprite renderer of `picture` that shows (active, named by a key) has its sprite, or its key
// failed to load (that is logged by the renderer, and play goes on without it).
Task<void> WaitForSprites(Ref<GameObject> picture) {
    AssetSystem* assets = Engine::Current().FindService<AssetSystem>();
    GameObject* go = picture.Get();
    if (!go || !assets || !assets->IsInitialized()) co_return;
    struct Pending {
        Ref<SpriteRenderer> renderer;
        AssetHandle handle;
    };
    // Shared, because both wait conditions below keep using the list while this coroutine is
    // suspended.
    auto pending = std::make_shared<std::vector<Pending>>();
    for (SpriteRenderer* sr : go->GetComponentsInChildren<SpriteRenderer>(false))
        if (!sr->GetSprite() && !sr->SpriteKey().Empty())
            pending->push_back({Ref<SpriteRenderer>(sr), assets->Load(sr->SpriteKey().key)});
    if (pending->empty()) co_return;
    // A failed load counts as done too, so one bad key cannot hold up the level.
    Observable<Unit> loaded = Tasks::WaitUntil([pending] {
        for (const Pending& p : *pending)
            if (!p.handle.IsDone()) return false;
        return true;
    });
    co_await loaded;
    // A renderer takes its sprite on the main loop once the load is done; a renderer whose
    // key changed meanwhile may never show this one, so the wait for that is short.
    auto frames = std::make_shared<int>(0);
    // Only loads that succeeded are waited for, and a renderer destroyed meanwhile no longer
    // counts. The frame count is checked first: with a limit of 3, the fourth check ends the wait
    // whatever is still absent.
    Observable<Unit> shown = Tasks::WaitUntil([pending, frames] {
        if (++*frames > LevelRootScript::kSpriteArrivalFrames) return true;
        for (const Pending& p : *pending)
            if (const SpriteRenderer* sr = p.renderer.Get(); sr && p.handle.Succeeded() && !sr->GetSprite())
                return false;
        return true;
    });
    co_await shown;
    // The engine and its asset system are looked up again, as either may have gone during the
    // waits. The handles taken above are given back only now, after the renderers had their chance
    // to take the sprites.
    if (Engine* engine = Engine::TryCurrent())
        if (AssetSystem* live = engine->FindService<AssetSystem>())
            for (Pending& p : *pending) live->Release(p.handle);
}

bool StartsWithLatinLetter(const std::string& name) {
    // The cast matters: isalpha is undefined for negative values, and the bytes of a non-Latin
    // UTF-8 name are negative where char is signed. An empty name counts as not Latin, so such an
    // object is copied.
    return !name.empty() && std::isalpha(static_cast<unsigned char>(name.front())) != 0;
}

// The close-up of a complex level shows the picture's own sprite in the close-up image and,
// over it, what is drawn of every object of the picture whose name does not start with a
// Latin letter (the answers; areas, questions and covers start with one). A copy is the
// object's look only: its sprite, size, tint and pose relative to the picture, placed under
// the close-up image. A full copy would be a second live question point (registered with the
// level manager, with a collider taking taps) for as long as the close-up is open.
//
// The copies are drawn on the close-up image's sorting layer, just above it and in their order
// in the picture, and like the image only inside the close-up window's mask: the darkening
// mask and the window's frame lie above the picture's layer, so copies left there would be
// hidden under them, and an unclipped picture spills far past the window.
std::vector<Ref<GameObject>> CopyIntoCloseUp(const GameObject& picture, const SpriteRenderer& image) {
    struct Copied {
        const SpriteRenderer* from;
        SpriteRenderer* to;
    };
    std::vector<Copied> copied;
    std::vector<Ref<GameObject>> out;
    const Transform* pictureTr = picture.GetTransform();
    Transform* imageTr = image.GetTransform();
    const Vector3 pictureScale = pictureTr->LossyScale();
    for (const GameObject* go : picture.Hierarchy(false)) {
        if (go == &picture || StartsWithLatinLetter(go->Name())) continue;
        const SpriteRenderer* from = go->GetComponent<SpriteRenderer>();
        if (!from || !from->IsActiveAndEnabled()) continue;
        const Transform* tr = go->GetTransform();
        GameObject* copy = GameObject::Create(go->Name(), imageTr);
        Transform* copyTr = copy->GetTransform();
        // The pose is expressed in the picture's space and then used as a local pose under the
        // image. The copies therefore follow when ShowFeature scales and shifts the image
        // afterwards, and stay aligned with the picture's sprite.
        copyTr->SetLocalPosition(pictureTr->InverseTransformPoint(tr->Position()));
        copyTr->SetLocalRotation(pictureTr->Rotation().Inverse() * tr->Rotation());
        const Vector3 s = tr->LossyScale();
        // An object with a world scale of 1.5 in a picture scaled to 3 gets the local scale 0.5.
        // On an axis where the picture's scale is 0 the object's own scale is kept instead of
        // dividing by zero.
        auto ratio = [](float a, float b) { return b != 0 ? a / b : a; };
        copyTr->SetLocalScale({ratio(s.x, pictureScale.x), ratio(s.y, pictureScale.y), ratio(s.z, pictureScale.z)});
        auto* to = copy->AddComponent<SpriteRenderer>();
        to->SetSprite(from->GetSprite());
        to->SetSize(from->DrawnSize());
        to->SetColor(from->GetColor());
        to->SetFlipX(from->FlipX());
        to->SetFlipY(from->FlipY());
        if (const Material* mat = from->GetMaterial()) to->SetMaterial(*mat);
        to->SetSortingLayer(image.SortingLayer());
        to->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
        copied.push_back({from, to});
        out.emplace_back(copy);
    }
    // Orders just above the image: the n-th distinct (layer, order) of the originals gets the
    // image's order + n, so equal originals stay equal and hierarchy order breaks the ties.
    std::vector<std::pair<int, int>> keys;
    for (const Copied& c : copied) keys.emplace_back(c.from->SortingLayer(), c.from->SortingOrder());
    // Sorting comes first because unique removes only neighbouring duplicates and lower_bound
    // needs sorted keys. For originals at (0,5), (0,2) and (0,5) the keys become (0,2) and (0,5);
    // over an image of order 10 the copies get 12, 11 and 12.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (const Copied& c : copied) {
        const auto rank = std::lower_bound(keys.begin(), keys.end(),
                                           std::make_pair(c.from->SortingLayer(), c.from->SortingOrder())) -
                          keys.begin();
        c.to->SetSortingOrder(image.SortingOrder() + 1 + static_cast<int>(rank));
    }
    return out;
}

}  // namespace

LevelRootScript::LevelRootScript() = default;
LevelRootScript::~LevelRootScript() = default;

void LevelRootScript::Reflect(TypeInfo<LevelRootScript>& t) {
    t.Field("FeatureMask", &LevelRootScript::FeatureMask);
    t.Field("FeatureSr", &LevelRootScript::FeatureSr);
    t.Field("maxLevelSize", &LevelRootScript::maxLevelSize);
    t.Field("root", &LevelRootScript::root);
    t.Field("findItemTrail", &LevelRootScript::findItemTrail);
    t.Field("CorrectEffect", &LevelRootScript::CorrectEffect);
    t.Field("WrongEffect", &LevelRootScript::WrongEffect);
    t.Field("TipEffect", &LevelRootScript::TipEffect);
    t.Field("FeatureText", &LevelRootScript::FeatureText);
    t.Field("FeatureRoot", &LevelRootScript::FeatureRoot);
    t.Field("Magnifier", &LevelRootScript::Magnifier);
}

LevelRootScript* LevelRootScript::Instance() { return SoleInstance<LevelRootScript>::Get(); }

// SceneReady comes last, so that the instance, the current level, the pan and zoom controller and
// the seat are all in place when the level manager hears of the scene. The level is taken once
// here; later steps use this stored reference for its data.
void LevelRootScript::Awake() {
    TemplateAsset::Awake();
    SoleInstance<LevelRootScript>::Set(this);
    currentLevel = LevelManager::CurrentLevel();
    dsControl = GetGameObject()->AddComponent<LevelDraggingAndScalingController>();
    seat_ = Seat<LevelPictureView>::Take(*this);
    LevelManager::SceneReady();
}

// Undoes Awake in reverse: the seat is given up first and the base class is cleaned up last.
void LevelRootScript::OnDestroy() {
    seat_.Leave();
    SoleInstance<LevelRootScript>::Clear(this);
    TemplateAsset::OnDestroy();
}

GameObject* LevelRootScript::Viewport() {
    Transform* viewport = root.Get();
    return viewport ? viewport->GetGameObject() : nullptr;
}

namespace {

// One of the root's callback operations as a task: `op(root, done)`; done at once when the
// root is gone.
template <class Op>
Task<void> UntilDone(Ref<LevelRootScript> self, Op op) {
    // The root is looked up when the operation starts, not when the task is made.
    return Task<void>::FromObservable(WhenCalled([self, op](std::function<void()> done) {
        if (LevelRootScript* root = self.Get())
            op(*root, std::move(done));
        else
            done();
    }));
}

}  // namespace

// The target travels as a Ref, so one destroyed before the operation starts arrives as null. The
// callback version then logs it and reports the end, and the task still completes. ShowFeature
// below relies on the same handling for its point.
Task<void> LevelRootScript::ShowCorrectEffect(Transform* target, Vector3 scale, bool inFeature) {
    return UntilDone(Ref<LevelRootScript>(this),
                     [on = Ref<Transform>(target), scale, inFeature](LevelRootScript& r, auto done) {
                         r.ShowCorrectEffect(on.Get(), scale, inFeature, std::move(done));
                     });
}

Task<void> LevelRootScript::ShowFeature(LevelQuestionPoint* point) {
    return UntilDone(Ref<LevelRootScript>(this), [of = Ref<LevelQuestionPoint>(point)](LevelRootScript& r, auto done) {
        r.ShowFeature(of.Get(), std::move(done));
    });
}

Task<void> LevelRootScript::ShowTipInMainArea(Transform* target) {
    return UntilDone(Ref<LevelRootScript>(this), [on = Ref<Transform>(target)](LevelRootScript& r, auto done) {
        r.ShowTipInMainArea(on.Get(), std::move(done));
    });
}

Task<void> LevelRootScript::DoFocus(Transform* target) {
    return UntilDone(Ref<LevelRootScript>(this), [on = Ref<Transform>(target)](LevelRootScript& r, auto done) {
        r.DoFocus(on.Get(), std::move(done));
    });
}

std::string LevelRootScript::LevelName() const {
    if (const LevelInfo* level = currentLevel.Get()) return "level \"" + level->ID + "\"";
    return "no level";
}

Task<void> LevelRootScript::InstantiateLevel() { return BuildPicture(Ref<LevelRootScript>(this)); }

// Static with a Ref, since the root can be destroyed while the template loads; it is looked up
// again after that wait. Each early return before the copy is stored leaves main as it was, and
// with main empty ShowFeature skips its close-ups and GetComplexQuestion gives an empty text.
Task<void> LevelRootScript::BuildPicture(Ref<LevelRootScript> self) {
    LevelRootScript* r = self.Get();
    if (!r) co_return;
    LevelInfo* level = r->currentLevel.Get();
    if (!level) {
        Log::Error("LevelRootScript: no current level, so no picture is built");
        co_return;
    }
    const std::string key = level->MainTemplate.key;
    GameObject* tpl = nullptr;
    try {
        tpl = co_await level->MainTemplate.LoadTemplate();
    } catch (const std::exception& e) {
        Log::Error("LevelRootScript: the picture \"" + key + "\" of level \"" + level->ID +
                   "\" did not load: " + e.what());
        co_return;
    }
    r = self.Get();
    if (!r) co_return;
    if (!tpl) {
        Log::Error("LevelRootScript: the picture \"" + key + "\" of level \"" + level->ID + "\" is not a template");
        co_return;
    }
    Transform* viewport = r->root.Get();
    if (!viewport) {
        Log::Error("LevelRootScript \"" + r->GetGameObject()->Name() + "\": no viewport (root) is set");
        co_return;
    }
    // 1. The viewport's scale.
    const float s = viewport->LocalScale().x;
    // 2. A tap on the viewport that nothing else takes is a tap on the background.
    GameObject* viewportGo = viewport->GetGameObject();
    auto* box = viewportGo->GetOrAddComponent<BoxCollider2D>();
    box->SetIsTrigger(true);
    // A collider that already has a size keeps it; only one of size zero is fitted to the
    // viewport's sprite.
    if (box->Size().x == 0 && box->Size().y == 0) box->SetSize(LevelViewSprites::SpriteSize(viewport));
    ColliderClickObservable::OnPointerClickAsObservable(box)
        .Subscribe([](const std::shared_ptr<PointerEventData>& data) { LevelManager::MainAreaClick(data.get()); })
        .AddTo(r);
    // 3. The picture.
    GameObject* picture = Instantiate(*tpl, r->GetTransform());
    if (!picture) {
        Log::Error("LevelRootScript: the picture \"" + key + "\" of level \"" + level->ID + "\" could not be copied");
        co_return;
    }
    // From here on the close-ups and GetComplexQuestion can find the picture, although its sprites
    // may still be loading.
    r->main = picture;
    Transform* pictureTr = picture->GetTransform();
    // 4. Fit.
    const float w = LevelViewSprites::SpriteSize(viewport).x;
    const float p = LevelViewSprites::SpriteSize(pictureTr).x;
    // The picture's width, capped at maxLevelSize, is made to fill the viewport's width. With a
    // viewport of 10 and a cap of 20, a picture 16 wide gets 0.625 and fits exactly, while one 25
    // wide gets 0.5 and becomes 12.5, wider than the viewport. The viewport's own scale s is
    // multiplied in afterwards.
    float factor = 1;
    if (p > 0 && r->maxLevelSize > 0)
        factor = w / std::min(r->maxLevelSize, p);
    else
        Log::Error("LevelRootScript: the picture \"" + key + "\" of level \"" + level->ID +
                   "\" has no sprite width; it is shown unscaled");
    r->mainScale_ = {factor * s, factor * s, factor * s};
    pictureTr->SetLocalScale(r->mainScale_);
    // 5. The marker "O" becomes the picture's centre.
    for (Transform* child : pictureTr->Children()) {
        // The scale has to be set already, because the offset is measured between world positions.
        // With the root unscaled at the origin, the picture at (0,0) and the marker at (2,-1), the
        // picture moves to (-2,1) and the marker lands on the origin. Only the first child of that
        // name counts.
        if (child->GetGameObject()->Name() != "O") continue;
        const Vector3 d = pictureTr->Position() - child->Position();
        pictureTr->SetLocalPosition(d);
        break;
    }
    // 6. Pan and zoom.
    if (LevelDraggingAndScalingController* ds = r->dsControl.Get())
        ds->SetTarget(pictureTr, viewport, level->isItemLevel);
    // 7. The picture shows only inside the viewport's mask.
    LevelViewSprites::SetMaskInteraction(picture, SpriteMaskInteraction::VisibleInsideMask);
    //    Its close-up sub-pictures show over the darkening mask, like the close-up window.
    for (LevelFeatureScript* closeUp : picture->GetComponentsInChildren<LevelFeatureScript>(true))
        LevelViewSprites::SetMaskInteraction(closeUp->GetGameObject(), SpriteMaskInteraction::None);
    // The transition lifts after this: the picture is drawn whole by then.
    co_await WaitForSprites(Ref<GameObject>(picture));
}

std::string LevelRootScript::GetComplexQuestion() const {
    const GameObject* picture = main.Get();
    if (!picture) return {};
    // Questions count from 1 and the names from 0, so question 1 looks for a name starting with
    // "T0". The first match in hierarchy order gives the text after its dash; without a picture or
    // a match the result is empty.
    const std::string prefix = TextFormat::Format("T{0}", LevelManager::CurrentLevelQuestion() - 1);
    for (const GameObject* go : picture->Hierarchy(true)) {
        if (go == picture) continue;
        if (go->Name().rfind(prefix, 0) == 0) return LevelViewSprites::TextAfterDash(go->Name());
    }
    return {};
}

void LevelRootScript::ShowCorrectEffect(Transform* target, Vector3 scale, bool inFeature,
                                        std::function<void()> callback) {
    FindItemEffectSubCell* tpl = CorrectEffect.Get();
    if (!tpl || !target) {
        Log::Error("LevelRootScript: " + LevelName() + ": no " + (tpl ? "target" : "correct effect") +
                   " for the correct-answer effect");
        if (callback) callback();
        return;
    }
    // A child of the target, so the mark stays on the answer when the picture is panned or zoomed.
    FindItemEffectSubCell* effect = Instantiate(*tpl, target);
    if (!effect) {
        if (callback) callback();
        return;
    }
    if (inFeature) {
        // The circle is drawn with the picture (clipped to the viewport, under the close-up
        // panel); on an answer inside a close-up it goes over the close-up instead.
        LevelViewSprites::SetMaskInteraction(effect->GetGameObject(), SpriteMaskInteraction::None);
        const SpriteRenderer* panel = FeatureSr.Get();
        // Without a close-up image to measure against, the constant layer and a base order of 0
        // stand in for its own.
        const int layer = panel ? panel->SortingLayer() : kCloseUpSortingLayer;
        const int order = (panel ? panel->SortingOrder() : 0) + kInCloseUpEffectOrder;
        for (SpriteRenderer* r : effect->GetGameObject()->GetComponentsInChildren<SpriteRenderer>(true)) {
            r->SetSortingLayer(layer);
            r->SetSortingOrder(order);
        }
    }
    effect->GetGameObject()->SetActive(true);
    PlayEffect(SoundIds::CorrectAnswer);
    // The subscription is tied to the effect itself. Unlike ShowWrongEffect, nothing here destroys
    // the copy when its animation ends.
    effect->Show(scale, target->Position(), false)
        .Subscribe([callback](const Unit&) {
            if (callback) callback();
        })
        .AddTo(effect);
}

void LevelRootScript::ShowWrongEffect(Vector3 pos, std::function<void()> callback) {
    WrongEffectSubCell* tpl = WrongEffect.Get();
    if (!tpl) {
        if (callback) callback();
        return;
    }
    // Placed under the root and not under the picture, so panning the picture does not carry it
    // along. A missing template is not logged; the callback just runs at once.
    WrongEffectSubCell* effect = Instantiate(*tpl, GetTransform());
    if (!effect) {
        if (callback) callback();
        return;
    }
    effect->GetGameObject()->SetActive(true);
    Ref<GameObject> go(effect->GetGameObject());
    effect->Show(pos, 1)
        .Subscribe([go, callback](const Unit&) {
            // The copy is removed before the callback, which may start the next step.
            if (GameObject* g = go.Get()) Object::Destroy(g);
            if (callback) callback();
        })
        .AddTo(effect);
}

void LevelRootScript::MoveTrail(Vector3 startPos, Vector3 endPos, std::function<void()> callBack) {
    Transform* trail = findItemTrail.Get();
    if (!trail) {
        if (callBack) callBack();
        return;
    }
    GameObject* go = trail->GetGameObject();
    // Switched off while it is moved, so the jump from where the last flight ended is not seen.
    // The one trail object is reused for each flight and is hidden again before the callback runs.
    go->SetActive(false);
    trail->SetPosition(startPos);
    go->SetActive(true);
    Ref<GameObject> ref(go);
    Tweens::Move(trail, endPos, kTrailSeconds).SetEase(Ease::OutQuart).SetTarget(trail).OnComplete([ref, callBack] {
        if (GameObject* g = ref.Get()) g->SetActive(false);
        if (callBack) callBack();
    });
}

Task<void> LevelRootScript::OpenFeatureMask() {
    SpriteRenderer* mask = FeatureMask.Get();
    if (!mask) co_return;
    // Made clear before it is switched on; otherwise it would appear at its last alpha for a
    // moment before the fade.
    mask->SetColor({0, 0, 0, 0});
    mask->GetGameObject()->SetActive(true);
    PlayEffect(SoundIds::PopUp);
    co_await TweenAsObservable::AsObservable(FadeAlpha(mask, kMaskAlpha, kMaskOpenSeconds));
}

Task<void> LevelRootScript::CloseFeatureMask() {
    SpriteRenderer* mask = FeatureMask.Get();
    if (!mask) co_return;
    PlayEffect(SoundIds::CloseUpMaskClosed);
    Ref<GameObject> go(mask->GetGameObject());
    // The mask stays active during the fade and is switched off only at its end. Without a mask
    // the task finishes at once and plays no sound.
    co_await TweenAsObservable::AsObservable(FadeAlpha(mask, 0, kMaskCloseSeconds).OnComplete([go] {
        if (GameObject* g = go.Get()) g->SetActive(false);
    }));
}

Task<void> LevelRootScript::ResetPos() {
    LevelDraggingAndScalingController* ds = dsControl.Get();
    if (!ds) co_return;
    // A flag and not an event: if the controller reports the end before the wait begins, the first
    // check still sees it. It is shared, so a late report finds it alive.
    auto done = std::make_shared<bool>(false);
    const auto finish = [done] { *done = true; };
    const LevelInfo* level = currentLevel.Get();
    if (level && level->isFindingLevel)
        ds->ResetScale(finish);
    else
        ds->ResetPos(finish);
    Observable<Unit> until = Tasks::WaitUntil([done] { return *done; });
    co_await until;
}

void LevelRootScript::ResetPosImmediate() {
    if (LevelDraggingAndScalingController* ds = dsControl.Get()) ds->ResetPosImmediate();
}

void LevelRootScript::ShowTipInMainArea(Transform* target, std::function<void()> callback) {
    LevelDraggingAndScalingController* ds = dsControl.Get();
    Ref<TipItemEffectSubCell> tip = TipEffect;
    Ref<Transform> targetRef(target);
    // The tip waits until the view has moved to the target, or shows at once when there is no
    // controller. It captures Refs and not the root, so it can run after the root or the target is
    // gone; Show then gets a null target.
    auto show = [tip, targetRef, callback] {
        if (TipItemEffectSubCell* effect = tip.Get()) effect->Show(targetRef.Get());
        if (callback) callback();
    };
    if (ds)
        ds->DoFocus(target, show);
    else
        show();
}

void LevelRootScript::DoFocus(Transform* target, std::function<void()> callback) {
    if (LevelDraggingAndScalingController* ds = dsControl.Get())
        ds->DoFocus(target, std::move(callback));
    else if (callback)
        callback();
}

void LevelRootScript::ShowTipInFeature(Transform* target) {
    if (TipItemEffectSubCell* effect = TipEffect.Get()) effect->Show(target);
}

void LevelRootScript::HideTip() {
    if (TipItemEffectSubCell* effect = TipEffect.Get()) effect->Stop();
}

bool LevelRootScript::CheckValidClick(PointerEventData* pointerData) {
    Transform* viewport = root.Get();
    // Without a viewport no click is valid.
    return viewport && LevelManager::CheckRaycastHit(pointerData, viewport->GetGameObject());
}

void LevelRootScript::ShowFeature(LevelQuestionPoint* point, std::function<void()> stepFinish) {
    if (!point || !point->GetGameObject()) {
        SkipFeature("(none)", "no question point", std::move(stepFinish));
        return;
    }
    // The area may be null here: only a complex level needs one, and the version below checks it.
    ShowFeature(point->GetGameObject()->Name(), point->TargetFeatureArea.Get(), std::move(stepFinish));
}

void LevelRootScript::SkipFeature(const std::string& pointName, const std::string& what,
                                  std::function<void()> stepFinish) {
    Log::Error("LevelRootScript: " + LevelName() + ", point \"" + pointName + "\": " + what +
               "; the close-up is skipped");
    if (!stepFinish) return;
    // The level manager gets its turn back on the next frame, as after a close-up.
    Rx::NextFrame().Subscribe([stepFinish](const Unit&) { stepFinish(); }).AddTo(this);
}

// A complex level enlarges a part of its own picture; other levels show a separate image named
// after the point. The checks that can skip the close-up come before the panel opens, and in each
// branch before the close-up image is changed, so a skipped one leaves the screen as it was.
void LevelRootScript::ShowFeature(const std::string& pointName, GameObject* featureArea,
                                  std::function<void()> stepFinish) {
    const LevelInfo* level = currentLevel.Get();
    GameObject* picture = main.Get();
    SpriteRenderer* sr = FeatureSr.Get();
    GameObject* panel = FeatureRoot.Get();
    if (!picture || !sr || !panel) {
        SkipFeature(pointName, !picture ? "no picture is built" : "the scene root has no close-up panel",
                    std::move(stepFinish));
        return;
    }
    const bool complex = level && level->isComplexLevel;
    std::string text;
    if (complex) {
        if (!featureArea) {
            SkipFeature(pointName, "no feature area", std::move(stepFinish));
            return;
        }
        const float areaWidth = LevelViewSprites::SpriteSize(featureArea->GetTransform()).x;
        // The width is a divisor below, so zero must be ruled out here.
        if (areaWidth <= 0) {
            SkipFeature(pointName, "the feature area \"" + featureArea->Name() + "\" has no sprite width",
                        std::move(stepFinish));
            return;
        }
        const SpriteRenderer* own = picture->GetComponent<SpriteRenderer>();
        sr->SetSprite(own ? own->GetSprite() : nullptr);
        Transform* srTr = sr->GetTransform();
        // The copies become children of the close-up image, so the scale and shift set next apply
        // to them as well.
        featureCopies_ = CopyIntoCloseUp(*picture, *sr);
        // Scales the image until the area is kComplexFeatureWidth wide, then shifts it so that the
        // area sits at the centre. If that width were 6 and the area 1.5 wide at (2,1), c would be
        // 4 and the image would move to (-8,-4).
        const float c = kComplexFeatureWidth / areaWidth;
        srTr->SetLocalScale({c, c, c});
        const Vector3 areaPos = featureArea->GetTransform()->LocalPosition();
        srTr->SetLocalPosition(areaPos * -c);
        text = LevelViewSprites::TextAfterDash(featureArea->Name());
    } else {
        // The text first, so that a broken point leaves nothing half shown.
        std::int64_t music = 0;
        // For "E3" the number is 3, which must lie between 1 and the count of error texts; the
        // entry asked for is then index 2. "P" does the same with the correct texts. Any other
        // first letter gets an image without text or a change of music.
        if (!pointName.empty() && (pointName.front() == 'E' || pointName.front() == 'P')) {
            const bool isError = pointName.front() == 'E';
            const std::optional<int> n = PointNumber(pointName, pointName.front());
            // Zero and negatives are refused before the unsigned comparison below: 0 would pass it
            // and ask for entry -1. Without a level the entry count is 0, so each number is
            // refused there.
            if (!n || *n < 1) {
                SkipFeature(pointName, "the name is not the letter and the number of a text entry",
                            std::move(stepFinish));
                return;
            }
            const std::size_t entries = level
                                            ? (isError ? level->ErrorPointText.size() : level->CorrectPointText.size())
                                            : 0;
            if (static_cast<std::size_t>(*n) > entries) {
                SkipFeature(pointName,
                            std::string("no ") + (isError ? "error" : "correct") + " text entry " + std::to_string(*n) +
                                " (the level has " + std::to_string(entries) + ")",
                            std::move(stepFinish));
                return;
            }
            text = LevelManager::GetFeatureText(isError, *n - 1);
            music = isError ? SoundIds::CloseUpMusicE : SoundIds::CloseUpMusicP;
        }
        const std::string imageName = "F-" + pointName;
        const GameObject* image = nullptr;
        // Only direct children are searched, for example for "F-E3" when the point is "E3".
        for (const Transform* child : picture->GetTransform()->Children())
            if (child->GetGameObject()->Name() == imageName) {
                image = child->GetGameObject();
                break;
            }
        const SpriteRenderer* imageSr = image ? image->GetComponent<SpriteRenderer>() : nullptr;
        if (!imageSr) {
            SkipFeature(pointName, "the picture has no close-up image \"" + imageName + "\"", std::move(stepFinish));
            return;
        }
        sr->SetSprite(imageSr->GetSprite());
        // The music changes only once the image is found, so a skipped close-up leaves the level's
        // music playing.
        if (music != 0) SwitchMusic(music);
    }
    // Set even when the text is empty, so the words of an earlier close-up do not stay.
    if (Text* label = FeatureText.Get()) label->SetText(LevelViewSprites::Wrap(text));
    panel->SetActive(true);
    featureOpen_ = true;
    Tasks::Start(this, WaitAndCloseFeature(Ref<LevelRootScript>(this), std::move(stepFinish)));
}

Task<void> LevelRootScript::WaitAndCloseFeature(Ref<LevelRootScript> self, std::function<void()> stepFinish) {
    // The tap that opened the close-up may still be down; a release during this delay is not
    // counted, so that tap does not close it at once. If the root is gone by the end, nothing is
    // closed and stepFinish is not called.
    co_await Tasks::Delay(kFeatureCloseDelay);
    Observable<Unit> released = Tasks::WaitUntil([] { return Input::GetMouseButtonUp(0); });
    co_await released;
    if (LevelRootScript* r = self.Get()) r->CloseFeature(std::move(stepFinish));
}

// The callback comes last because it may open the next close-up: clearing the copies and the open
// flag after it would wipe out the new one's state. The level's music is asked for each time, even
// if this close-up did not change it.
void LevelRootScript::CloseFeature(std::function<void()> stepFinish) {
    if (GameObject* panel = FeatureRoot.Get()) panel->SetActive(false);
    for (const Ref<GameObject>& copy : featureCopies_)
        if (GameObject* go = copy.Get()) Object::Destroy(go);
    featureCopies_.clear();
    featureOpen_ = false;
    SwitchMusic(SoundIds::LevelMusic);
    if (stepFinish) stepFinish();
}

void LevelRootScript::OpenMagnifier() {
    GameObject* go = Magnifier.Get();
    if (!go) return;
    // Opens at the centre each time, wherever it was left before.
    go->GetTransform()->SetLocalPosition({0, 0, 0});
    go->SetActive(true);
}

void LevelRootScript::CloseMagnifier() {
    if (GameObject* go = Magnifier.Get()) go->SetActive(false);
}

void LevelRootScript::ScaleAround(Transform* target, Vector3 pivot, Vector3 newScale) {
    LevelDraggingAndScalingController::ScaleAround(target, pivot, newScale);
}

}  // namespace tx
