#pragma once
// A bin in the game scene under which spent objects are parked (switched off unless
// asked otherwise, at once or after a delay) until a checkpoint clears them together.
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/services/scene_service.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class Trash : public SceneService<Trash> {
  public:
    static void Add(engine::SceneObject* gameObject, bool disable = true, float delay = 0.0f);
    static void Add(engine::Transform* transform, bool disable = true, float delay = 0.0f);
    // Destroys every parked object at the end of the frame.
    static void Clear();

  private:
    static void Add(engine::SceneObject* gameObject, engine::Transform* transform, bool disable, float delay);
    void Park(engine::SceneObject* gameObject, engine::Transform* transform, bool disable);
    engine::Sequence ParkSequence(engine::Ref<engine::SceneObject> gameObject, bool disable, float delay);
};

}  // namespace game
