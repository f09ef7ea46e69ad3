#!/usr/bin/env python3
"""Writes the clips of the animator controllers in content/animators/ and of the cutscene
scenes' controllers in content/levels/cutscenes/: each state's clip (length, looping, events,
bone curves and root motion) comes from the tables below, while the parameters, states and
transitions stay as authored in the files. The interface's controllers, in
content/animators/ui/, it writes whole. The output is committed; run this again after
changing it:

    python3 scripts/generate_animation_content.py

Each rig is the bones of its template under the animated object (for a cutscene's object, of
what scripts/generate_level_content.py builds into its pattern), by name, with the rest
position of each bone that a clip moves; the template must hold them (the content check
refuses a bone path that finds nothing). A clip is a few key poses: each pose turns bones by
Euler angles in degrees from their rest (the templates' bones rest unturned), and a bone's name
in lower case (hips=...) moves that bone by an offset from its rest position. Root motion is a
displacement in the model's own space (x right, y up, z forward) and a turn about up in
degrees, reached by the clip's end, eased in and out, or a path() of keys per axis eased
from one to the next; the moves that carry or turn the pawn hold still for the first
ROOT_HOLD seconds, while the cross-fade into them runs, so none of their travel is lost to it.
"""
import json
import math
import pathlib

CONTENT = pathlib.Path(__file__).resolve().parent.parent / "content"
ANIMATORS = CONTENT / "animators"
CUTSCENES = CONTENT / "levels" / "cutscenes"


class Rig:
    """Bone paths under the animated object by bone name, and the rest positions of the bones
    that clips move."""

    def __init__(self, bones, rest):
        self.bones = bones
        self.rest = rest


# The humanoid skeleton under the skin's animated object (SoldierSkin, PlayerArmsSkin), by bone.
SPINE = "Hips/Belly"
CHEST = SPINE + "/Chest"
BONES = {
    "Hips": "Hips",
    "Belly": SPINE,
    "Chest": CHEST,
    "Neck": CHEST + "/Neck",
    "Head": CHEST + "/Neck/Head",
    "LeftUpperArm": CHEST + "/LeftShoulder/LeftUpperArm",
    "LeftForeArm": CHEST + "/LeftShoulder/LeftUpperArm/LeftForeArm",
    "LeftHand": CHEST + "/LeftShoulder/LeftUpperArm/LeftForeArm/LeftHand",
    "RightUpperArm": CHEST + "/RightShoulder/RightUpperArm",
    "RightForeArm": CHEST + "/RightShoulder/RightUpperArm/RightForeArm",
    "RightHand": CHEST + "/RightShoulder/RightUpperArm/RightForeArm/RightHand",
    "LeftThigh": "Hips/LeftThigh",
    "LeftLeg": "Hips/LeftThigh/LeftLeg",
    "LeftFoot": "Hips/LeftThigh/LeftLeg/LeftFoot",
    "RightThigh": "Hips/RightThigh",
    "RightLeg": "Hips/RightThigh/RightLeg",
    "RightFoot": "Hips/RightThigh/RightLeg/RightFoot",
}
HUMANOID_RIG = Rig(BONES, {"Hips": (0.0, 0.95, 0.0)})
ROOT_HOLD = 0.1
ROOT_STEPS = 8


def pose(**turns):
    """A key pose: Bone=(x, y, z) degrees, and bone=(x, y, z) for that bone's offset."""
    return turns


STAND = pose()
ARMS_DOWN = pose(LeftUpperArm=(0, 0, -70), RightUpperArm=(0, 0, 70))
CROUCH = pose(hips=(0, -0.35, 0), LeftThigh=(-70, 0, 0), RightThigh=(-70, 0, 0),
              LeftLeg=(100, 0, 0), RightLeg=(100, 0, 0), Chest=(20, 0, 0))
REACH_UP = pose(LeftUpperArm=(-160, 0, 0), RightUpperArm=(-160, 0, 0), Chest=(-10, 0, 0))
PULL_UP = pose(hips=(0, -0.1, 0), LeftUpperArm=(-60, 0, 0), RightUpperArm=(-60, 0, 0),
               LeftForeArm=(-90, 0, 0), RightForeArm=(-90, 0, 0), LeftThigh=(-80, 0, 0),
               RightThigh=(-40, 0, 0), LeftLeg=(90, 0, 0), RightLeg=(60, 0, 0), Chest=(30, 0, 0))
AIM = pose(RightUpperArm=(-85, 0, 0), LeftUpperArm=(-80, 30, 0), LeftForeArm=(0, 40, 0))
HANG = pose(LeftUpperArm=(-170, 0, 0), RightUpperArm=(-170, 0, 0), LeftThigh=(-10, 0, 0),
            RightThigh=(-5, 0, 0), LeftLeg=(20, 0, 0), RightLeg=(15, 0, 0))


def stride(phase, swing):
    """A running stride at phase 0..1 of the cycle."""
    s = math.sin(phase * 2 * math.pi)
    c = math.cos(phase * 2 * math.pi)
    return pose(hips=(0, -0.04 * abs(c), 0), LeftThigh=(-swing * s, 0, 0), RightThigh=(swing * s, 0, 0),
                LeftLeg=(swing * max(0, c) * 1.5, 0, 0), RightLeg=(swing * max(0, -c) * 1.5, 0, 0),
                LeftUpperArm=(swing * s * 0.8, 0, -70), RightUpperArm=(-swing * s * 0.8, 0, 70),
                LeftForeArm=(-40, 0, 0), RightForeArm=(-40, 0, 0), Chest=(10, 8 * s, 0))


def cycle(length, frames, make):
    """Key poses around a loop, the last one the first again."""
    return [(length * i / frames, make(i / frames)) for i in range(frames + 1)]


def clip(length, keys, loop=False, events=(), root=None, turn=None):
    return {"length": length, "loop": loop, "events": list(events), "keys": keys, "root": root, "turn": turn}


def path(**axes):
    """A root way given per axis (x, y, z) as (fraction of the moving time, offset) keys, each
    axis eased from key to key and held before its first key and after its last."""
    return {axis: axes.get(axis, [(0, 0)]) for axis in "xyz"}


def ev(time, name):
    return {"time": time, "functionName": name}


def once(length, *poses):
    """Key poses spread evenly over the clip."""
    n = len(poses) - 1
    return [(length * i / n, p) for i, p in enumerate(poses)]


def sway(length, base, bone, amount):
    return cycle(length, 4, lambda t: {**base, bone: (0, amount * math.sin(t * 2 * math.pi), 0)})


def flinch(length, hit):
    """A hit reaction: the struck pose at a third of the clip, eased back to standing."""
    return clip(length, [(0, ARMS_DOWN), (length / 3, {**ARMS_DOWN, **hit}), (length, ARMS_DOWN)])


# By where the hit landed and which of that place's reactions: the legs give way, the body is
# knocked back or turned, the head snaps back or aside.
HIT_REACTIONS = {
    "HitLegs1": flinch(0.6, pose(hips=(0, -0.12, 0), LeftThigh=(-35, 0, 0), LeftLeg=(50, 0, 0), Chest=(15, 0, 0))),
    "HitLegs2": flinch(0.6, pose(hips=(0, -0.12, 0), RightThigh=(-35, 0, 0), RightLeg=(50, 0, 0), Chest=(15, 0, 0))),
    "HitBody1": flinch(0.5, pose(Chest=(-25, 0, 0), Head=(-20, 0, 0))),
    "HitBody2": flinch(0.5, pose(Belly=(0, 25, 0), Chest=(-10, 20, 0), Head=(0, -10, 0))),
    "HitBody3": flinch(0.5, pose(Belly=(0, -25, 0), Chest=(-10, -20, 0), Head=(0, 10, 0))),
    "HitHead1": flinch(0.45, pose(Neck=(-15, 0, 0), Head=(-35, 0, 0), Chest=(-10, 0, 0))),
    "HitHead2": flinch(0.45, pose(Neck=(0, 0, 15), Head=(0, 0, 30))),
    "HitHead3": flinch(0.45, pose(Neck=(0, 0, -15), Head=(0, 0, -30))),
}

FALLEN_BACK = pose(hips=(0, -0.85, 0), Hips=(-90, 0, 0))
DEATHS = {
    # Knees give, then over backwards.
    "Death1": clip(1.2, once(1.2, ARMS_DOWN, pose(hips=(0, -0.5, 0), LeftThigh=(-60, 0, 0), RightThigh=(-60, 0, 0),
                                                  LeftLeg=(90, 0, 0), RightLeg=(90, 0, 0)), FALLEN_BACK)),
    # Doubled over, then face down.
    "Death2": clip(1.0, once(1.0, ARMS_DOWN, pose(Chest=(40, 0, 0), Head=(20, 0, 0), hips=(0, -0.2, 0)),
                             pose(hips=(0, -0.85, 0), Hips=(90, 0, 0)))),
    # Spun by the shot, down on the side.
    "Death3": clip(1.4, once(1.4, ARMS_DOWN, pose(Hips=(0, 60, 0), Chest=(0, 30, 0), hips=(0, -0.3, 0)),
                             pose(hips=(0, -0.85, 0), Hips=(0, 90, 90)))),
}


HUMANOID = {
    "Locomotion": clip(0.8, cycle(0.8, 8, lambda t: stride(t, 35)), loop=True,
                       events=[ev(0.2, "FootstepLite"), ev(0.6, "FootstepLite")]),
    "MainMenuPose": clip(2, sway(2, ARMS_DOWN, "Chest", 3), loop=True),
    "Airborne": clip(1, cycle(1, 2, lambda t: {**ARMS_DOWN, "LeftThigh": (-40 - 10 * math.sin(t * 2 * math.pi), 0, 0),
                                                "RightThigh": (-20, 0, 0), "LeftLeg": (60, 0, 0),
                                                "RightLeg": (40, 0, 0)}), loop=True),
    "Land": clip(0.3, once(0.3, CROUCH, ARMS_DOWN), events=[ev(0.05, "Footstep")]),
    # The pawn itself turns about (its animator's root rotation turns it), the chest leading,
    # so it stays turned once the clip gives way to the next.
    "TurnAround": clip(0.5, once(0.5, ARMS_DOWN, pose(Chest=(0, 40, 0)), ARMS_DOWN), turn=180),
    "Punch": clip(0.5, once(0.5, ARMS_DOWN, pose(RightUpperArm=(-90, 0, 0), Chest=(0, -30, 0)), ARMS_DOWN)),
    "Kick": clip(0.6, once(0.6, ARMS_DOWN, pose(RightThigh=(-90, 0, 0), Chest=(-15, 0, 0)), ARMS_DOWN)),
    "WeaponAttack": clip(0.6, once(0.6, ARMS_DOWN, pose(RightUpperArm=(-150, 0, 0)),
                                   pose(RightUpperArm=(-40, 0, 0), Chest=(25, 0, 0)), ARMS_DOWN)),
    "Shoot": clip(0.2, once(0.2, AIM, {**AIM, "RightUpperArm": (-95, 0, 0)}, AIM)),
    # The reload sounds as the gun comes down to take the new clip.
    "Reload": clip(1.2, once(1.2, AIM, pose(RightUpperArm=(-40, 0, 0), LeftUpperArm=(-50, 20, 0),
                                           LeftForeArm=(-60, 0, 0)), AIM), events=[ev(0.2, "Reload")]),
    "DrawWeapon": clip(0.4, once(0.4, ARMS_DOWN, AIM)),
    "DrawInspectWeapon": clip(1.5, once(1.5, ARMS_DOWN, {**AIM, "RightHand": (0, 0, 60)}, {**AIM, "RightHand": (0, 0, -60)}, AIM)),
    "HolsterWeapon": clip(0.3, once(0.3, AIM, ARMS_DOWN)),
    # The free hand taps the gun.
    "LeftArmAmbient": clip(1.0, once(1.0, AIM, pose(RightUpperArm=(-85, 0, 0), LeftUpperArm=(-20, 0, -40)), AIM),
                           events=[ev(0.5, "TapGun")]),
    "Zipline": clip(1, sway(1, pose(LeftUpperArm=(-170, 0, 0), RightUpperArm=(-170, 0, 0),
                                     LeftThigh=(-30, 0, 0), RightThigh=(-30, 0, 0)), "Hips", 4), loop=True),
    # The climbs and the vault go over solid walls as the levels lay them (0.6 deep, their
    # volume reached 0.4 before the wall by the runner's body of radius 0.4): each rises clear
    # of the top before it goes forward, the climbs far enough to stand on the top from
    # anywhere the volume is entered, the vault far enough to come down past the wall. The
    # ledge climb rises from the hanging place, 0.2 before the edge, and stands 0.4 onto it.
    "ClimbOneMeter": clip(0.75, once(0.75, REACH_UP, PULL_UP, CROUCH, STAND),
                          root=path(y=[(0, 0), (0.6, 1.0)], z=[(0.45, 0), (1, 0.9)])),
    "ClimbTwoMeters": clip(1.2, once(1.2, REACH_UP, HANG, PULL_UP, CROUCH, STAND),
                           root=path(y=[(0, 0), (0.65, 2.0)], z=[(0.55, 0), (1, 0.9)])),
    "VaultOver": clip(1.0, once(1.0, ARMS_DOWN, pose(LeftUpperArm=(-60, 0, 0), RightUpperArm=(-60, 0, 0),
                                                    LeftThigh=(-90, 0, 30), RightThigh=(-90, 0, -30),
                                                    hips=(0, 0.1, 0)), CROUCH, STAND),
                      root=path(y=[(0, 0), (0.3, 0.8), (0.7, 0.8), (1, 0)], z=[(0.15, 0), (0.85, 2.0)])),
    "ClimbLedge": clip(0.5, once(0.5, HANG, PULL_UP, CROUCH, STAND),
                       root=path(y=[(0, 0), (0.6, 1.15)], z=[(0.45, 0), (1, 0.6)])),
    "LedgeHang": clip(1, sway(1, HANG, "Hips", 3), loop=True),
    "Dodge": clip(0.5, once(0.5, ARMS_DOWN, CROUCH, ARMS_DOWN)),
    "Slide": clip(0.9, once(0.9, CROUCH, {**CROUCH, "hips": (0, -0.6, 0), "LeftThigh": (-90, 0, 0),
                                           "LeftLeg": (0, 0, 0), "Chest": (-30, 0, 0)}, CROUCH)),
    "Alert": clip(0.8, once(0.8, ARMS_DOWN, pose(Head=(0, 30, 0), Chest=(0, 20, 0)), AIM)),
    "Taunt": clip(1.5, once(1.5, ARMS_DOWN, pose(LeftUpperArm=(0, 0, -150), RightUpperArm=(0, 0, 150)), ARMS_DOWN)),
    "Collect": clip(0.8, once(0.8, ARMS_DOWN, {**CROUCH, "RightUpperArm": (-40, 0, 0)}, ARMS_DOWN)),
    "Throw": clip(0.7, once(0.7, ARMS_DOWN, pose(RightUpperArm=(-170, 0, 0), Chest=(-20, 0, 0)),
                            pose(RightUpperArm=(-60, 0, 0), Chest=(30, 0, 0)), ARMS_DOWN)),
    "RunToHeli": clip(0.7, cycle(0.7, 8, lambda t: stride(t, 40)), loop=True),
    "EnterHeli": clip(1.2, once(1.2, REACH_UP, PULL_UP, CROUCH)),
    # The upper-body layer's rest between its moves: it keys nothing, so the body below moves on.
    "Empty": clip(1, [], loop=True),
    # The third layer, raised to full weight by a gunman that holds its ground: leaning into
    # its aim from the waist, the arms left to the layer that shoots.
    "Brace": clip(2, cycle(2, 4, lambda t: pose(Belly=(12, 2 * math.sin(t * 2 * math.pi), 0), Chest=(8, 0, 0),
                                                 Neck=(-10, 0, 0), Head=(-8, 0, 0))), loop=True),
    **HIT_REACTIONS,
    **DEATHS,
}


# The turret's model under its animated object (TurretModel): the mount carries the base and the
# head; the head itself turns to aim by code, so no clip keys it, only the barrel on it.
TURRET_RIG = Rig({"Mount": "Mount", "Barrel": "Mount/Head/Barrel"},
                 {"Mount": (0.0, 0.0, 0.0), "Barrel": (0.0, 0.0, 0.0)})
TUCKED = pose(mount=(0, -0.1, 0), barrel=(0, 0, -0.25))
TURRET = {
    "Dormant": clip(1, [(0, TUCKED), (1, TUCKED)], loop=True),
    # Wakes: rises past its height, settles, the barrel run out.
    "Activate": clip(0.6, once(0.6, TUCKED, pose(mount=(0, 0.05, 0), barrel=(0, 0, -0.1)), STAND)),
    "Active": clip(1, [], loop=True),
    # The barrel run back to take the new clip, then out again.
    "Reload": clip(1.5, once(1.5, STAND, pose(mount=(0, -0.05, 0), barrel=(0, 0, -0.3)),
                            pose(mount=(0, -0.05, 0), barrel=(0, 0, -0.3)), STAND)),
    # Slumps forward on its mount; or keels over sideways, the barrel drooping.
    "Death1": clip(1, once(1, STAND, pose(Mount=(35, 0, 0), mount=(0, -0.3, 0)))),
    "Death2": clip(1.2, once(1.2, STAND, pose(Mount=(0, 0, 15)),
                             pose(Mount=(0, 0, 45), mount=(0, -0.35, 0), Barrel=(30, 0, 0)))),
}

# The mecha's model under its animated object (Mecha, Body/Model); it faces -z. The legs and the
# torso with its arms sway and bob; the arms keep their aim while firing, since the beams leave
# along their shoot points.
MECHA_RIG = Rig({"Legs": "Legs", "Torso": "Torso", "RightArm": "Torso/RightArm", "LeftArm": "Torso/LeftArm"},
                {"Legs": (0.0, 1.0, 0.0), "Torso": (0.0, 2.8, 0.0), "RightArm": (1.5, -0.4, 0.0),
                 "LeftArm": (-1.5, -0.4, 0.0)})


def mecha_step(phase):
    s = math.sin(phase * 2 * math.pi)
    c = math.cos(phase * 2 * math.pi)
    return pose(Legs=(0, 6 * s, 0), torso=(0, -0.1 * abs(c), 0), Torso=(0, -3 * s, 3 * s))


def mecha_side_step(phase):
    s = math.sin(phase * 2 * math.pi)
    c = math.cos(phase * 2 * math.pi)
    return pose(Legs=(0, 0, 5 * s), torso=(0.08 * s, -0.08 * abs(c), 0), Torso=(0, 0, -3 * s))


SLUMPED = pose(Torso=(-15, 0, 0), torso=(0, -0.4, 0), RightArm=(-30, 0, 10), LeftArm=(-30, 0, -10))
# A heavy foot lands at each quarter and three quarters of the stride.
MECHA_STEPS = [ev(0.3, "MechaStep"), ev(0.9, "MechaStep")]

MECHA = {
    "Idle": clip(2, cycle(2, 4, lambda t: pose(torso=(0, 0.03 * math.sin(t * 2 * math.pi), 0))), loop=True),
    "Walk": clip(1.2, cycle(1.2, 8, mecha_step), loop=True, events=MECHA_STEPS),
    "Strafe": clip(1.2, cycle(1.2, 8, mecha_side_step), loop=True, events=MECHA_STEPS),
    # Each arm kicks back in turn as its beam fires.
    "Shoot": clip(1, once(1, STAND, pose(rightArm=(0, 0, 0.15)), STAND, pose(leftArm=(0, 0, 0.15)), STAND), loop=True),
    # Both arms up at the sky for the bullet rain, then down.
    "AirShoot": clip(0.8, once(0.8, STAND, pose(RightArm=(50, 0, 0), LeftArm=(50, 0, 0), Torso=(8, 0, 0)), STAND)),
    "Stunned": clip(2, cycle(2, 4, lambda t: {**SLUMPED, "Torso": (-15 + 3 * math.sin(t * 2 * math.pi), 0, 0)}),
                    loop=True),
    "Restore": clip(2, once(2, SLUMPED, pose(Torso=(-5, 0, 0), torso=(0, -0.1, 0)), STAND)),
}


# The cutscenes' objects, as the level generator builds them: each clip of one that a trigger
# plays holds its last pose until the next trigger.

# The pet (pet()): the head, the tail and the legs on the body. A raised tail turns up by x.
PET_RIG = Rig({"Body": "Body", "Head": "Body/Head", "Tail": "Body/Tail", "FrontLegs": "Body/FrontLegs",
               "BackLegs": "Body/BackLegs"}, {"Body": (0.0, 0.3, 0.0)})
PET = {
    "Idle": clip(1, cycle(1, 4, lambda t: pose(Tail=(20, 30 * math.sin(t * 2 * math.pi), 0),
                                               body=(0, 0.01 * math.sin(t * 4 * math.pi), 0))), loop=True),
    # Head hung, tail tucked, low to the ground.
    "SadDog": clip(0.5, once(0.5, STAND, pose(Head=(30, 0, 0), Tail=(-30, 0, 0), body=(0, -0.05, 0)))),
    # A hop, and the tail up, wagging.
    "HappyDog": clip(0.5, once(0.5, STAND, pose(body=(0, 0.12, 0), Head=(-20, 0, 0), Tail=(35, 35, 0),
                                                FrontLegs=(-30, 0, 0), BackLegs=(20, 0, 0)),
                               pose(Head=(-15, 0, 0), Tail=(35, -35, 0)))),
    # Startled by the drone's grip: head up, legs splayed.
    "DroneCatch": clip(0.5, once(0.5, STAND, pose(Head=(-35, 0, 0), FrontLegs=(40, 0, 0), BackLegs=(-40, 0, 0),
                                                  Tail=(-20, 0, 0)))),
}

# The intro's cage (intro_scene()): the gate hangs from its hinge at the top of the front and
# stands swung up and forward while the cage is open.
CAGE_RIG = Rig({"Gate": "Gate"}, {})
GATE_OPEN = pose(Gate=(-100, 0, 0))
CAGE = {
    "Open": clip(1, [(0, GATE_OPEN), (1, GATE_OPEN)], loop=True),
    # Swings down, a little past shut, and settles.
    "CloseCage": clip(0.5, [(0, GATE_OPEN), (0.35, pose(Gate=(8, 0, 0))), (0.5, STAND)]),
}

# The intro's door: the panel turns on its hinge at one side.
DOOR_RIG = Rig({"Hinge": "Hinge"}, {})
DOOR_AJAR = pose(Hinge=(0, -105, 0))
DOOR = {
    "Closed": clip(1, [(0, STAND), (1, STAND)], loop=True),
    "DoorOpen": clip(0.5, once(0.5, STAND, DOOR_AJAR)),
    # Shut, with a knock back from the frame.
    "DoorClose": clip(0.5, [(0, DOOR_AJAR), (0.4, STAND), (0.45, pose(Hinge=(0, -4, 0))), (0.5, STAND)]),
}

# The intro's character, who fetches the cage: the head and arms on the body, the legs at the
# hips under the object.
CHARACTER_RIG = Rig({"Body": "Body", "Head": "Body/Head", "LeftArm": "Body/LeftArm", "RightArm": "Body/RightArm",
                     "LeftLeg": "LeftLeg", "RightLeg": "RightLeg"}, {"Body": (0.0, 1.0, 0.0)})
BENT = pose(Body=(45, 0, 0), Head=(15, 0, 0), LeftArm=(-50, 0, 0), RightArm=(-50, 0, 0), body=(0, -0.1, 0),
            LeftLeg=(-20, 0, 0), RightLeg=(-20, 0, 0))
CARRYING = pose(Body=(-5, 0, 0), Head=(5, 0, 0), LeftArm=(-75, 0, 10), RightArm=(-75, 0, -10))


def character_step(phase):
    s = math.sin(phase * 2 * math.pi)
    return pose(LeftLeg=(-30 * s, 0, 0), RightLeg=(30 * s, 0, 0), LeftArm=(20 * s, 0, 0), RightArm=(-20 * s, 0, 0),
                body=(0, -0.03 * abs(s), 0))


CHARACTER = {
    "Idle": clip(1, cycle(1, 4, lambda t: pose(Body=(2 * math.sin(t * 2 * math.pi), 0, 0))), loop=True),
    "CharWalk": clip(0.5, cycle(0.5, 4, character_step)),
    # Bends to the cage and takes it up; carries it held out before him; lowers his arms.
    "CharPickup": clip(0.5, once(0.5, STAND, BENT)),
    "CharCarry": clip(0.5, once(0.5, BENT, CARRYING)),
    "CharIdle": clip(0.5, once(0.5, CARRYING, STAND)),
}

# The intro scene's own clip: when each of the intro's steps comes, in seconds after "Start".
# It poses nothing.
INTRO_SCENE_RIG = Rig({}, {})
INTRO_EVENTS = [ev(0.1, "TriggerHappyPet"), ev(0.5, "TriggerSadPet"), ev(0.8, "CloseCage"),
                ev(1.0, "TriggerPlayerParticleEffect"), ev(1.2, "OpenDoor"), ev(1.4, "CharacterWalk"),
                ev(2.2, "CharacterPickup"), ev(2.6, "TransferParentsForCage"), ev(3.0, "CharacterCarry"),
                ev(4.2, "CharacterIdle"), ev(4.5, "CloseDoor"), ev(5.5, "ReturnToMenuCamera")]
INTRO_SCENE = {
    "Waiting": clip(1, [], loop=True),
    "Intro": clip(6, [], events=INTRO_EVENTS),
}

# The cutscene's drone (drone_cutscene()), flown by its root: the body and the contents, whose
# grip carries the pet, move together. It comes in from ahead and above, hovers at the pet while
# it catches it, and climbs away ahead with it; it faces -z, so it tips its nose by x.
DRONE_FLIGHT_RIG = Rig({"Contents": "Contents", "Body": "Body"},
                       {"Contents": (0.0, 0.0, 0.0), "Body": (0.0, 0.3, 0.0)})


def flown(offset, pitch):
    return pose(contents=offset, body=offset, Body=(pitch, 0, 0))


HOVER = flown((0, -2.6, 0), 0)
# The catch, the helicopter's arrival, the pet and drone put away and the return to play;
# "Execute" shakes the camera as the drone grabs the pet. The return comes in the same
# evaluation as putting the drone away, since the clip plays on the drone.
DRONE_EVENTS = [ev(0.6, "DroneCatchPet"), ev(0.8, "DroneCatch"), ev(0.9, "Execute"), ev(1.0, "CatchCorgi"),
                ev(2.0, "HelicopterFlyIn"), ev(3.0, "DisablePetAndDrone"), ev(3.0, "ReturnToFirstPerson")]
DRONE_FLIGHT = {
    "Flight": clip(4, [(0, flown((0, 4, 10), -15)), (0.6, HOVER), (1.0, HOVER), (2.0, flown((0, 0.5, 5), 15)),
                       (3.0, flown((0, 4, 12), 15)), (4.0, flown((0, 4, 12), 15))], events=DRONE_EVENTS),
}

# The drone's contents: the claw's jaws, open until they close on the catch.
DRONE_CONTENTS_RIG = Rig({"LeftJaw": "Claw/LeftJaw", "RightJaw": "Claw/RightJaw"}, {})
JAWS_OPEN = pose(LeftJaw=(0, 0, -35), RightJaw=(0, 0, 35))
DRONE_CONTENTS = {
    "Idle": clip(1, [(0, JAWS_OPEN), (1, JAWS_OPEN)], loop=True),
    "DroneCatch": clip(0.5, once(0.5, JAWS_OPEN, STAND)),
}

# A helicopter (airframe() under either helicopter): the base layer flies the airframe (waiting:
# at rest, on its pad or in the air), the rotor layer spins the rotor on it all the while.
HELICOPTER_RIG = Rig({"Airframe": "Airframe", "Rotor": "Airframe/Rotor"}, {"Airframe": (0.0, 0.0, 0.0)})
HELICOPTER = {
    "Waiting": clip(1, [], loop=True),
    # Drops in from above and behind, flaring its nose up to settle.
    "HeliFlyIn": clip(0.5, once(0.5, pose(airframe=(0, 4, 8), Airframe=(10, 0, 0)),
                                pose(airframe=(0, 0.6, 1), Airframe=(-8, 0, 0)), STAND)),
    # Lifts, rolls a little, then climbs away nose down.
    "HeliFlyAway": clip(0.5, once(0.5, STAND, pose(airframe=(0, 1, 0), Airframe=(0, 0, 3)),
                                  pose(airframe=(0, 3, 2), Airframe=(12, 0, 0)))),
    "Spin": clip(0.25, cycle(0.25, 4, lambda t: pose(Rotor=(0, 360 * t, 0))), loop=True),
}


# The interface's animators (content/animators/ui/): their controllers are written whole from
# the tables below, parameters, states and transitions too, since nothing but this script
# authors them. Each keys the scale of the animated element itself (the path ""), so that the
# layout and the code that moves the element keep its position; a hidden element is scaled
# to nothing. A key is (time, scale).
UI_ANIMATORS = CONTENT / "animators" / "ui"
HIDDEN = [(0, 0.0), (1, 0.0)]
SHOWN = [(0, 1.0), (1, 1.0)]
POP_IN = [(0, 0.0), (0.2, 1.12), (0.3, 1.0)]
POP_OUT = [(0, 1.0), (0.08, 1.08), (0.25, 0.0)]
PULSE = [(0, 1.0), (0.1, 1.2), (0.25, 1.0)]
DIMMED = [(0, 0.92), (1, 0.92)]


def trigger(name):
    return {"name": name, "type": 9}


def flag(name):
    return {"name": name, "type": 4}


def ui_state(name, keys, loop=False, to=()):
    """A state scaling the element through its keys; to: its transitions, each a destination
    with a parameter that must be set (a trigger or a bool), cleared (!bool), or none, and
    optionally "end": not before the clip's end (always so without a parameter)."""
    clip = {"length": keys[-1][0], "loop": loop,
            "curves": [{"path": "", "scale": [{"time": t, "value": [s, s, 1.0]} for t, s in keys]}]}
    transitions = []
    for destination, parameter, *end in to:
        transition = {"destination": destination}
        if parameter:
            mode, held = (2, parameter[1:]) if parameter.startswith("!") else (1, parameter)
            transition["conditions"] = [{"mode": mode, "parameter": held}]
        if parameter is None or end:
            transition.update(hasExitTime=True, exitTime=1)
        transitions.append(transition)
    state = {"name": name, "clip": clip}
    if transitions:
        state["transitions"] = transitions
    return state


SHOW_HIDE = [
    ui_state("Show", POP_IN, to=[("Hide", "Hide"), ("Shown", None)]),
    ui_state("Shown", SHOWN, loop=True, to=[("Hide", "Hide"), ("Show", "Show")]),
    ui_state("Hide", POP_OUT, to=[("Show", "Show"), ("Hidden", None)]),
    ui_state("Hidden", HIDDEN, loop=True, to=[("Show", "Show")]),
]
UI = {
    # The pick-up pop-up: in on "Appear", out on "Disappear", whose state's length the
    # gameplay screen waits before the next pop-up.
    "GameplayPopup": ([trigger("Appear"), trigger("Disappear")], [
        ui_state("Hidden", HIDDEN, loop=True, to=[("Appear", "Appear")]),
        ui_state("Appear", POP_IN, to=[("Shown", None)]),
        ui_state("Shown", SHOWN, loop=True, to=[("Disappear", "Disappear")]),
        ui_state("Disappear", POP_OUT, to=[("Hidden", None)]),
    ]),
    # The killstreak banner: in on "Appear" (again for another kind of streak), a pulse on
    # "Pop" for each kill of the same streak, out when "Visible" clears.
    "KillstreakBanner": ([trigger("Appear"), trigger("Pop"), flag("Visible")], [
        ui_state("Hidden", HIDDEN, loop=True, to=[("Appear", "Appear")]),
        ui_state("Appear", POP_IN, to=[("Shown", None)]),
        ui_state("Shown", SHOWN, loop=True, to=[("Disappear", "!Visible"), ("Appear", "Appear"), ("Pop", "Pop")]),
        ui_state("Pop", PULSE, to=[("Shown", None)]),
        ui_state("Disappear", POP_OUT, to=[("Hidden", None)]),
    ]),
    # The level-complete rank ring (its bars are filled by the screen) and the missions
    # screen's reward: a pulse on "Pop" for each statistic or mission counted in, a bigger one
    # on "Unlock", whose state's length the screen waits before the reward.
    "PopUnlock": ([trigger("Pop"), trigger("Unlock")], [
        ui_state("Idle", SHOWN, loop=True, to=[("Unlock", "Unlock"), ("Pop", "Pop")]),
        ui_state("Pop", PULSE, to=[("Unlock", "Unlock"), ("Idle", None)]),
        ui_state("Unlock", [(0, 1.0), (0.25, 1.3), (0.45, 0.92), (0.6, 1.0)], to=[("Idle", None)]),
    ]),
    # The statistic cards and the ring's experience counter: hidden until "Visible", in by
    # "Appear" and out by "Disappear", the states the level-complete screen waits for.
    "VisibleElement": ([flag("Visible")], [
        ui_state("Hidden", HIDDEN, loop=True, to=[("Appear", "Visible")]),
        ui_state("Appear", POP_IN, to=[("Shown", None)]),
        ui_state("Shown", SHOWN, loop=True, to=[("Disappear", "!Visible")]),
        ui_state("Disappear", POP_OUT, to=[("Hidden", None)]),
    ]),
    # A mission's card: dimmed until its mission is activated ("Activate", then "Activated"
    # held), a pulse on "Complete", dimmed again when "Activated" clears for the next mission.
    # The card holds "Activate" until the flag is set, since the screen sets it only once it
    # has seen that state.
    "MissionCard": ([trigger("Activate"), flag("Activated"), trigger("Complete")], [
        ui_state("Deactivated", DIMMED, loop=True, to=[("Activate", "Activate"), ("Activated", "Activated")]),
        ui_state("Activate", [(0, 0.92), (0.15, 1.08), (0.3, 1.0)], to=[("Activated", "Activated", "end")]),
        ui_state("Activated", SHOWN, loop=True, to=[("Deactivated", "!Activated"), ("Complete", "Complete")]),
        ui_state("Complete", [(0, 1.0), (0.2, 1.15), (0.45, 1.0)], to=[("Activated", None)]),
    ]),
    # The hints that say why an offer or a revive could not be had: each "Appear" shows the
    # hint for a while, then it goes by itself.
    "HintPopup": ([trigger("Appear")], [
        ui_state("Hidden", HIDDEN, loop=True, to=[("Appear", "Appear")]),
        ui_state("Appear", POP_IN, to=[("Shown", None)]),
        ui_state("Shown", [(0, 1.0), (1.5, 1.0)], to=[("Appear", "Appear"), ("Disappear", None)]),
        ui_state("Disappear", POP_OUT, to=[("Appear", "Appear"), ("Hidden", None)]),
    ]),
    # The boss's danger label, the level-complete rescue scene and the missile-chest game's
    # buttons: in when switched on or on "Show", out on "Hide" (within the 0.3 s before the
    # label switches itself off).
    "ShowHide": ([trigger("Show"), trigger("Hide")], SHOW_HIDE),
    # An enemy's overhead health bar: hidden until its first "Show" (its first damage).
    "HiddenUntilShown": ([trigger("Show"), trigger("Hide")], [SHOW_HIDE[3], *SHOW_HIDE[:3]]),
}


def write_ui(name, parameters, states):
    # Keys are written one curve to a line, as the rigs' are.
    marked = [{**state, "clip": {**state["clip"], "curves": f"@{i}@"}} for i, state in enumerate(states)]
    text = json.dumps({"parameters": parameters, "layers": [{"name": "Base", "states": marked}]}, indent=1)
    for i, state in enumerate(states):
        text = text.replace(f'"@{i}@"', format_keys(state["clip"]["curves"]))
    (UI_ANIMATORS / f"{name}.controller.json").write_text(text + "\n")


def r4(v):
    return [round(c, 4) for c in v]


def smooth(t):
    return t * t * (3 - 2 * t)


def curves(keys, rig):
    """Each bone named by any key pose, with a key at every pose (unnamed: at rest)."""
    named = {b[0].upper() + b[1:] for _, p in keys for b in p}
    out = []
    for bone in sorted(named, key=list(rig.bones).index):
        curve = {"path": rig.bones[bone]}
        offset = bone[0].lower() + bone[1:]
        if any(offset in p for _, p in keys):
            rest = rig.rest[bone]
            curve["position"] = [{"time": round(t, 4), "value": r4([rest[i] + p.get(offset, (0, 0, 0))[i]
                                                                    for i in range(3)])} for t, p in keys]
        if any(bone in p for _, p in keys):
            curve["rotation"] = [{"time": round(t, 4), "value": r4(p.get(bone, (0, 0, 0)))} for t, p in keys]
        out.append(curve)
    return out


def eased(keys, f):
    """The offset of (fraction, offset) keys at the fraction f, eased between the two around it."""
    if f <= keys[0][0]:
        return keys[0][1]
    for (f0, v0), (f1, v1) in zip(keys, keys[1:]):
        if f <= f1:
            return v0 + (v1 - v0) * smooth((f - f0) / (f1 - f0))
    return keys[-1][1]


def root_motion(length, displacement, turn):
    """The root's way from rest along the displacement (a path, or an offset eased over the
    whole moving time) and the turn, either of them none: ROOT_STEPS keys across each stretch
    between two keys of an axis."""
    axes = displacement if isinstance(displacement, dict) else {
        axis: [(0, 0), (1, c)] for axis, c in zip("xyz", displacement or (0, 0, 0))}
    fractions = sorted({round(f0 + (f1 - f0) * i / ROOT_STEPS, 4) for keys in axes.values()
                        for (f0, _), (f1, _) in zip(keys, keys[1:]) for i in range(ROOT_STEPS + 1)} | {0, 1})
    times = [(round(ROOT_HOLD + (length - ROOT_HOLD) * f, 4), f) for f in fractions]
    motion = {}
    if displacement:
        motion["position"] = [{"time": 0, "value": [0, 0, 0]}] + [
            {"time": t, "value": r4([eased(axes[axis], f) for axis in "xyz"])} for t, f in times]
    if turn:
        motion["yaw"] = [{"time": 0, "value": 0}] + [{"time": t, "value": round(turn * smooth(f), 4)} for t, f in times]
    return motion


def authored(entry, rig):
    c = {"length": entry["length"], "loop": entry["loop"]}
    if entry["events"]:
        c["events"] = entry["events"]
    c["curves"] = curves(entry["keys"], rig)
    if entry["root"] or entry["turn"]:
        c["rootMotion"] = root_motion(entry["length"], entry["root"], entry["turn"])
    return c


def write(name, rig, clips, folder=ANIMATORS):
    path = folder / f"{name}.controller.json"
    document = json.loads(path.read_text())
    compact = {}
    for layer in document["layers"]:
        for state in layer["states"]:
            if state["name"] not in clips:
                raise SystemExit(f"{path.name}: no clip for the state {state['name']}")
            c = authored(clips[state["name"]], rig)
            # Keys are written one to a line, so the file stays readable and diffs stay small.
            for field in ("curves", "rootMotion"):
                if field in c:
                    marker = f"@{len(compact)}@"
                    compact[marker] = c[field]
                    c[field] = marker
            state["clip"] = c
    text = json.dumps(document, indent=1)
    for marker, value in compact.items():
        text = text.replace(f'"{marker}"', format_keys(value))
    path.write_text(text + "\n")


def format_keys(value):
    if isinstance(value, list):
        return "[\n" + ",\n".join(format_curve(c) for c in value) + "\n]"
    return "{" + ", ".join(f'"{k}": [\n' + ",\n".join(json.dumps(key) for key in v) + "\n]" for k, v in value.items()) + "}"


def format_curve(curve):
    parts = [f'"path": {json.dumps(curve["path"])}']
    for channel in ("position", "rotation", "scale"):
        if channel in curve:
            parts.append(f'"{channel}": [' + ", ".join(json.dumps(k) for k in curve[channel]) + "]")
    return "{" + ", ".join(parts) + "}"


def main():
    write("Humanoid", HUMANOID_RIG, HUMANOID)
    write("TurretHead", TURRET_RIG, TURRET)
    write("MechaModel", MECHA_RIG, MECHA)
    write("Pet", PET_RIG, PET, CUTSCENES)
    write("IntroCage", CAGE_RIG, CAGE, CUTSCENES)
    write("IntroDoor", DOOR_RIG, DOOR, CUTSCENES)
    write("IntroCharacter", CHARACTER_RIG, CHARACTER, CUTSCENES)
    write("IntroScene", INTRO_SCENE_RIG, INTRO_SCENE, CUTSCENES)
    write("DroneFlight", DRONE_FLIGHT_RIG, DRONE_FLIGHT, CUTSCENES)
    write("DroneContents", DRONE_CONTENTS_RIG, DRONE_CONTENTS, CUTSCENES)
    write("Helicopter", HELICOPTER_RIG, HELICOPTER, CUTSCENES)
    UI_ANIMATORS.mkdir(exist_ok=True)
    for name, (parameters, states) in UI.items():
        write_ui(name, parameters, states)


if __name__ == "__main__":
    main()
