#pragma once
// Identifiers of the animator parameters shared by every animated model: callers set a
// parameter by its identifier from this table, never by its text. Three constants are named
// otherwise than their parameters: TAKE_DAMAGE_ID, TAKE_DAMAGE_TYPE_ID and DOG_DRONE_CATCH.
#include "engine/anim/string_hash.hpp"

namespace game::AnimHash {

// Humanoid locomotion and poses.
inline constexpr int GROUNDED = engine::StringToHash("Grounded");
inline constexpr int SPEED_X = engine::StringToHash("SpeedX");
inline constexpr int SPEED_Z = engine::StringToHash("SpeedZ");
inline constexpr int SPEED_Y = engine::StringToHash("SpeedY");
inline constexpr int LAND = engine::StringToHash("Land");
inline constexpr int IDLE_ID = engine::StringToHash("IdleId");
inline constexpr int CYCLE_OFFSET = engine::StringToHash("CycleOffset");
inline constexpr int MAIN_MENU_POSE = engine::StringToHash("MainMenuPose");
inline constexpr int TURN_AROUND = engine::StringToHash("TurnAround");

// Melee, weapons and gear.
inline constexpr int PUNCH = engine::StringToHash("Punch");
inline constexpr int KICK = engine::StringToHash("Kick");
inline constexpr int WEAPON_ATTACK = engine::StringToHash("WeaponAttack");
inline constexpr int ATTACK_ID = engine::StringToHash("AttackId");
inline constexpr int MOVING = engine::StringToHash("Moving");
inline constexpr int SHOOT = engine::StringToHash("Shoot");
inline constexpr int SHOOT_SPEED = engine::StringToHash("ShootSpeed");
inline constexpr int WEAPON_ID = engine::StringToHash("WeaponId");
inline constexpr int HOLSTER_WEAPON = engine::StringToHash("HolsterWeapon");
inline constexpr int DRAW_WEAPON = engine::StringToHash("DrawWeapon");
inline constexpr int DRAW_INSPECT_WEAPON = engine::StringToHash("DrawInspectWeapon");
inline constexpr int INSPECT_SPEED = engine::StringToHash("InspectSpeed");
inline constexpr int RELOADING =
    engine::StringToHash("Reloading");  // a trigger on weapons, a bool on turrets
inline constexpr int LEFT_ARM_AMBIENT = engine::StringToHash("LeftArmAmbient");
inline constexpr int LEFT_ARM_AMBIENT_ID = engine::StringToHash("LeftArmAmbientId");

// Traversal.
inline constexpr int GRAB_ZIPLINE = engine::StringToHash("GrabZipline");
inline constexpr int ZIPLINING = engine::StringToHash("Ziplining");
inline constexpr int CLIMB = engine::StringToHash("Climb");
inline constexpr int CLIMB_ID = engine::StringToHash("ClimbId");
inline constexpr int GRAB_LEDGE = engine::StringToHash("GrabLedge");
inline constexpr int GRABBED_LEDGE = engine::StringToHash("GrabbedLedge");
inline constexpr int CLIMB_LEDGE = engine::StringToHash("ClimbLedge");
inline constexpr int DODGE = engine::StringToHash("Dodge");
inline constexpr int DODGE_ID = engine::StringToHash("DodgeId");
inline constexpr int SLIDE = engine::StringToHash("Slide");

// Enemy reactions and behaviours.
inline constexpr int ALERT = engine::StringToHash("Alert");
inline constexpr int IS_ALERT = engine::StringToHash("IsAlert");
inline constexpr int TAUNT = engine::StringToHash("Taunt");
inline constexpr int TAUNT_ID = engine::StringToHash("TauntId");
inline constexpr int TAKE_DAMAGE = engine::StringToHash("TakeDamage");
inline constexpr int TAKE_DAMAGE_ID = engine::StringToHash("DamageId");
inline constexpr int TAKE_DAMAGE_TYPE_ID = engine::StringToHash("DamageTypeId");
inline constexpr int COLLECT = engine::StringToHash("Collect");
inline constexpr int THROW = engine::StringToHash("Throw");
inline constexpr int HOLDING_OBJECT = engine::StringToHash("HoldingObject");

// Boss, mecha and turrets.
inline constexpr int AOE_ATTACK = engine::StringToHash("AoEAttack");
inline constexpr int STUNNED = engine::StringToHash("Stunned");
inline constexpr int AIM_START = engine::StringToHash("AimStart");
inline constexpr int SHOOTING = engine::StringToHash("Shooting");
inline constexpr int AIR_SHOOT = engine::StringToHash("AirShoot");
inline constexpr int RESTORING = engine::StringToHash("Restoring");
inline constexpr int STUN = engine::StringToHash("Stun");
inline constexpr int STRAFING = engine::StringToHash("Strafing");
inline constexpr int ACTIVATE = engine::StringToHash("Activate");
inline constexpr int ACTIVATED = engine::StringToHash("Activated");  // a trigger on turrets, a bool on panels
inline constexpr int DEATH = engine::StringToHash("Death");
inline constexpr int DEATH_ID = engine::StringToHash("DeathId");

// Level objects, cutscenes, the intro and the pet.
inline constexpr int BLINKING = engine::StringToHash("Blinking");
inline constexpr int ENTER_HELI = engine::StringToHash("EnterHeli");
inline constexpr int RUN_TO_HELI = engine::StringToHash("RunToHeli");
inline constexpr int HELI_FLY_AWAY = engine::StringToHash("HeliFlyAway");
inline constexpr int HELI_FLY_IN = engine::StringToHash("HeliFlyIn");
inline constexpr int CLOSE_CAGE = engine::StringToHash("CloseCage");
inline constexpr int SAD_DOG = engine::StringToHash("SadDog");
inline constexpr int HAPPY_DOG = engine::StringToHash("HappyDog");
inline constexpr int CHAR_IDLE = engine::StringToHash("CharIdle");
inline constexpr int CHAR_PICKUP = engine::StringToHash("CharPickup");
inline constexpr int CHAR_CARRY = engine::StringToHash("CharCarry");
inline constexpr int CHAR_WALK = engine::StringToHash("CharWalk");
inline constexpr int DOOR_OPEN = engine::StringToHash("DoorOpen");
inline constexpr int DOOR_CLOSE = engine::StringToHash("DoorClose");
inline constexpr int START = engine::StringToHash("Start");
inline constexpr int DOG_DRONE_CATCH = engine::StringToHash("DroneCatch");

// Interface panels.
inline constexpr int SHOW = engine::StringToHash("Show");
inline constexpr int HIDE = engine::StringToHash("Hide");
inline constexpr int POP = engine::StringToHash("Pop");
inline constexpr int UNLOCK = engine::StringToHash("Unlock");
inline constexpr int APPEAR = engine::StringToHash("Appear");
inline constexpr int DISAPPEAR = engine::StringToHash("Disappear");
inline constexpr int EXPLODE = engine::StringToHash("Explode");
inline constexpr int OPEN = engine::StringToHash("Open");
inline constexpr int CLOSE = engine::StringToHash("Close");
inline constexpr int CLOSE_THANK_YOU = engine::StringToHash("CloseThankYou");
inline constexpr int COMPLETE = engine::StringToHash("Complete");
inline constexpr int VISIBLE = engine::StringToHash("Visible");

// Kept for authored controllers; no code sets them.
inline constexpr int SKIN_CHANGED = engine::StringToHash("SkinChanged");
inline constexpr int MELEE_WEAPON_CHANGED = engine::StringToHash("MeleeWeaponChanged");
inline constexpr int RANGED_WEAPON_CHANGED = engine::StringToHash("RangedWeaponChanged");
inline constexpr int ALERT_ID = engine::StringToHash("AlertId");
inline constexpr int START_RUNNING = engine::StringToHash("StartRunning");
inline constexpr int STOP_RUNNING = engine::StringToHash("StopRunning");
inline constexpr int JUMP = engine::StringToHash("Jump");
inline constexpr int JUMP_ID = engine::StringToHash("JumpId");
inline constexpr int LAND_ID = engine::StringToHash("LandId");
inline constexpr int ROLL = engine::StringToHash("Roll");
inline constexpr int TYPE_ID = engine::StringToHash("TypeId");

}  // namespace game::AnimHash
