#pragma once
// Small scenes built in code for the physics tests.
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/engine_fixture.hpp"

namespace physics_test {

// Names parameterised cases after their `name` field.
struct CaseName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& param) const {
        return param.param.name;
    }
};

class PhysicsTest : public testing_support::EngineTest {
  protected:
    // A box collider at a position; static unless given a body.
    engine::BoxCollider* Box(const std::string& name, const engine::Vector3& position,
                             const engine::Vector3& size = engine::Vector3(1.0f),
                             engine::Transform* parent = nullptr) {
        engine::SceneObject* object = Create(name, parent);
        object->transform()->SetPosition(position);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }
    engine::SphereCollider* Sphere(const std::string& name, const engine::Vector3& position,
                                   float radius = 0.5f) {
        engine::SceneObject* object = Create(name);
        object->transform()->SetPosition(position);
        auto* sphere = object->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(radius);
        return sphere;
    }
    engine::Rigidbody* Body(engine::Collider* collider) {
        return collider->gameObject()->AddComponent<engine::Rigidbody>();
    }
    // A wide static floor whose top is at y = 0.
    engine::BoxCollider* Floor() {
        return Box("Floor", engine::Vector3(0, -0.5f, 0), engine::Vector3(40, 1, 40));
    }
    // Runs the given seconds of frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }
};

}  // namespace physics_test
