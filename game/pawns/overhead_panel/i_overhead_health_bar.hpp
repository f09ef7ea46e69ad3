#pragma once
// The health bar that the panel above an enemy carries: the interface implements it
// (HealthBarWorldSpace) above the pawns.
namespace game {

class Pawn;

class IOverheadHealthBar {
  public:
    virtual ~IOverheadHealthBar() = default;

    // Binds the bar to the pawn's health; animated, it stays hidden until the first damage.
    virtual void Setup(Pawn* pawn, bool animate) = 0;
};

}  // namespace game
