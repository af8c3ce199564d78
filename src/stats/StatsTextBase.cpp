/*
 * Connects a label to the statistics it shows. Initialize stores the label and subscribes; from
 * then on each change runs UpdateText, which has BuildText read all values afresh, so the value
 * delivered with the change is ignored. reportedFormatError_ lasts between updates and keeps a
 * format that does not fit from being logged at every change.
 */
#include "stats/StatsTextBase.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/rx/Observable.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "stats/StatsManager.h"
#include "stats/StatsTextFormat.h"

namespace tx {

StatsTextBase::StatsTextBase() { SetReceivesUpdates(false); }

void StatsTextBase::Initialize() {
    Text* label = FindLabel();
    if (!label)
        throw std::runtime_error(std::string(DisplayName()) + ": " + GetTransform()->Path() +
                                 " has no label to show the statistics in");
    text_ = label;

    std::vector<Observable<std::int32_t>> changes;
    changes.reserve(statsTypes.size());
    for (StatsType type : statsTypes) changes.push_back(StatsManager::GetIntStatsObserver(type));
    // The callback captures `this`, so the subscription must not outlive the component; AddTo ties
    // it to the component's lifetime.
    Observable<std::int32_t>::Merge(std::move(changes))
        .Subscribe([this](const std::int32_t&) { UpdateText(); })
        .AddTo(this);
    UpdateText();
}

std::string StatsTextBase::BuildText() const {
    std::vector<std::int32_t> values;
    values.reserve(statsTypes.size() + customStatsTypes.size());
    for (StatsType type : statsTypes) values.push_back(StatsManager::GetIntStatsCount(type));
    // Appended after the statistics: with two statistics and one custom entry, {2} is the custom
    // one.
    for (CustomStatsType type : customStatsTypes) values.push_back(StatsManager::GetIntStatsCount(type));
    const std::string pattern = formatWithMls ? mlsId.ToLocalizeString() : format;
    return StatsTextFormat::Format(pattern, values);
}

void StatsTextBase::UpdateText() {
    Text* label = text_.Get();
    if (!label) return;
    try {
        label->SetText(BuildText());
        // A text that fits re-arms the report, so a later misfit is logged again.
        reportedFormatError_ = false;
    } catch (const FormatError& e) {
        if (reportedFormatError_) return;
        reportedFormatError_ = true;
        const std::string which = formatWithMls ? "the localised format \"" + mlsId.ID + "\""
                                                : "the format \"" + format + "\"";
        Log::Error(std::string(DisplayName()) + ": " + GetTransform()->Path() + ": " + which + " does not fit its " +
                   std::to_string(statsTypes.size() + customStatsTypes.size()) + " value(s): " + e.what());
    }
}

}  // namespace tx
