/*
 * Decides whether the object a hint points at can be used yet, by walking chains of prerequisites.
 * A listed prerequisite holds when its object is switched off and that object's own setting, if it
 * has one, is met too. RequirementMeet, SettingMet and EntryMet therefore call each other, and
 * Visit keeps that walk from running in circles.
 */
#include "level/TipRequirementSetting.h"

#include <algorithm>

#include "level/LevelItemPoint.h"
#include "level/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace tx {

namespace {

// Settings being evaluated, so that a chain looping back on itself ends instead of recursing.
std::vector<const TipRequirementSetting*>& Visiting() {
    static std::vector<const TipRequirementSetting*> visiting;
    return visiting;
}

// If A needs B and B needs A, with both switched off, the walk pushes A, then B, then finds A
// listed and takes it as met, so both come out met. A looped visit pushed nothing and must pop
// nothing; the others end in reverse order, so pop_back removes the right entry.
struct Visit {
    explicit Visit(const TipRequirementSetting* s) : setting(s) {
        auto& v = Visiting();
        looped = std::find(v.begin(), v.end(), s) != v.end();
        if (looped)
            Log::Error("The hint prerequisites of \"" + s->GetGameObject()->Name() + "\" loop back on themselves");
        else
            v.push_back(s);
    }
    ~Visit() {
        if (!looped) Visiting().pop_back();
    }
    const TipRequirementSetting* setting;
    bool looped = false;
};

bool SettingMet(GameObject* object) {
    TipRequirementSetting* setting = object ? object->GetComponent<TipRequirementSetting>() : nullptr;
    return !setting || setting->RequirementMeet();
}

bool EntryMet(const TipRequirement& entry) {
    GameObject* target = entry.target.Get();
    if (!target) return true;  // gone counts as done
    return !target->ActiveSelf() && SettingMet(target);
}

}  // namespace

void TipRequirement::Reflect(TypeInfo<TipRequirement>& t) { t.Field("target", &TipRequirement::target); }

TipRequirementSetting::TipRequirementSetting() = default;
TipRequirementSetting::~TipRequirementSetting() = default;

void TipRequirementSetting::Reflect(TypeInfo<TipRequirementSetting>& t) {
    t.Field("requirements", &TipRequirementSetting::requirements)
        .Field("itemRequirement", &TipRequirementSetting::itemRequirement);
}

void TipRequirementSetting::Awake() { LevelManager::RegisterTipRequirementPoint(this); }

bool TipRequirementSetting::RequirementMeet() const {
    Visit visit(this);
    if (visit.looped) return true;
    if (LevelItemPoint* item = itemRequirement.Get()) {
        GameObject* object = item->GetGameObject();
        if (object->ActiveSelf()) return false;
        if (object->GetComponent<TipRequirementSetting>()) return SettingMet(object);
    }
    // Reached when no item is set or the item has no setting of its own; an empty list counts as
    // met.
    return std::all_of(requirements.begin(), requirements.end(), EntryMet);
}

// Takes the item first, then the list in order. The result is the direct prerequisite, even when
// that object is already off and the open step lies deeper in its chain.
std::optional<TipRequirement> TipRequirementSetting::GetFirstUnmeetRequirement() const {
    Visit visit(this);
    if (visit.looped) return std::nullopt;
    if (LevelItemPoint* item = itemRequirement.Get()) {
        GameObject* object = item->GetGameObject();
        if (object->ActiveSelf() || !SettingMet(object)) return TipRequirement{object};
    }
    for (const TipRequirement& entry : requirements)
        if (!EntryMet(entry)) return entry;
    return std::nullopt;
}

}  // namespace tx
