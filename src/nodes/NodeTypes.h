#pragma once

namespace tx {

// Registers the event components with the content registry. Safe to call again.
void RegisterNodeTypes();

}  // namespace tx
