#pragma once
// Identifiers of the animator parameters shared by every animated pawn model.
#include "engine/anim/string_hash.hpp"

namespace game::AnimHash {

inline constexpr int GROUNDED = engine::StringToHash("Grounded");
inline constexpr int IDLE_ID = engine::StringToHash("IdleId");
inline constexpr int CYCLE_OFFSET = engine::StringToHash("CycleOffset");
inline constexpr int TAKE_DAMAGE = engine::StringToHash("TakeDamage");
inline constexpr int TAKE_DAMAGE_ID = engine::StringToHash("TakeDamageId");
inline constexpr int TAKE_DAMAGE_TYPE_ID = engine::StringToHash("TakeDamageTypeId");
inline constexpr int ATTACK_ID = engine::StringToHash("AttackId");
inline constexpr int WEAPON_ATTACK = engine::StringToHash("WeaponAttack");
inline constexpr int SHOOT = engine::StringToHash("Shoot");
inline constexpr int SHOOT_SPEED = engine::StringToHash("ShootSpeed");
inline constexpr int RELOADING = engine::StringToHash("Reloading");
inline constexpr int BLINKING = engine::StringToHash("Blinking");
inline constexpr int OPEN = engine::StringToHash("Open");
inline constexpr int CLOSE = engine::StringToHash("Close");
inline constexpr int CLOSE_THANK_YOU = engine::StringToHash("CloseThankYou");

}  // namespace game::AnimHash
