#include "engine/physics/colliders.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/internal/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

namespace {
physics_internal::WorldImpl& World() {
    return Engine::Current().GetSystem<PhysicsWorld>().impl();
}
}  // namespace

Collider::~Collider() = default;

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    if (!proxy_) {
        isTrigger_ = trigger;
        return;
    }
    // Its contacts change kind, so they end and begin again.
    physics_internal::WorldImpl& world = World();
    world.RemoveCollider(*this);
    isTrigger_ = trigger;
    world.AddCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (proxy_) return proxy_->body ? proxy_->body->rigidbody : nullptr;
    if (!gameObject() || dynamic_cast<const MeshCollider*>(this)) return nullptr;
    return gameObject()->GetComponentInParent<Rigidbody>(true);
}

void Collider::OnEnable() {
    World().AddCollider(*this);
}
void Collider::OnDisable() {
    World().RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (proxy_) World().ColliderShapeChanged(*this);
}

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}
void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}
void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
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

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    std::vector<int> kept;
    kept.reserve(triangles.size());
    auto valid = [&](int index) { return index >= 0 && static_cast<std::size_t>(index) < vertices.size(); };
    std::size_t dropped = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        if (valid(triangles[i]) && valid(triangles[i + 1]) && valid(triangles[i + 2])) {
            kept.insert(kept.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
        } else {
            ++dropped;
        }
    }
    if (dropped > 0 || triangles.size() % 3 != 0) {
        Log::Warning(Log::Format("A mesh collider dropped {0} triangles with missing vertices",
                                 dropped + (triangles.size() % 3 != 0 ? 1 : 0)),
                     this);
    }
    vertices_ = std::move(vertices);
    triangles_ = std::move(kept);
    ShapeChanged();
}

}  // namespace engine
