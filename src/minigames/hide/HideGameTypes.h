#pragma once
namespace tx {

// Registers the hide game's components and records with the content registry, and its content check.
void RegisterHideGameTypes();

}  // namespace tx
