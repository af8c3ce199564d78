#pragma once

namespace tx {

// Registers the 2D colliders, Rigidbody2D and their enumeration with the content types.
void RegisterPhysicsTypes();

}  // namespace tx
