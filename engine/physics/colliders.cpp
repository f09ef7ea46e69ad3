/*
 * Holds the collider shapes and keeps the physics world informed of them. Enabling adds a collider
 * to the world and disabling removes it; a set proxy_ marks one that is in. Setters store their
 * value first and then call ShapeChanged, which passes the collider on to the world. Describe
 * hands the same values to Fields by name, and the capsule and mesh versions repair bad ones.
 */
#include "engine/physics/colliders.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/internal/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

namespace {
physics_internal::WorldImpl& ColliderWorld() {
    return Engine::Current().GetSystem<PhysicsWorld>().impl();
}

// Registration is a side effect of initializing this constant, which nothing reads. The chain
// stops at the first Register that returns false.
[[maybe_unused]] const bool COLLIDERS_REGISTERED =
    ComponentTypes::Register<BoxCollider>("BoxCollider") &&
    ComponentTypes::Register<SphereCollider>("SphereCollider") &&
    ComponentTypes::Register<CapsuleCollider>("CapsuleCollider") &&
    ComponentTypes::Register<MeshCollider>("MeshCollider");
}  // namespace

Collider::~Collider() = default;

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    if (!proxy_) {
        isTrigger_ = trigger;
        return;
    }
    // Its contacts change kind, so they end and begin again.
    physics_internal::WorldImpl& world = ColliderWorld();
    // The flag changes between the two calls, so the world removes the collider as its old kind
    // and adds it as the new one.
    world.RemoveCollider(*this);
    isTrigger_ = trigger;
    world.AddCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // With a proxy the physics' own record answers, null meaning static. Without one the object
    // and its parents are searched, except for a mesh, which never joins a body.
    if (proxy_) return proxy_->body ? proxy_->body->rigidbody : nullptr;
    if (!gameObject() || dynamic_cast<const MeshCollider*>(this)) return nullptr;
    return gameObject()->GetComponentInParent<Rigidbody>(true);
}

void Collider::OnEnable() {
    ColliderWorld().AddCollider(*this);
}
void Collider::OnDisable() {
    ColliderWorld().RemoveCollider(*this);
}

void Collider::Describe(Fields& f) {
    Component::Describe(f);
    f("isTrigger", isTrigger_);
}

void Collider::ShapeChanged() {
    // Outside the physics there is nothing to update; the stored values are there when OnEnable
    // adds the collider.
    if (proxy_) ColliderWorld().ColliderShapeChanged(*this);
}

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}
void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f("center", center_);
    f("size", size_);
}

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}
void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f("center", center_);
    f("radius", radius_);
}

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}
void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(Direction direction) {
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f("center", center_);
    f("radius", radius_);
    f("height", height_);
    f("direction", direction_);
    // The enum can hold a number that names no axis: a 3 is reported and replaced by Y.
    if (static_cast<int>(direction_) < 0 || static_cast<int>(direction_) > 2) {
        f.Problem("direction", "must be 0 (x), 1 (y) or 2 (z)");
        direction_ = Direction::Y;
    }
}

std::size_t MeshCollider::DropBrokenTriangles() {
    auto valid = [&](int index) { return index >= 0 && static_cast<std::size_t>(index) < vertices_.size(); };
    std::vector<int> kept;
    kept.reserve(triangles_.size());
    // Leftover indices at the end count as one broken triangle: 8 indices make two triangles and
    // one dropped.
    std::size_t dropped = triangles_.size() % 3 != 0 ? 1 : 0;
    // Written as i + 2 < size because size - 2 would wrap around on an empty list.
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        if (valid(triangles_[i]) && valid(triangles_[i + 1]) && valid(triangles_[i + 2])) {
            kept.insert(kept.end(), {triangles_[i], triangles_[i + 1], triangles_[i + 2]});
        } else {
            ++dropped;
        }
    }
    triangles_ = std::move(kept);
    return dropped;
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    // Runs before ShapeChanged, so the physics is only told of a mesh whose indices all name
    // vertices.
    if (std::size_t dropped = DropBrokenTriangles()) {
        Log::Warning(Log::Format("A mesh collider dropped {0} triangles with missing vertices", dropped),
                     this);
    }
    ShapeChanged();
}

void MeshCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f("vertices", vertices_);
    f("triangles", triangles_);
    // Checked once both lists are in, since an index is only valid against the vertices.
    if (std::size_t dropped = DropBrokenTriangles()) {
        f.Problem("triangles", Log::Format("{0} triangles with missing vertices were dropped", dropped));
    }
}

}  // namespace engine
