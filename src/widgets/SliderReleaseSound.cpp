/*
 * Plays the click when the object under the pointer at release lies in this component's own
 * hierarchy.
 */
#include "widgets/SliderReleaseSound.h"

#include "platform/input/PointerEventData.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "widgets/ClickSound.h"

namespace tx {

void SliderReleaseSound::OnPointerUp(PointerEventData& data) {
    const GameObject* over = data.pointerCurrentRaycast.Object();
    const GameObject* own = GetGameObject();
    // A release over nothing has no raycast object.
    if (!over || !own) return;
    if (over->GetTransform()->IsChildOf(own->GetTransform())) ClickSound::Play();
}

}  // namespace tx
