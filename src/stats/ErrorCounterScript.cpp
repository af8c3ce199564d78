/*
 * Counts wrong taps down, requests an interstitial when the count runs out and starts over from
 * the configured number. Awake makes this the live instance, hides the object and finds the canvas
 * group that Show fades in. Each change of currentCount is followed by ShowCount, which keeps the
 * label in step.
 */
#include "stats/ErrorCounterScript.h"

#include "base/GameConfig.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/rx/Subject.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SoleInstance.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "services/AdvertismentManager.h"

namespace tx {
namespace {

// The game configuration's count, or the default while there is none.
std::int32_t ConfiguredCount() {
    // Read anew for each round, so a configuration that becomes current later applies from the
    // next restart.
    const GameConfig* config = GameConfig::Current();
    return config ? config->InterstitalErrorCount : ErrorCounterScript::kDefaultInterstitialErrorCount;
}

// end is taken by value, so the coroutine keeps its own copy after Show has returned.
Task<void> AwaitEnd(Observable<Unit> end) { co_await end; }

}  // namespace

ErrorCounterScript::ErrorCounterScript() { SetReceivesUpdates(false); }

ErrorCounterScript* ErrorCounterScript::Instance() { return SoleInstance<ErrorCounterScript>::Get(); }

void ErrorCounterScript::Awake() {
    SoleInstance<ErrorCounterScript>::Set(this);
    GetGameObject()->SetActive(false);
    currentCount = ConfiguredCount();
    ShowCount();
    canvasGroup_ = GetComponent<CanvasGroup>();
    if (!canvasGroup_)
        Log::Warning("ErrorCounterScript: " + GetTransform()->Path() + " has no CanvasGroup; it shows without a fade");
}

void ErrorCounterScript::OnDestroy() {
    SoleInstance<ErrorCounterScript>::Clear(this);
    if (CanvasGroup* group = canvasGroup_.Get()) Tweens::Kill(group);
}

Task<void> ErrorCounterScript::Show() {
    CanvasGroup* group = canvasGroup_.Get();
    if (!group) {
        GetGameObject()->SetActive(true);
        // With nothing to fade, the task waits on an observable that completes at once.
        return AwaitEnd(Observable<Unit>::Empty());
    }
    Tweens::Kill(group);
    // Alpha goes to 0 before the object is activated, so it does not flash up at its old alpha.
    group->SetAlpha(0);
    GetGameObject()->SetActive(true);
    // Completed from OnKill, so a fade that is cut short also releases whoever awaits the task.
    Subject<Unit> end;
    Ref<CanvasGroup> target = group;
    Tweens::To([target] { return target ? target->Alpha() : 1.0f; },
               [target](float alpha) {
                   if (CanvasGroup* g = target.Get()) g->SetAlpha(alpha);
               },
               1.0f, kFadeInSeconds)
        .SetTarget(group)
        .OnKill([end] { end.OnCompleted(); });
    return AwaitEnd(end.AsObservable());
}

void ErrorCounterScript::Hide() { GetGameObject()->SetActive(false); }

// With a count of 3 the label goes 2, 1, and the third tap requests the advertisement and shows 3
// again, so 0 is not displayed. With a configured 0 each tap gives -1 and makes a request.
void ErrorCounterScript::ChangeCount() {
    --currentCount;
    if (currentCount <= 0) {
        AdvertismentManager::ShowFV(kInterstitialPlace);
        currentCount = ConfiguredCount();
    }
    ShowCount();
}

void ErrorCounterScript::ShowCount() {
    if (Text* label = counterText.Get()) label->SetText(TextFormat::Format("{0}", currentCount));
}

void ErrorCounterScript::Reflect(TypeInfo<ErrorCounterScript>& t) {
    t.Field("counterText", &ErrorCounterScript::counterText);
}

}  // namespace tx
