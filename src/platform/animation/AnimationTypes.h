#pragma once
// Registers the animation components and records with the content registry
// (ClipAnimation, TimelinePlayer, SkeletonAnimationPlayer and their records).
// Safe to call more than once.
namespace tx {

void RegisterAnimationTypes();

}  // namespace tx
