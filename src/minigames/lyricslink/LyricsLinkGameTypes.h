#pragma once
namespace tx {

// Registers the lyrics link game's components with the content registry and its content check
// with the validator. Safe to call more than once.
void RegisterLyricsLinkGameTypes();

}  // namespace tx
