#pragma once
// Binds one node record (`_data`) to its scene object. The record is initialised when the
// component is created (and only once: the later deferred initialisation finds it bound).
// With the record's AddButtonClickEffect, the object gets the press effect
// (ButtonClickEffectScript, at its current local scale) unless it has one already.
//
// A controller without a record logs "NC missing node data: " + the object's name and does
// nothing further.
#include <memory>

#include "base/BehaviourInit.h"
#include "nodes/NodeData.h"
#include "platform/content/TypeInfo.h"

namespace tx {

class NodeController : public BehaviourInit {
public:
    std::unique_ptr<NodeData> _data;

    static void Reflect(TypeInfo<NodeController>& t);

    // The record, known to belong to this controller (null when missing).
    NodeData* Node();
    bool Initialized() const { return initialized_; }

    void Initialize() override;
    bool IsComplete();
    void CheckCompletion();
    Observable<Unit> GetObservable();

protected:
    void Awake() override;

private:
    bool initialized_ = false;
};

}  // namespace tx
