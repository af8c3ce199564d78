/*
 * Enters the animation records, one enum and three components into the content registry, each
 * under the name given as a string. Those strings are independent of the C++ identifiers, so
 * renaming a type leaves its registered name as it was. Records are listed from the inside out:
 * ClipTrack holds the two key types, and AnimationClip holds ClipTrack.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/animation/SkeletonAnimationPlayer.h"
#include "platform/animation/TimelineAsset.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/content/ContentTypes.h"

namespace tx {

void RegisterAnimationTypes() {
    ContentTypes::RegisterRecord<FloatKey>("FloatKey");
    ContentTypes::RegisterRecord<Vector3Key>("Vector3Key");
    ContentTypes::RegisterRecord<ClipTrack>("ClipTrack");
    ContentTypes::RegisterRecord<AnimationClip>("AnimationClip");
    // The enum's names are spelled out as pairs with their values, so a new enumerator needs a
    // pair of its own here.
    ContentTypes::RegisterEnum<ActivationPostPlayback>("ActivationPostPlayback",
                                                       {{"LeaveAsIs", ActivationPostPlayback::LeaveAsIs},
                                                        {"Active", ActivationPostPlayback::Active},
                                                        {"Inactive", ActivationPostPlayback::Inactive},
                                                        {"Revert", ActivationPostPlayback::Revert}});
    ContentTypes::RegisterRecord<TimelineSpan>("TimelineSpan");
    ContentTypes::RegisterRecord<ActivationTrack>("ActivationTrack");
    ContentTypes::RegisterRecord<AnimationTrackClip>("AnimationTrackClip");
    ContentTypes::RegisterRecord<AnimationTrack>("AnimationTrack");
    ContentTypes::RegisterRecord<FocusClip>("FocusClip");
    ContentTypes::RegisterRecord<FocusTrack>("FocusTrack");
    ContentTypes::RegisterRecord<TimelineMarker>("TimelineMarker");
    ContentTypes::RegisterRecord<TimelineAsset>("TimelineAsset");
    ContentTypes::RegisterRecord<SkeletonAnimation>("SkeletonAnimation");
    // Components attach to objects instead of being held as plain values, hence the separate
    // registration call.
    ContentTypes::RegisterComponent<ClipAnimation>("ClipAnimation");
    ContentTypes::RegisterComponent<TimelinePlayer>("TimelinePlayer");
    ContentTypes::RegisterComponent<SkeletonAnimationPlayer>("SkeletonAnimationPlayer");
}

}  // namespace tx
