#pragma once
// A 2D body for the colliders on its object and below it. Bodies are moved by position:
// MovePosition / MoveRotation take effect at the next physics step, which sets the object's
// world position (its z kept) and z rotation. The body type decides contacts: trigger
// contacts need at least one side attached to a body that is not Static. There is no
// simulated motion (no gravity, forces or collision response): Dynamic and Kinematic bodies
// behave alike.
#include <optional>

#include "platform/core/Vector2.h"
#include "platform/scene/Component.h"

namespace tx {

class PhysicsWorld2D;
template <class T>
class TypeInfo;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type) { bodyType_ = type; }
    bool IsStatic() const { return bodyType_ == RigidbodyType2D::Static; }

    // The object's world position (x, y) and z rotation in degrees.
    Vector2 Position() const;
    float Rotation() const;
    // Moves the body at the next physics step (the last call of a frame wins).
    void MovePosition(Vector2 position) { pendingPosition_ = position; }
    void MoveRotation(float degrees) { pendingRotation_ = degrees; }

    static void Reflect(TypeInfo<Rigidbody2D>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld2D;
    void ApplyMove();
    void Detach();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    std::optional<Vector2> pendingPosition_;
    std::optional<float> pendingRotation_;
    PhysicsWorld2D* world_ = nullptr;
};

}  // namespace tx
