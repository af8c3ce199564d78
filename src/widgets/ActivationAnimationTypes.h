#pragma once
// Content registration of the show/hide controllers (and of the tween animation component
// they drive). Safe to call more than once.
namespace tx {

void RegisterActivationAnimationTypes();

}  // namespace tx
