#include "level/LevelView.h"

#include "stats/ErrorCounterScript.h"

namespace tx {

void LevelHudView::HideErrorCounter() {
    if (ErrorCounterScript* counter = ErrorCounterScript::Instance()) counter->Hide();
}

}  // namespace tx
