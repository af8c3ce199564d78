/*
 * Makes the dodge game known to the content system: the enemy kinds become records and the two
 * scene scripts become components, each under a string name and with a function that describes its
 * fields. The game's content check is registered last, in the same call.
 */
#include "minigames/dodge/DodgeGameTypes.h"

#include "minigames/dodge/DodgeContentCheck.h"
#include "minigames/dodge/DodgeGameController.h"
#include "platform/content/ContentTypes.h"
#include "scenes/TemplateAsset.h"

namespace tx {

void RegisterDodgeGameTypes() {
    ContentTypes::RegisterRecord<EnemyType1>("EnemyType1", &EnemyType1::Reflect);
    ContentTypes::RegisterRecord<EnemyType2>("EnemyType2", &EnemyType2::Reflect);
    ContentTypes::RegisterRecord<EnemyType3>("EnemyType3", &EnemyType3::Reflect);
    ContentTypes::RegisterRecord<CustomEnemyType>("CustomEnemyType", &CustomEnemyType::Reflect);
    ContentTypes::RegisterComponent<DodgeGameController, TemplateAsset>("DodgeGameController",
                                                                        &DodgeGameController::Reflect);
    // DodgeThreat declares no fields here; the plus sign turns the empty lambda into a plain
    // function pointer.
    ContentTypes::RegisterComponent<DodgeThreat>(
        "DodgeThreat", +[](TypeInfo<DodgeThreat>&) {});
    DodgeContentCheck::Register();
}

}  // namespace tx
