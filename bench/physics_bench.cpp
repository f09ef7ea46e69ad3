// 200 dynamic capsules dropped on a triangle-mesh floor, each physics step followed by 500
// downward rays: once through the engine (components, transforms, contact callbacks, the
// Physics queries) and once through Bullet alone with the same shapes and ray settings.
// Reported per step: engine_ms, bullet_ms and the engine's overhead in percent.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"

namespace {

using engine::Vector3;

constexpr int CAPSULES = 200;
constexpr int RAYS = 500;
constexpr int STEPS = 100;  // two seconds: the fall, the landing and the pile settling
constexpr float STEP = 0.02f;
constexpr float RADIUS = 0.3f;
constexpr float HEIGHT = 1.8f;  // both caps included
constexpr int CELLS = 40;       // floor of 40 x 40 one-metre cells, centred on the origin

struct Scene {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector3> capsules;
    std::vector<Vector3> rays;

    Scene() {
        float half = CELLS / 2.0f;
        for (int z = 0; z <= CELLS; ++z) {
            for (int x = 0; x <= CELLS; ++x) {
                // A gentle wave, so that the floor is not one flat plane.
                float y =
                    0.1f * std::sin(static_cast<float>(x) * 0.7f) * std::cos(static_cast<float>(z) * 0.5f);
                vertices.emplace_back(static_cast<float>(x) - half, y, static_cast<float>(z) - half);
            }
        }
        for (int z = 0; z < CELLS; ++z) {
            for (int x = 0; x < CELLS; ++x) {
                int a = z * (CELLS + 1) + x;
                int b = a + CELLS + 1;
                triangles.insert(triangles.end(), {a, b, b + 1, a, b + 1, a + 1});  // facing up
            }
        }
        for (int i = 0; i < CAPSULES; ++i) {
            capsules.emplace_back(static_cast<float>(i % 10) * 1.2f - 5.4f,
                                  1.5f + static_cast<float>(i % 3) * 0.7f,
                                  static_cast<float>(i / 10) * 1.2f - 11.4f);
        }
        for (int i = 0; i < RAYS; ++i) {
            rays.emplace_back(static_cast<float>(i % 25) * 0.6f - 7.2f, 10.0f,
                              static_cast<float>(i / 25) * 1.3f - 12.4f);
        }
    }
};

const Scene& TheScene() {
    static const Scene scene;
    return scene;
}

class EngineRun {
  public:
    EngineRun() {
        engine::Log::SetEcho(false);
        engine::Time::SetFixedDeltaTime(STEP);
        const Scene& scene = TheScene();
        engine::SceneObject* floor = engine_.activeScene()->CreateObject("Floor");
        floor->AddComponent<engine::MeshCollider>()->SetMesh(scene.vertices, scene.triangles);
        for (const Vector3& p : scene.capsules) {
            engine::SceneObject* pawn = engine_.activeScene()->CreateObject("Capsule");
            pawn->transform()->SetPosition(p);
            auto* capsule = pawn->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(RADIUS);
            capsule->SetHeight(HEIGHT);
            pawn->AddComponent<engine::Rigidbody>();
        }
    }
    int Step() {
        engine_.Step(STEP);
        int hits = 0;
        for (const Vector3& origin : TheScene().rays) {
            hits += engine::Physics::Raycast(origin, Vector3(0, -1, 0), 20.0f) ? 1 : 0;
        }
        return hits;
    }

  private:
    engine::Engine engine_;
};

class BulletRun {
  public:
    BulletRun()
        : dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          capsule_(RADIUS, HEIGHT - 2.0f * RADIUS) {
        const Scene& scene = TheScene();
        for (std::size_t i = 0; i < scene.triangles.size(); i += 3) {
            auto v = [&](std::size_t k) {
                const Vector3& p = scene.vertices[static_cast<std::size_t>(scene.triangles[i + k])];
                return btVector3(p.x, p.y, p.z);
            };
            mesh_.addTriangle(v(0), v(1), v(2));
        }
        floorShape_ = std::make_unique<btBvhTriangleMeshShape>(&mesh_, true);
        floor_.setCollisionShape(floorShape_.get());
        world_.addCollisionObject(&floor_, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        btVector3 inertia;
        capsule_.calculateLocalInertia(1.0f, inertia);
        for (const Vector3& p : scene.capsules) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &capsule_, inertia);
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            bodies_.push_back(std::make_unique<btRigidBody>(info));
            world_.addRigidBody(bodies_.back().get());
        }
    }
    ~BulletRun() {
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
        world_.removeCollisionObject(&floor_);
    }
    int Step() {
        world_.stepSimulation(STEP, 0, STEP);
        int hits = 0;
        for (const Vector3& origin : TheScene().rays) {
            btVector3 from(origin.x, origin.y, origin.z);
            btVector3 to = from - btVector3(0, 20, 0);
            btCollisionWorld::ClosestRayResultCallback ray(from, to);
            ray.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces |
                          btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            world_.rayTest(from, to, ray);
            hits += ray.hasHit() ? 1 : 0;
        }
        return hits;
    }

  private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btTriangleMesh mesh_;
    std::unique_ptr<btBvhTriangleMeshShape> floorShape_;
    btCollisionObject floor_;
    btCapsuleShape capsule_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

template <class Run>
double TimeSteps(long& hits) {
    Run run;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < STEPS; ++i) hits += run.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PhysicsStepWithRays(benchmark::State& state) {
    double engineSeconds = 0.0;
    double bulletSeconds = 0.0;
    long engineHits = 0;
    long bulletHits = 0;
    for (auto _ : state) {
        double e = TimeSteps<EngineRun>(engineHits);
        double b = TimeSteps<BulletRun>(bulletHits);
        engineSeconds += e;
        bulletSeconds += b;
        state.SetIterationTime(e + b);
    }
    double steps = static_cast<double>(state.iterations()) * STEPS;
    state.counters["engine_ms"] = engineSeconds / steps * 1e3;
    state.counters["bullet_ms"] = bulletSeconds / steps * 1e3;
    state.counters["overhead_%"] = (engineSeconds / bulletSeconds - 1.0) * 100.0;
    // Both see the same scene: their rays hit about as often.
    state.counters["engine_hit_%"] = static_cast<double>(engineHits) / (steps * RAYS) * 100.0;
    state.counters["bullet_hit_%"] = static_cast<double>(bulletHits) / (steps * RAYS) * 100.0;
}
BENCHMARK(BM_PhysicsStepWithRays)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
