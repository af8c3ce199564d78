#pragma once
// The records of the hide game's content: a phase (its hiding places, how long the players
// have, how many poses the characters may cycle through) and an allowed stacking of one
// character onto another.
#include <cstdint>
#include <vector>

#include "localisation/MLSID.h"
#include "platform/scene/Object.h"

namespace tx {

class Collider2D;
class GameObject;
class HideGameCharacterController;
class Transform;
template <class T>
class TypeInfo;

struct GamePhase {
    // The hiding places: polygon or box colliders, each with a sprite renderer on its object or
    // on the object above it.
    std::vector<Ref<Collider2D>> phaseColliders;
    std::int32_t phaseDuration = 10;  // seconds to hide
    std::int32_t phaseMaxIndex = 1;   // poses a character cycles through in this phase
    Ref<GameObject> phaseRoot;        // shown during the phase only (its scenery); optional
    MLSID tip;                        // the tip panel's text during the phase

    static void Reflect(TypeInfo<GamePhase>& t);
};

struct StackData {
    Ref<HideGameCharacterController> stackTarget;  // the character to stand on
    std::int32_t thisStarkIndex = 0;               // the pose this character must have
    std::int32_t targetStackIndex = 0;             // the pose the target must have
    Ref<Transform> stackPosTr;                     // where this character is placed when stacked

    static void Reflect(TypeInfo<StackData>& t);
};

}  // namespace tx
