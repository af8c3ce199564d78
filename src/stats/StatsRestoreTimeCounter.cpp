/*
 * Awake sets up two triggers, a one-second tick and the statistic's observer, and both run
 * UpdateState. That method keeps no count of its own: it works out the time left afresh from
 * StatsManager's reference time and clock, so a late tick cannot make the label drift.
 */
#include "stats/StatsRestoreTimeCounter.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/rx/Rx.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "stats/StatsManager.h"

namespace tx {

StatsRestoreTimeCounter::StatsRestoreTimeCounter() { SetReceivesUpdates(false); }

void StatsRestoreTimeCounter::Awake() {
    text_ = GetComponent<Text>();
    if (!text_)
        Log::Warning("StatsRestoreTimeCounter: " + GetTransform()->Path() +
                     " has no Text label; the countdown only shows and hides");
    // Must come before the observer subscription below, which emits the current value at once and
    // so runs UpdateState with this interval.
    targetInterval = StatsManager::GetStatsRestoreInterval(targetType);
    Rx::Interval(1.0, TimeKind::Real).Subscribe([this](const std::int64_t&) { UpdateState(); }).AddTo(this);
    // At once, and whenever the statistic changes: spending starts the countdown and a restored
    // unit starts the next one (or hides the label) in that very frame, not up to a second later.
    StatsManager::GetIntStatsObserver(targetType).Subscribe([this](const std::int32_t&) { UpdateState(); }).AddTo(this);
}

void StatsRestoreTimeCounter::UpdateState() {
    const DateTime restoreTime = StatsManager::GetStatsRestoreTime(targetType);
    GameObject* object = GetGameObject();
    // The maximum date-time also comes back for a statistic that is not configured, so the object
    // hides then too.
    if (restoreTime == DateTime::MaxValue()) {
        object->SetActive(false);
        return;
    }
    object->SetActive(true);
    const double remaining = targetInterval - StatsManager::Now().SecondsSince(restoreTime);
    Text* label = text_.Get();
    if (!label) return;
    if (remaining > 0) {
        // With an interval of 1800 and 65.5 s elapsed, 1734.5 becomes 1734 and shows "28:54";
        // minutes do not roll over into hours, so 3725 gives "62:05".
        const auto whole = static_cast<std::int64_t>(std::floor(remaining));
        label->SetText(TextFormat::Format("{0:00}:{1:00}", whole / 60, whole % 60));
    } else {
        label->SetText("00:00");
    }
}

void StatsRestoreTimeCounter::Reflect(TypeInfo<StatsRestoreTimeCounter>& t) {
    t.Field("targetType", &StatsRestoreTimeCounter::targetType);
}

}  // namespace tx
