#pragma once
// Names the tutorial's content types (the manager, its step and message-pattern records, the
// node actions that show and finish steps).
namespace tx {

void RegisterTutorialTypes();

}  // namespace tx
