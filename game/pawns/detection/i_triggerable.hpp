#pragma once
// What a trigger volume does when a pawn's trigger detector enters or leaves it.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/pawns/model/pawn_type_flags.hpp"

namespace game {

class Pawn;

class ITriggerable {
  public:
    virtual ~ITriggerable() = default;
    // The kinds of pawn it reacts to, and objects it reacts to whatever their kind.
    virtual PawnTypeFlags CompatiblePawns() const = 0;
    virtual const std::vector<engine::Ref<engine::SceneObject>>& CompatibleObjects() const = 0;
    virtual void Enter(Pawn* pawn) = 0;
    virtual void Exit(Pawn* pawn) = 0;
};

}  // namespace game
