/*
 * Binds the fields of the hide game's two content records, the phase and the allowed stacking, to
 * the names content uses for them. The quoted names are separate from the C++ members: renaming a
 * member leaves the content key as it is.
 */
#include "minigames/hide/HideGamePhase.h"

#include "minigames/hide/HideGameCharacterController.h"
#include "platform/content/TypeInfo.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tx {

void GamePhase::Reflect(TypeInfo<GamePhase>& t) {
    t.Field("phaseColliders", &GamePhase::phaseColliders)
        .Field("phaseDuration", &GamePhase::phaseDuration)
        .Field("phaseMaxIndex", &GamePhase::phaseMaxIndex)
        .Field("phaseRoot", &GamePhase::phaseRoot)
        .Field("tip", &GamePhase::tip);
}

void StackData::Reflect(TypeInfo<StackData>& t) {
    t.Field("stackTarget", &StackData::stackTarget)
        .Field("thisStarkIndex", &StackData::thisStarkIndex)
        .Field("targetStackIndex", &StackData::targetStackIndex)
        .Field("stackPosTr", &StackData::stackPosTr);
}

}  // namespace tx
