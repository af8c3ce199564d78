#pragma once
// Content registration of the tween animation component and the enumerations it uses
// (Ease, LoopType, TweenAnimationType). Safe to call more than once.
namespace tx {

void RegisterTweenAnimationTypes();

}  // namespace tx
