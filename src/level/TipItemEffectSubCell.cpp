/*
 * Moves the hint effect round its target from a per-frame callback. Show sets running_, which bars
 * a second start; isShowing_ follows when Loop first runs. Stop, OnDisable and the destructor
 * dispose showCor_, which cancels the callback.
 */
#include "level/TipItemEffectSubCell.h"

#include <cmath>

#include "base/GameSounds.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "base/SoundIds.h"

namespace tx {

TipItemEffectSubCell::TipItemEffectSubCell() = default;
TipItemEffectSubCell::~TipItemEffectSubCell() { showCor_.Dispose(); }

void TipItemEffectSubCell::Reflect(TypeInfo<TipItemEffectSubCell>& t) {
    t.Field("particle", &TipItemEffectSubCell::particle);
}

void TipItemEffectSubCell::Show(Transform* target) {
    if (running_) return;
    GetGameObject()->SetActive(true);
    transStep_ = target;
    running_ = true;
    firstFrame_ = true;
    Engine& engine = Engine::Current();
    const CallbackId id = engine.EveryFrame([this] { Loop(); });
    // The callback holds a bare this, so it must not outlive the component. The engine may be gone
    // before it, hence TryCurrent.
    showCor_ = Disposable::Create([id] {
        if (Engine* e = Engine::TryCurrent()) e->Cancel(id);
    });
    GameSounds::Get().PlayEffectSound(SoundIds::HintShown);
}

void TipItemEffectSubCell::Loop() {
    if (firstFrame_) {
        firstFrame_ = false;
        isShowing_ = true;
        a_ = 0;
    }
    if (!isShowing_) {
        running_ = false;
        showCor_.Dispose();
        return;
    }
    // At a_ = 0 the offset is (0, 2.5), straight above; half a second later a_ is about 1.57 and
    // the offset about (2.5, 0), to the right. If the target is gone, the effect stays where it
    // was.
    if (Transform* target = transStep_.Get()) {
        const Vector3 p = target->Position();
        GetTransform()->SetPosition(
            Vector3{p.x + std::sin(a_) * rotateRedius, p.y + std::cos(a_) * rotateRedius, 2 * p.z});
    }
    a_ += static_cast<float>(Engine::Current().DeltaTime()) * rotateSpeed;
}

void TipItemEffectSubCell::Stop() {
    isShowing_ = false;
    running_ = false;
    showCor_.Dispose();
    GetGameObject()->SetActive(false);
}

void TipItemEffectSubCell::OnDisable() {
    isShowing_ = false;
    running_ = false;
    showCor_.Dispose();
}

}  // namespace tx
