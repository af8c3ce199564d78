/*
 * Starts the clip and finishes straight away, so even a looping sound does not hold the node.
 */
#include "nodes/actions/PlayEffectSoundAction.h"

namespace tx {

void PlayEffectSoundAction::Reflect(TypeInfo<PlayEffectSoundAction>& t) {
    t.Field("id", &PlayEffectSoundAction::id);
    t.Field("loop", &PlayEffectSoundAction::loop);
}

void PlayEffectSoundAction::OnComplete() {
    id.PlayAsEffectSound(loop);
    FinishActing = true;
}

}  // namespace tx
