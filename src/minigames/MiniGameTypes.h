#pragma once
// Registers the pieces the mini-games share with the content registry; each game's folder
// registers its own (the application calls every one). Safe to call more than once.
namespace tx {

void RegisterMiniGameTypes();

}  // namespace tx
