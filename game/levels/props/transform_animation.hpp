#pragma once
// The base of the scripted prop animations (the waypoint mover, the rotating prop): the
// enumerations they share, the automatic start, and the physics body a prop may carry and
// drop. The carried body's templates are loaded by address when the component is created
// and released when it is destroyed; a template that fails to load is reported and left
// out, and the playback waits only until every load has answered.
#include <string>
#include <vector>

#include "engine/assets/asset_handle.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class TransformAnimation : public engine::Component {
  public:
    enum class DurationUnit { Speed = 0, Time = 1 };
    enum class DurationApplication { Segment = 0, WholePath = 1, SegmentSpecial = 2 };
    enum class LoopMode { OneWay = 0, Sequential = 1, LastThenFirst = 2, RandomPoint = 3, LoopOnce = 4 };
    // When the animation starts by itself: never, at creation, before the first frame, or
    // whenever the component is enabled.
    enum class AutostartEvent { None = 0, OnAwake = 1, OnStart = 2, OnEnable = 3 };

    AutostartEvent autoStartOn = AutostartEvent::OnEnable;
    bool canSpawn = false;                              // carry and drop a physics body
    std::vector<std::string> spawnableRigidbodies;      // addresses of the carried body's templates
    engine::Ref<engine::Transform> spawnableContainer;  // where the carried body sits

    virtual void Play() = 0;
    virtual void Stop() = 0;
    void Restart() {
        Stop();
        Play();
    }
    bool IsPlaying() const { return isPlaying_; }

    // A derived Awake sets itself up first, then calls this one.
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Describe(engine::Fields& f) override;

  protected:
    // Every template load has answered (or there was none to make).
    bool SpawnablesLoaded() const { return pendingLoads_ == 0; }
    bool CarriesBody() const { return static_cast<bool>(carriedBody_); }
    // A copy of a random loaded template under the container, at its origin, kinematic and
    // without gravity; false when the loads are pending, a body is carried already or no
    // template loaded.
    bool SpawnCarriedBody();
    // The carried body goes to the parent, at the container's position, falling freely;
    // false when none is carried.
    bool DropCarriedBody(engine::Transform* parent);

    bool isPlaying_ = false;

  private:
    void LoadSpawnables();

    std::vector<engine::AssetHandle> loads_;
    std::vector<engine::SceneObject*> templates_;  // the loaded roots, held by loads_
    int pendingLoads_ = 0;
    engine::Ref<engine::SceneObject> carriedBody_;
};

}  // namespace game
