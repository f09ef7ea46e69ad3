#include "game/pawns/model/pawn_component.hpp"

#include "game/pawns/model/pawn.hpp"

namespace game {

void PawnComponent::Setup(Pawn* owner) {
    pawn = owner;
    locker.Setup(this);
}

}  // namespace game
