#pragma once
// An item to collect into the level's item bar. Registers with the level manager at its
// deferred initialisation; the HUD makes a cell for it (TargetCell). A tap collects it.
#include <cstdint>
#include <string>

#include "base/BehaviourInit.h"
#include "platform/content/TypeInfo.h"
#include "platform/input/PointerClickHandler.h"
#include "platform/scene/Object.h"

namespace tx {

class GameObject;

class LevelItemPoint : public BehaviourInit, public PointerClickHandler {
public:
    static constexpr std::int32_t kShowFeature = 0;
    static constexpr std::int32_t kOpenMagnifier = 1;

    LevelItemPoint();
    ~LevelItemPoint() override;

    std::int32_t itemUsage = kShowFeature;
    std::string itemSp;  // sprite key shown in the item cell
    Ref<GameObject> targetFeature;

    static void Reflect(TypeInfo<LevelItemPoint>& t);

    // The item cell (a LevelItemCellScript) the HUD made for this point; null before, or once
    // it is gone. Held as a component so that this file builds without the view.
    Component* TargetCell() const { return targetCell_.Get(); }
    void SetTargetCell(Component* cell) { targetCell_ = cell; }

    void OnPointerClick(PointerEventData& data) override;

protected:
    void Initialize() override;

private:
    Ref<Component> targetCell_;
};

}  // namespace tx
