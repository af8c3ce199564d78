/*
 * Runs the hint button as the one registered instance, off until it is shown. Awake wires the tap
 * to the level manager and takes the seat for the level's hint button. Show switches the object on
 * and fades its canvas group in, while Hide only switches the object off. OnDestroy undoes the
 * wiring, the seat and the registration.
 */
#include "level/TipButtonScript.h"

#include <memory>

#include "level/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/rx/Tasks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SoleInstance.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace tx {


TipButtonScript::TipButtonScript() = default;
TipButtonScript::~TipButtonScript() { click_.Dispose(); }

void TipButtonScript::Reflect(TypeInfo<TipButtonScript>&) {}

TipButtonScript* TipButtonScript::Instance() { return SoleInstance<TipButtonScript>::Get(); }

void TipButtonScript::Awake() {
    SoleInstance<TipButtonScript>::Set(this);
    if (Button* button = GetComponent<Button>())
        click_ = button->OnClickAsObservable().Subscribe([](const Unit&) { LevelManager::TipButtonClick(); });
    GetGameObject()->SetActive(false);
    _canvasGroup = GetGameObject()->GetOrAddComponent<CanvasGroup>();
    seat_ = Seat<LevelTipButtonView>::Take(*this);
}

void TipButtonScript::OnDestroy() {
    click_.Dispose();
    seat_.Leave();
    SoleInstance<TipButtonScript>::Clear(this);
}

// Not a coroutine itself: the button is on and the fade has been set up when this returns, and the
// task only waits for the flag.
Task<void> TipButtonScript::Show() {
    CanvasGroup* group = _canvasGroup.Get();
    GetGameObject()->SetActive(true);
    auto done = std::make_shared<bool>(false);
    if (group) {
        group->SetAlpha(0);
        Ref<CanvasGroup> g = group;
        Tweens::To([g] { return g ? g->Alpha() : 1.0f; },
                   [g](float a) {
                       if (g) g->SetAlpha(a);
                   },
                   1.0f, kShowSeconds)
            .SetTarget(GetGameObject())
            .OnKill([done] { *done = true; });
    } else {
        *done = true;
    }
    // The flag goes in as a parameter because parameters live in the coroutine frame, while a
    // capture would die with this temporary lambda.
    return [](std::shared_ptr<bool> finished) -> Task<void> {
        {
            Observable<Unit> until = Tasks::WaitUntil([finished] { return *finished; });
            co_await until;
        }
    }(done);
}

void TipButtonScript::Hide() { GetGameObject()->SetActive(false); }

}  // namespace tx
