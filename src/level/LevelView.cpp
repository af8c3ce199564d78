/*
 * Default wrong-click counter behaviour of the HUD role, passed on to the live ErrorCounterScript.
 */
#include "level/LevelView.h"

#include "platform/rx/Tasks.h"
#include "stats/ErrorCounterScript.h"

namespace tx {

Task<void> LevelHudView::ShowErrorCounter() {
    if (ErrorCounterScript* counter = ErrorCounterScript::Instance()) return counter->Show();
    // With no counter, a finished task lets an awaiting flow carry on.
    return Tasks::Done();
}

void LevelHudView::CountWrongTap() {
    if (ErrorCounterScript* counter = ErrorCounterScript::Instance()) counter->ChangeCount();
}

void LevelHudView::HideErrorCounter() {
    if (ErrorCounterScript* counter = ErrorCounterScript::Instance()) counter->Hide();
}

}  // namespace tx
