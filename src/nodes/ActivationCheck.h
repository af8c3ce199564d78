#pragma once
// Complete when the listed objects are switched on or off as configured: with checkAny when
// at least one entry passes (never for an empty list), else when every entry passes (always
// for an empty list). Entries are looked at in order, stopping as soon as the outcome is known.
// An entry passes when its object's activity equals checkActive; activity is being active in
// the hierarchy with checkHierarchy, else the object's own switch. An entry without an object
// (none set, or destroyed) does not pass.
#include <vector>

#include "nodes/INodeCompletionCheck.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace tx {

class ActivationCheck : public Component, public INodeCompletionCheck {
public:
    struct CheckData {
        Ref<GameObject> target;
        bool checkActive = true;
        bool checkHierarchy = false;

        static void Reflect(TypeInfo<CheckData>& t);
        bool Passes() const;
    };

    std::vector<CheckData> checkData;
    bool checkAny = false;

    static void Reflect(TypeInfo<ActivationCheck>& t);

    bool Check() override;
};

}  // namespace tx
