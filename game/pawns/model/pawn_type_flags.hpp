#pragma once
// Which kinds of pawn a trigger or a detector accepts, as bits.
namespace game {

enum class PawnTypeFlags { None = 0, Player = 1, Enemy = 2, Turret = 4, Custom = 8 };

constexpr PawnTypeFlags operator|(PawnTypeFlags a, PawnTypeFlags b) {
    return static_cast<PawnTypeFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasAny(PawnTypeFlags set, PawnTypeFlags flags) {
    return (static_cast<int>(set) & static_cast<int>(flags)) != 0;
}

// Every flag of flags is in set; true for no flags at all.
constexpr bool HasAll(PawnTypeFlags set, PawnTypeFlags flags) {
    return (static_cast<int>(set) & static_cast<int>(flags)) == static_cast<int>(flags);
}

}  // namespace game
