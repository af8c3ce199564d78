/*
 * Reduces a list of object states to one yes or no, read afresh at each Check with nothing kept
 * between calls.
 */
#include "nodes/ActivationCheck.h"

#include <algorithm>

namespace tx {

void ActivationCheck::CheckData::Reflect(TypeInfo<CheckData>& t) {
    t.Field("target", &CheckData::target);
    t.Field("checkActive", &CheckData::checkActive);
    t.Field("checkHierarchy", &CheckData::checkHierarchy);
}

bool ActivationCheck::CheckData::Passes() const {
    const GameObject* object = target.Get();
    // Must come before the comparison: otherwise a missing object could pass as switched off in an
    // entry whose checkActive is false.
    if (!object) return false;
    const bool active = checkHierarchy ? object->ActiveInHierarchy() : object->ActiveSelf();
    return active == checkActive;
}

void ActivationCheck::Reflect(TypeInfo<ActivationCheck>& t) {
    t.Field("checkData", &ActivationCheck::checkData);
    t.Field("checkAny", &ActivationCheck::checkAny);
}

bool ActivationCheck::Check() {
    auto passes = [](const CheckData& entry) { return entry.Passes(); };
    return checkAny ? std::any_of(checkData.begin(), checkData.end(), passes)
                    : std::all_of(checkData.begin(), checkData.end(), passes);
}

}  // namespace tx
