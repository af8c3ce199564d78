/*
 * Packs the parameters and a finishing callback into a CustomData and passes it to the event's
 * handlers.
 */
#include "nodes/actions/CustomAction.h"

#include "platform/core/Log.h"

namespace tx {

void CustomAction::Reflect(TypeInfo<CustomAction>& t) {
    t.Field("objectParams", &CustomAction::objectParams);
    t.Field("boolParams", &CustomAction::boolParams);
    t.Field("intParams", &CustomAction::intParams);
    t.Field("action", &CustomAction::action);
}

void CustomAction::OnComplete() {
    const std::string where = "CustomAction on \"" + GetGameObject()->Name() + "\"";
    if (action.Count() == 0) {
        Log::Warning(where + " has no handlers; it never finishes");
        return;
    }
    const Ref<CustomAction> self(this);
    // This local ends with OnComplete, so a handler that finishes later must keep its own copy of
    // the callback.
    CustomData data;
    // Calling it repeatedly is harmless, as it just sets the same flag again.
    data.callback = [self] {
        if (CustomAction* a = self.Get()) a->FinishActing = true;
    };
    data.objectParams = objectParams;
    data.boolParams = boolParams;
    data.intParams = intParams;
    action.Invoke(data, where);
}

}  // namespace tx
