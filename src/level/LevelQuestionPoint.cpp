/*
 * Puts one answer or decoy of a level's picture on screen and passes taps on it to LevelManager.
 * Awake registers the point, subscribes it to question changes, starts loading its optional sound
 * and sets its sprite's sorting; from then on each question change switches the object on or off.
 * In finding levels, registration also leads to SetAsFindingGameQuestionPoint, whose material copy
 * ChangeMatColor later animates before calling back to let the level go on.
 */
#include "level/LevelQuestionPoint.h"

#include <algorithm>
#include <cctype>

#include "level/LevelFeatureScript.h"
#include "level/LevelManager.h"
#include "base/GameSounds.h"
#include "platform/assets/AudioClip.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "scenes/RemoteAudioClip.h"

namespace tx {

// Defined here so that the header needs no RemoteAudioClip; the constructor and destructor are
// therefore defined in this file too, where the type is complete.
struct LevelQuestionPoint::ClipLoad {
    RemoteAudioClip clip;
    Ref<AudioClip> loaded;
};

LevelQuestionPoint::LevelQuestionPoint() = default;
// clip_ exists only when soundClip was not blank, so there is nothing to release otherwise.
LevelQuestionPoint::~LevelQuestionPoint() {
    if (clip_) clip_->clip.ReleaseClip();
}

void LevelQuestionPoint::Reflect(TypeInfo<LevelQuestionPoint>& t) {
    t.Field("TargetQuestion", &LevelQuestionPoint::TargetQuestion)
        .Field("TargetStep", &LevelQuestionPoint::TargetStep)
        .Field("IsErrorPoint", &LevelQuestionPoint::IsErrorPoint)
        .Field("isHiddenPoint", &LevelQuestionPoint::isHiddenPoint)
        .Field("TargetFeatureArea", &LevelQuestionPoint::TargetFeatureArea)
        .Field("soundClip", &LevelQuestionPoint::soundClip, AssetKind::AudioClip);
}

LevelFeatureScript* LevelQuestionPoint::featureRoot() const {
    GameObject* parent = GetGameObject() ? GetGameObject()->ParentObject() : nullptr;
    return parent ? parent->GetComponent<LevelFeatureScript>() : nullptr;
}

// Once a finding material is set, the sprite's own material is returned, because that is the one
// being drawn; without a sprite the stored copy is returned. It is null until
// SetAsFindingGameQuestionPoint has run.
Material* LevelQuestionPoint::material() const {
    if (SpriteRenderer* sprite = GetComponent<SpriteRenderer>(); sprite && _material) return sprite->GetMaterial();
    return _material.get();
}

AudioClip* LevelQuestionPoint::SoundClip() const { return clip_ ? clip_->loaded.Get() : nullptr; }

void LevelQuestionPoint::Register() {
    // Awake and Initialize both come here, in either order; the flag lets the first one register
    // and makes the second do nothing.
    if (_initialized) return;
    _initialized = true;
    LevelManager::RegisterQuestionPoint(this);
}

void LevelQuestionPoint::Awake() {
    Register();
    questionChange_ = LevelManager::OnQuestionChange().Subscribe([this](const Unit&) { onQuestionChange(); });
    // An empty string counts as blank too, since all_of is true for an empty range. The unsigned
    // char parameter matters: isspace is undefined for negative char values.
    const bool blankClip = std::all_of(soundClip.begin(), soundClip.end(),
                                       [](unsigned char c) { return std::isspace(c); });
    if (!blankClip) {
        clip_ = std::make_unique<ClipLoad>();
        clip_->clip.key = soundClip;
        // A failed load is ignored on purpose of the empty handler: loaded stays null and
        // SoundClip returns null.
        clip_->clip.LoadClip().Subscribe([this](AudioClip* clip) { clip_->loaded = clip; }, [](std::exception_ptr) {});
    }
    LevelInfo* level = LevelManager::CurrentLevel();
    const bool plain = !level || !(level->isFindingLevel || level->isComplexLevel || level->isItemLevel);
    SpriteRenderer* sprite = GetComponent<SpriteRenderer>();
    if (sprite && !(level && level->isItemLevel)) sprite->SetSortingLayer(kGameSortingLayer);
    if (sprite && isHiddenPoint) sprite->SetSortingOrder(kHiddenSortingOrder);
    // Outside finding, complex and item levels the point starts switched off. The subscription
    // above is already in place, so the announcement of its question switches it on.
    if (plain) GetGameObject()->SetActive(false);
}

void LevelQuestionPoint::Initialize() { Register(); }

void LevelQuestionPoint::OnDestroy() {
    questionChange_.Dispose();
    tweens_.Dispose();
}

void LevelQuestionPoint::OnPointerClick(PointerEventData& data) {
    LevelManager::LevelQuestionPointClick(this, &data, IsErrorPoint, false);
}

void LevelQuestionPoint::onQuestionChange() {
    GameObject* object = GetGameObject();
    if (object) object->SetActive(TargetQuestion == LevelManager::CurrentLevelQuestion());
}

void LevelQuestionPoint::SetAsFindingGameQuestionPoint(const Material& mat) {
    _material = std::make_unique<Material>(mat);
    if (SpriteRenderer* sprite = GetComponent<SpriteRenderer>()) {
        sprite->SetColor(Color{1, 1, 1, 1});
        sprite->SetMaterial(*_material);
    }
}

void LevelQuestionPoint::ChangeMatColor(std::function<void()> stepFinish) {
    LevelInfo* level = LevelManager::CurrentLevel();
    if (level && level->correctSoundID.id != 0) GameSounds::Get().PlayEffectSound(level->correctSoundID.id);
    Material* mat = material();
    if (!mat) {
        if (stepFinish) stepFinish();
        return;
    }
    // Both tweens share this counter, so stepFinish runs once, when the second of them completes
    // (2, 1, 0).
    auto remaining = std::make_shared<int>(2);
    auto done = [remaining, stepFinish] {
        if (--*remaining == 0 && stepFinish) stepFinish();
    };
    // The tweens look the material up through this reference at each access, so a point destroyed
    // midway reads 0 and ignores writes instead of leaving a dangling pointer.
    Ref<LevelQuestionPoint> self = this;
    auto getter = [self](const char* name) {
        return [self, name] {
            Material* m = self ? self->material() : nullptr;
            return m ? m->GetFloat(name) : 0.0f;
        };
    };
    auto setter = [self](const char* name) {
        return [self, name](float v) {
            if (Material* m = self ? self->material() : nullptr) m->SetFloat(name, v);
        };
    };
    // The found look starts grey and doubly bright, and both values then run to 1 within
    // kFoundTweenSeconds.
    mat->SetFloat(kHsvSaturation, 0);
    mat->SetFloat(kHsvBright, 2);
    Tweens::To(getter(kHsvSaturation), setter(kHsvSaturation), 1.0f, kFoundTweenSeconds)
        .SetTarget(GetGameObject())
        .OnComplete(done);
    Tweens::To(getter(kHsvBright), setter(kHsvBright), 1.0f, kFoundTweenSeconds)
        .SetTarget(GetGameObject())
        .OnComplete(done);
}

}  // namespace tx
