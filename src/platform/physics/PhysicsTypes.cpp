/*
 * Registers the physics enumeration and components with ContentTypes under string names.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/content/ContentTypes.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace tx {

void RegisterPhysicsTypes() {
    ContentTypes::RegisterEnum<RigidbodyType2D>("RigidbodyType2D", {{"Dynamic", RigidbodyType2D::Dynamic},
                                                                    {"Kinematic", RigidbodyType2D::Kinematic},
                                                                    {"Static", RigidbodyType2D::Static}});
    // Collider2D has pure virtual methods, so no plain instance of it can exist. It is registered
    // as a type of its own, and the three shapes below name it as their second template argument.
    ContentTypes::RegisterComponent<Collider2D>("Collider2D");
    ContentTypes::RegisterComponent<BoxCollider2D, Collider2D>("BoxCollider2D");
    ContentTypes::RegisterComponent<CircleCollider2D, Collider2D>("CircleCollider2D");
    ContentTypes::RegisterComponent<PolygonCollider2D, Collider2D>("PolygonCollider2D");
    ContentTypes::RegisterComponent<Rigidbody2D>("Rigidbody2D");
}

}  // namespace tx
