#pragma once
// Colliders give an object a shape in the physics. A collider belongs to the nearest
// rigid body on its object or a parent (the body's compound shape); without one it is
// static geometry that follows its transform. A trigger collider reports overlaps with
// solid colliders (OnTriggerEnter/Stay/Exit) and blocks nothing; queries never hit triggers.
// Sizes are in the object's local space and scale with it.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Rigidbody;
namespace physics_internal {
struct ColliderProxy;
class WorldImpl;
}  // namespace physics_internal

class Collider : public Component {
  public:
    Collider() = default;
    // A copy would share the physics proxy; clones are made fresh.
    Collider(const Collider&) = delete;
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // The body this collider is part of; null for static geometry and while it is out of the
    // physics (disabled, inactive).
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void Describe(Fields& fields) override;

  protected:
    // The shape's size or offset changed.
    void ShapeChanged();

  private:
    friend class physics_internal::WorldImpl;

    // The shape's offset in the object's local space, which the physics reads each time the
    // collider moves; none for a mesh.
    virtual Vector3 shapeCenter() const { return Vector3(0.0f); }

    bool isTrigger_ = false;
    physics_internal::ColliderProxy* proxy_ = nullptr;
};

class BoxCollider final : public Collider {
  public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);
    void Describe(Fields& fields) override;

  private:
    Vector3 shapeCenter() const override { return center_; }

    Vector3 center_{0.0f};
    Vector3 size_{1.0f};
};

class SphereCollider final : public Collider {
  public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    void Describe(Fields& fields) override;

  private:
    Vector3 shapeCenter() const override { return center_; }

    Vector3 center_{0.0f};
    float radius_ = 0.5f;
};

// A capsule along one local axis: height is the whole length, both caps included.
class CapsuleCollider final : public Collider {
  public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);
    void Describe(Fields& fields) override;

  private:
    Vector3 shapeCenter() const override { return center_; }

    Vector3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Direction direction_ = Direction::Y;
};

// A triangle mesh for static level geometry: it never joins a rigid body. A triangle is
// solid from the side its normal (v1 - v0) x (v2 - v0) points to; rays pass its back.
class MeshCollider final : public Collider {
  public:
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    // Three vertex indices per triangle; triangles with an index out of range are dropped.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    void Describe(Fields& fields) override;

  private:
    // Keeps the whole triangles whose indices name vertices; returns how many were dropped.
    std::size_t DropBrokenTriangles();

    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace engine
