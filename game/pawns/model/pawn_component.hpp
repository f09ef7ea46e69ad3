#pragma once
// One part of a pawn (health, body, physics, detector, ...). The pawn finds its parts once
// at creation, hands each of them the pawn through Setup, and from then on passes on the
// frame, after-frame and physics-step calls itself: a part never hears them from the
// engine, so disabling the pawn silences all of its parts at once.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/core/utilities/feature_locker.hpp"

namespace game {

class Pawn;

class PawnComponent : public engine::Component {
  public:
    engine::Ref<Pawn> pawn;  // set by Setup
    FeatureLocker locker;    // its countdown runs on this part once it is set up

    // Every override runs this first: it stores the pawn and hosts the lock.
    virtual void Setup(Pawn* owner);
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
};

}  // namespace game
