#pragma once
// Identifiers of the animator parameters shared by every animated pawn model, prop and
// interface widget.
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
inline constexpr int VISIBLE = engine::StringToHash("Visible");
inline constexpr int APPEAR = engine::StringToHash("Appear");
inline constexpr int DISAPPEAR = engine::StringToHash("Disappear");
inline constexpr int SHOW = engine::StringToHash("Show");
inline constexpr int HIDE = engine::StringToHash("Hide");
inline constexpr int POP = engine::StringToHash("Pop");

}  // namespace game::AnimHash
