#pragma once
// Plays a sound as an effect sound (looping with `loop`) when its node completes, through the
// sound manager, and finishes at once.
//
// Content: "id" ({"id": 10013}), "loop", "StartDelay".
#include "nodes/NodeCompleteAction.h"
#include "base/AudioClipID.h"

namespace tx {

class PlayEffectSoundAction : public NodeCompleteAction {
public:
    AudioClipID id;
    bool loop = false;

    static void Reflect(TypeInfo<PlayEffectSoundAction>& t);

protected:
    void OnComplete() override;
};

}  // namespace tx
