// Dynamic capsules (200, then 1,000) dropped on a triangle-mesh floor, each physics step
// followed by 500 downward rays: once through the engine (components, transforms, contact
// callbacks, the Physics queries) and once through Bullet alone running the same
// simulation: the engine's gravity, its default angular drag and angular speed limit,
// static bounds refreshed only when they move, static geometry asleep, the same shapes and
// ray settings. Both runs must end in the same state (mean height, resting bodies, rays
// that hit a capsule) before a ratio is reported, so that the baseline can't drift from
// what the engine does. Reported per step: engine_ms, bullet_ms and engine / bullet.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <chrono>
#include <cmath>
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

constexpr int RAYS = 500;
constexpr int STEPS = 100;  // two seconds: the fall, the landing and the pile settling
constexpr float STEP = 0.02f;
constexpr float RADIUS = 0.3f;
constexpr float HEIGHT = 1.8f;  // both caps included
constexpr int CELLS = 40;       // floor of 40 x 40 one-metre cells, centred on the origin
constexpr float RAY_LENGTH = 20.0f;
constexpr float RESTING_SPEED = 0.1f;  // metres per second

// The two runs step the same bodies in a different order, so a pile settles a little
// differently; beyond these they are not running the same simulation.
constexpr float HEIGHT_TOLERANCE = 0.05f;  // metres, mean over the capsules
constexpr double COUNT_TOLERANCE = 0.05;   // share of the capsules or rays
constexpr int MIN_COUNT_TOLERANCE = 3;

struct Scene {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector3> capsules;
    std::vector<Vector3> rays;

    explicit Scene(int capsuleCount) {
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
        // Rows of 20 on a 1.5 m grid, 25 rows to a layer, layers 2.5 m apart.
        for (int i = 0; i < capsuleCount; ++i) {
            capsules.emplace_back(
                static_cast<float>(i % 20) * 1.5f - 14.25f,
                1.5f + static_cast<float>(i / 500) * 2.5f + static_cast<float>(i % 3) * 0.7f,
                static_cast<float>((i / 20) % 25) * 1.5f - 18.0f);
        }
        for (int i = 0; i < RAYS; ++i) {
            rays.emplace_back(static_cast<float>(i % 25) * 1.2f - 14.4f, 10.0f,
                              static_cast<float>(i / 25) * 1.9f - 18.0f);
        }
    }
};

// Where a run ended.
struct EndState {
    double meanHeight = 0.0;
    int resting = 0;
    int raysOnCapsules = 0;
};

class EngineRun {
  public:
    explicit EngineRun(const Scene& scene) : scene_(scene) {
        engine::Log::SetEcho(false);
        engine::Time::SetFixedDeltaTime(STEP);
        engine::SceneObject* floor = engine_.activeScene()->CreateObject("Floor");
        floor->AddComponent<engine::MeshCollider>()->SetMesh(scene.vertices, scene.triangles);
        for (const Vector3& p : scene.capsules) {
            engine::SceneObject* pawn = engine_.activeScene()->CreateObject("Capsule");
            pawn->transform()->SetPosition(p);
            auto* capsule = pawn->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(RADIUS);
            capsule->SetHeight(HEIGHT);
            bodies_.push_back(pawn->AddComponent<engine::Rigidbody>());
        }
    }
    int Step() {
        engine_.Step(STEP);
        int onCapsules = 0;
        for (const Vector3& origin : scene_.rays) {
            auto hit = engine::Physics::Raycast(origin, Vector3(0, -1, 0), RAY_LENGTH);
            onCapsules += hit && hit->rigidbody ? 1 : 0;
        }
        return onCapsules;
    }
    EndState End(int raysOnCapsules) const {
        EndState end;
        end.raysOnCapsules = raysOnCapsules;
        for (const engine::Rigidbody* body : bodies_) {
            end.meanHeight += body->position().y;
            end.resting += engine::math::Magnitude(body->velocity()) < RESTING_SPEED ? 1 : 0;
        }
        end.meanHeight /= static_cast<double>(bodies_.size());
        return end;
    }

  private:
    const Scene& scene_;
    engine::Engine engine_;
    std::vector<engine::Rigidbody*> bodies_;
};

// Bullet alone, set up and stepped as the engine's physics does it.
class BulletRun {
  public:
    explicit BulletRun(const Scene& scene)
        : scene_(scene),
          dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          capsule_(RADIUS, HEIGHT - 2.0f * RADIUS) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.setForceUpdateAllAabbs(false);
        for (std::size_t i = 0; i < scene.triangles.size(); i += 3) {
            auto v = [&](std::size_t k) {
                const Vector3& p = scene.vertices[static_cast<std::size_t>(scene.triangles[i + k])];
                return btVector3(p.x, p.y, p.z);
            };
            mesh_.addTriangle(v(0), v(1), v(2));
        }
        floorShape_ = std::make_unique<btBvhTriangleMeshShape>(&mesh_, true);
        floor_.setCollisionShape(floorShape_.get());
        floor_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world_.addCollisionObject(&floor_, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        floor_.forceActivationState(ISLAND_SLEEPING);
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
        // The engine's defaults: angular velocity / (1 + 0.05 x step) and at most 7 rad/s,
        // before the step and again after the solver.
        for (auto& body : bodies_) {
            if (!body->isActive()) continue;
            body->setAngularVelocity(Limited(body->getAngularVelocity() / (1.0f + ANGULAR_DRAG * STEP)));
        }
        world_.stepSimulation(STEP, 0, STEP);
        for (auto& body : bodies_) body->setAngularVelocity(Limited(body->getAngularVelocity()));
        int onCapsules = 0;
        for (const Vector3& origin : scene_.rays) {
            btVector3 from(origin.x, origin.y, origin.z);
            btVector3 to = from - btVector3(0, RAY_LENGTH, 0);
            btCollisionWorld::ClosestRayResultCallback ray(from, to);
            ray.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces |
                          btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            world_.rayTest(from, to, ray);
            onCapsules += ray.hasHit() && ray.m_collisionObject != &floor_ ? 1 : 0;
        }
        return onCapsules;
    }
    EndState End(int raysOnCapsules) const {
        EndState end;
        end.raysOnCapsules = raysOnCapsules;
        for (const auto& body : bodies_) {
            end.meanHeight += body->getWorldTransform().getOrigin().y();
            end.resting += body->getLinearVelocity().length() < RESTING_SPEED ? 1 : 0;
        }
        end.meanHeight /= static_cast<double>(bodies_.size());
        return end;
    }

  private:
    static constexpr float ANGULAR_DRAG = 0.05f;
    static constexpr float MAX_ANGULAR_SPEED = 7.0f;

    static btVector3 Limited(const btVector3& w) {
        btScalar speed = w.length();
        return speed > MAX_ANGULAR_SPEED ? w * (MAX_ANGULAR_SPEED / speed) : w;
    }

    const Scene& scene_;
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
double TimeSteps(const Scene& scene, EndState& end) {
    Run run(scene);
    int onCapsules = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < STEPS; ++i) onCapsules = run.Step();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    end = run.End(onCapsules);
    return seconds;
}

bool Close(int a, int b, int of) {
    int tolerance = std::max(MIN_COUNT_TOLERANCE, static_cast<int>(COUNT_TOLERANCE * of));
    return std::abs(a - b) <= tolerance;
}

void BM_PhysicsStepWithRays(benchmark::State& state) {
    const int capsules = static_cast<int>(state.range(0));
    const Scene scene(capsules);
    double engineSeconds = 0.0;
    double bulletSeconds = 0.0;
    EndState engineEnd;
    EndState bulletEnd;
    for (auto _ : state) {
        double e = TimeSteps<EngineRun>(scene, engineEnd);
        double b = TimeSteps<BulletRun>(scene, bulletEnd);
        engineSeconds += e;
        bulletSeconds += b;
        state.SetIterationTime(e + b);
    }
    state.counters["engine_height"] = engineEnd.meanHeight;
    state.counters["bullet_height"] = bulletEnd.meanHeight;
    state.counters["engine_resting"] = engineEnd.resting;
    state.counters["bullet_resting"] = bulletEnd.resting;
    state.counters["engine_ray_hits"] = engineEnd.raysOnCapsules;
    state.counters["bullet_ray_hits"] = bulletEnd.raysOnCapsules;
    if (std::abs(engineEnd.meanHeight - bulletEnd.meanHeight) > HEIGHT_TOLERANCE ||
        !Close(engineEnd.resting, bulletEnd.resting, capsules) ||
        !Close(engineEnd.raysOnCapsules, bulletEnd.raysOnCapsules, RAYS)) {
        state.SkipWithError("the engine and the Bullet baseline ended in different states");
        return;
    }
    double steps = static_cast<double>(state.iterations()) * STEPS;
    state.counters["engine_ms"] = engineSeconds / steps * 1e3;
    state.counters["bullet_ms"] = bulletSeconds / steps * 1e3;
    state.counters["ratio"] = engineSeconds / bulletSeconds;
}
BENCHMARK(BM_PhysicsStepWithRays)->Arg(200)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
