#pragma once

namespace tx {

// Registers the node actions (and the types their fields use) with the content registry.
// Safe to call again.
void RegisterNodeActionTypes();

}  // namespace tx
