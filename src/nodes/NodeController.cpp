/*
 * Connects a component's lifecycle to its node record. Awake initialises the record and, if asked,
 * adds the click effect; the methods reach the record's behaviour through Node(), which sets its
 * owner before handing it out. Without a record, IsComplete is false and GetObservable completes
 * at once.
 */
#include "nodes/NodeController.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "widgets/ButtonClickEffectScript.h"

namespace tx {

void NodeController::Reflect(TypeInfo<NodeController>& t) { t.Field("_data", &NodeController::_data); }

NodeData* NodeController::Node() {
    if (_data) _data->SetOwner(this);
    return _data.get();
}

void NodeController::Initialize() {
    if (initialized_) return;
    GameObject* object = GetGameObject();
    if (!_data) {
        // initialized_ stays false here, so a later call can still bind a record assigned in the
        // meantime.
        Log::Error("NC missing node data: " + (object ? object->Name() : std::string()));
        return;
    }
    // Set before the record starts, because a node that fires there may lead back into this
    // method.
    initialized_ = true;
    Node()->Initialize(this);
}

void NodeController::Awake() {
    Initialize();
    if (!_data || !_data->AddButtonClickEffect) return;
    GameObject* object = GetGameObject();
    if (!object || object->GetComponent<ButtonClickEffectScript>()) return;
    // Read before the effect is added, so originScale is the object's scale without it.
    const Vector3 scale = object->GetTransform()->LocalScale();
    auto* effect = object->AddComponent<ButtonClickEffectScript>();
    effect->originScale = scale;
    effect->clickScaleModulus = _data->ClickScaleModulus;
}

bool NodeController::IsComplete() {
    NodeData* node = Node();
    return node && node->IsComplete();
}

void NodeController::CheckCompletion() {
    if (NodeData* node = Node())
        node->CheckCompletion();
    else
        Log::Error("NC missing node data: " + (GetGameObject() ? GetGameObject()->Name() : std::string()));
}

Observable<Unit> NodeController::GetObservable() {
    NodeData* node = Node();
    return node ? node->GetObservable() : Observable<Unit>::Return(Unit{});
}

}  // namespace tx
