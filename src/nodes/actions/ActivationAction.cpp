/*
 * Shows one list of objects and hides another when its node completes, then sets FinishActing once
 * the animated transitions are over. Objects without an animation controller switch at once and
 * add nothing to wait for.
 */
#include "nodes/actions/ActivationAction.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "widgets/ActivationAnimationControllerBase.h"

namespace tx {

void ActivationAction::Reflect(TypeInfo<ActivationAction>& t) {
    t.Field("ActivateGos", &ActivationAction::ActivateGos);
    t.Field("DeactivateGos", &ActivationAction::DeactivateGos);
}

void ActivationAction::OnComplete() {
    std::vector<Observable<Unit>> transitions;
    auto apply = [&](const std::vector<Ref<GameObject>>& list, bool active, const char* listName) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            GameObject* object = list[i].Get();
            if (!object) {
                Log::Warning("ActivationAction on \"" + GetGameObject()->Name() + "\": " + listName + "[" +
                             std::to_string(i) + "] is empty or destroyed; skipped");
                continue;
            }
            if (ActivationAnimationControllerBase* controller = ActivationAnimationControllerBase::Of(object))
                transitions.push_back(controller->SetActive(active));
            else
                object->SetActive(active);
        }
    };
    // Activation goes first, so an object without a controller that stands in both lists ends up
    // inactive.
    apply(ActivateGos, true, "ActivateGos");
    apply(DeactivateGos, false, "DeactivateGos");
    // Without transitions there is nothing to subscribe to, so the flag is set within this call.
    if (transitions.empty()) {
        FinishActing = true;
        return;
    }
    // The callbacks hold a Ref instead of the raw pointer, because a transition may end after this
    // component is gone; they then do nothing to it.
    const Ref<ActivationAction> self(this);
    auto finish = [self] {
        if (ActivationAction* action = self.Get()) action->FinishActing = true;
    };
    // A failed transition is logged and also sets the flag, so an error does not leave the action
    // unfinished.
    Observable<Unit>::WhenAll(std::move(transitions))
        .SubscribeCompleted(finish,
                            [self, finish](std::exception_ptr error) {
                                std::string what = "unknown error";
                                try {
                                    // Rethrowing is the way to read the text inside an
                                    // exception_ptr; a thrown value that is no std::exception
                                    // keeps "unknown error".
                                    if (error) std::rethrow_exception(error);
                                } catch (const std::exception& e) {
                                    what = e.what();
                                } catch (...) {
                                }
                                if (ActivationAction* action = self.Get())
                                    Log::Error("ActivationAction on \"" + action->GetGameObject()->Name() +
                                               "\": a show/hide transition failed: " + what + "; taken as finished");
                                finish();
                            })
        .AddTo(this);
}

}  // namespace tx
