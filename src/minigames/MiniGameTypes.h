#pragma once
// Registers the mini-games' components with the content registry: the pieces they share and
// every game's own (one folder per game). Safe to call more than once.
namespace tx {

void RegisterMiniGameTypes();

}  // namespace tx
