#pragma once
// "Use this tool here": holds while the item bar's selected cell is the cell of `item`. On an
// action point's object it keeps the action shut until the player has selected that tool: a
// tap without it does nothing (it is not handed to what lies behind, which is what the point
// covers). As a node check it completes under the same condition. A check without an item,
// or whose item has no cell yet, never holds (one without an item is logged when created).
//
// Content: "item" (the LevelItemPoint whose cell must be selected).
#include "nodes/INodeCompletionCheck.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tx {

class LevelItemPoint;

class LevelItemFocusCheck : public Component, public INodeCompletionCheck {
public:
    LevelItemFocusCheck();
    ~LevelItemFocusCheck() override;

    Ref<LevelItemPoint> item;

    static void Reflect(TypeInfo<LevelItemFocusCheck>& t);

    bool Check() override;
    // Every LevelItemFocusCheck on `object` holds (true when it has none).
    static bool AllHold(const GameObject& object);

protected:
    // A check without an item is logged with its object's path.
    void Awake() override;
};

}  // namespace tx
