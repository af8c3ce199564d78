#pragma once
// Placed by the level designer on any object a hint may point at: what must be done before the
// object can be used. An object counts as done once it is switched off (an action point after
// its action, an item point once collected). Registers with the level manager when created.
#include <optional>
#include <vector>

#include "platform/content/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tx {

class GameObject;
class LevelItemPoint;

// One prerequisite: an object that must be done (switched off) first.
struct TipRequirement {
    Ref<GameObject> target;
    static void Reflect(TypeInfo<TipRequirement>& t);
};

class TipRequirementSetting : public Component {
public:
    TipRequirementSetting();
    ~TipRequirementSetting() override;

    std::vector<TipRequirement> requirements;
    Ref<LevelItemPoint> itemRequirement;  // an item that must have been collected first

    static void Reflect(TypeInfo<TipRequirementSetting>& t);

    // Everything required is done. A chain that loops back on itself is reported once and
    // counts as met from the repeated setting on.
    bool RequirementMeet() const;
    // The first thing still to do, or none when everything is met.
    std::optional<TipRequirement> GetFirstUnmeetRequirement() const;

protected:
    void Awake() override;
};

}  // namespace tx
