#pragma once
// When an authored action (an explosion, a gib burst, a scene action) runs on its own.
namespace game {

enum class ExecuteOnType {
    Awake = 0,      // at creation
    Start = 1,      // before the first frame
    Manual = 2,     // only when called
    OnEnable = 3,   // each time the object is enabled
    OnDisable = 4,  // each time the object is disabled
    OnDestroy = 5,  // when the object is destroyed
};

}  // namespace game
