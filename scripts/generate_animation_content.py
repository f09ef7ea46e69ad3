#!/usr/bin/env python3
"""Writes the clips of the animator controllers in content/animators/: each state's clip
(length, looping, events, bone curves and root motion) comes from the tables below, while
the parameters, states and transitions stay as authored in the files. The output is
committed; run this again after changing it:

    python3 scripts/generate_animation_content.py

A clip is a few key poses: each pose turns bones by Euler angles in degrees from their rest
(the skins' bones rest unturned) and may lift or drop the hips. Root motion is a
displacement in the model's own space (x right, y up, z forward) reached by the clip's end,
eased in and out; the moves that carry the pawn hold still for the first ROOT_HOLD seconds,
while the cross-fade into them runs, so none of their travel is lost to it.
"""
import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "content" / "animators"

# The humanoid skeleton under the skin's animated object, by bone.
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
HIPS_REST = [0.0, 0.0, 0.0]
ROOT_HOLD = 0.1
ROOT_STEPS = 8


def pose(**turns):
    """A key pose: bone=(x, y, z) degrees, and hips=(x, y, z) for the hips' offset."""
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


def clip(length, keys, loop=False, events=(), root=None):
    return {"length": length, "loop": loop, "events": list(events), "keys": keys, "root": root}


def ev(time, name):
    return {"time": time, "functionName": name}


def once(length, *poses):
    """Key poses spread evenly over the clip."""
    n = len(poses) - 1
    return [(length * i / n, p) for i, p in enumerate(poses)]


def sway(length, base, bone, amount):
    return cycle(length, 4, lambda t: {**base, bone: (0, amount * math.sin(t * 2 * math.pi), 0)})


HUMANOID = {
    "Locomotion": clip(0.8, cycle(0.8, 8, lambda t: stride(t, 35)), loop=True,
                       events=[ev(0.2, "FootstepLite"), ev(0.6, "FootstepLite")]),
    "MainMenuPose": clip(2, sway(2, ARMS_DOWN, "Chest", 3), loop=True),
    "Airborne": clip(1, cycle(1, 2, lambda t: {**ARMS_DOWN, "LeftThigh": (-40 - 10 * math.sin(t * 2 * math.pi), 0, 0),
                                                "RightThigh": (-20, 0, 0), "LeftLeg": (60, 0, 0),
                                                "RightLeg": (40, 0, 0)}), loop=True),
    "Land": clip(0.3, once(0.3, CROUCH, ARMS_DOWN), events=[ev(0.05, "Footstep")]),
    "TurnAround": clip(0.5, once(0.5, ARMS_DOWN, pose(Hips=(0, 90, 0), Chest=(0, 40, 0)), pose(Hips=(0, 180, 0)))),
    "Punch": clip(0.5, once(0.5, ARMS_DOWN, pose(RightUpperArm=(-90, 0, 0), Chest=(0, -30, 0)), ARMS_DOWN)),
    "Kick": clip(0.6, once(0.6, ARMS_DOWN, pose(RightThigh=(-90, 0, 0), Chest=(-15, 0, 0)), ARMS_DOWN)),
    "WeaponAttack": clip(0.6, once(0.6, ARMS_DOWN, pose(RightUpperArm=(-150, 0, 0)),
                                   pose(RightUpperArm=(-40, 0, 0), Chest=(25, 0, 0)), ARMS_DOWN)),
    "Shoot": clip(0.2, once(0.2, AIM, {**AIM, "RightUpperArm": (-95, 0, 0)}, AIM)),
    "Reload": clip(1.2, once(1.2, AIM, pose(RightUpperArm=(-40, 0, 0), LeftUpperArm=(-50, 20, 0),
                                           LeftForeArm=(-60, 0, 0)), AIM)),
    "DrawWeapon": clip(0.4, once(0.4, ARMS_DOWN, AIM)),
    "DrawInspectWeapon": clip(1.5, once(1.5, ARMS_DOWN, {**AIM, "RightHand": (0, 0, 60)}, {**AIM, "RightHand": (0, 0, -60)}, AIM)),
    "HolsterWeapon": clip(0.3, once(0.3, AIM, ARMS_DOWN)),
    "LeftArmAmbient": clip(1.0, once(1.0, AIM, pose(RightUpperArm=(-85, 0, 0), LeftUpperArm=(-20, 0, -40)), AIM)),
    "Zipline": clip(1, sway(1, pose(LeftUpperArm=(-170, 0, 0), RightUpperArm=(-170, 0, 0),
                                     LeftThigh=(-30, 0, 0), RightThigh=(-30, 0, 0)), "Hips", 4), loop=True),
    "ClimbOneMeter": clip(0.75, once(0.75, REACH_UP, PULL_UP, CROUCH, STAND), root=(0, 1.0, 0.5)),
    "ClimbTwoMeters": clip(1.2, once(1.2, REACH_UP, HANG, PULL_UP, CROUCH, STAND), root=(0, 2.0, 0.6)),
    "VaultOver": clip(1.0, once(1.0, ARMS_DOWN, pose(LeftUpperArm=(-60, 0, 0), RightUpperArm=(-60, 0, 0),
                                                    LeftThigh=(-90, 0, 30), RightThigh=(-90, 0, -30),
                                                    hips=(0, 0.1, 0)), CROUCH, STAND),
                      root=(0, 0.0, 2.0), ),
    "ClimbLedge": clip(0.5, once(0.5, HANG, PULL_UP, CROUCH, STAND), root=(0, 1.15, 0.6)),
    "LedgeHang": clip(1, sway(1, HANG, "Hips", 3), loop=True),
    "Dodge": clip(0.5, once(0.5, ARMS_DOWN, CROUCH, ARMS_DOWN)),
    "Slide": clip(0.9, once(0.9, CROUCH, {**CROUCH, "hips": (0, -0.6, 0), "LeftThigh": (-90, 0, 0),
                                           "LeftLeg": (0, 0, 0), "Chest": (-30, 0, 0)}, CROUCH)),
    "Alert": clip(0.8, once(0.8, ARMS_DOWN, pose(Head=(0, 30, 0), Chest=(0, 20, 0)), AIM)),
    "Taunt": clip(1.5, once(1.5, ARMS_DOWN, pose(LeftUpperArm=(0, 0, -150), RightUpperArm=(0, 0, 150)), ARMS_DOWN)),
    "TakeDamage": clip(0.5, once(0.5, ARMS_DOWN, pose(Chest=(-25, 0, 0), Head=(-20, 0, 0)), ARMS_DOWN)),
    "Collect": clip(0.8, once(0.8, ARMS_DOWN, {**CROUCH, "RightUpperArm": (-40, 0, 0)}, ARMS_DOWN)),
    "Throw": clip(0.7, once(0.7, ARMS_DOWN, pose(RightUpperArm=(-170, 0, 0), Chest=(-20, 0, 0)),
                            pose(RightUpperArm=(-60, 0, 0), Chest=(30, 0, 0)), ARMS_DOWN)),
    "RunToHeli": clip(0.7, cycle(0.7, 8, lambda t: stride(t, 40)), loop=True),
    "EnterHeli": clip(1.2, once(1.2, REACH_UP, PULL_UP, CROUCH)),
    "Death": clip(1.2, once(1.2, ARMS_DOWN, pose(hips=(0, -0.5, 0), LeftThigh=(-60, 0, 0), RightThigh=(-60, 0, 0),
                                                 LeftLeg=(90, 0, 0), RightLeg=(90, 0, 0)),
                            pose(hips=(0, -0.85, 0), Hips=(-90, 0, 0)))),
}


def r4(v):
    return [round(c, 4) for c in v]


def smooth(t):
    return t * t * (3 - 2 * t)


def curves(keys):
    """Each bone named by any key pose, with a key at every pose (unnamed: at rest)."""
    bones = sorted({b for _, p in keys for b in p if b != "hips"}, key=list(BONES).index)
    out = []
    if any("hips" in p for _, p in keys):
        out.append({"path": "Hips", "position": [
            {"time": round(t, 4), "value": r4([HIPS_REST[i] + p.get("hips", (0, 0, 0))[i] for i in range(3)])}
            for t, p in keys]})
    for bone in bones:
        rotation = [{"time": round(t, 4), "value": r4(p.get(bone, (0, 0, 0)))} for t, p in keys]
        entry = next((c for c in out if c["path"] == BONES[bone]), None)
        if entry:
            entry["rotation"] = rotation
        else:
            out.append({"path": BONES[bone], "rotation": rotation})
    return out


def root_motion(length, displacement):
    keys = [{"time": 0, "value": [0, 0, 0]}]
    for i in range(ROOT_STEPS + 1):
        t = ROOT_HOLD + (length - ROOT_HOLD) * i / ROOT_STEPS
        k = smooth(i / ROOT_STEPS)
        keys.append({"time": round(t, 4), "value": r4([c * k for c in displacement])})
    return {"position": keys}


def authored(entry):
    c = {"length": entry["length"], "loop": entry["loop"]}
    if entry["events"]:
        c["events"] = entry["events"]
    c["curves"] = curves(entry["keys"])
    if entry["root"]:
        c["rootMotion"] = root_motion(entry["length"], entry["root"])
    return c


def write(name, clips):
    path = ROOT / f"{name}.controller.json"
    document = json.loads(path.read_text())
    compact = {}
    for layer in document["layers"]:
        for state in layer["states"]:
            if state["name"] not in clips:
                raise SystemExit(f"{path.name}: no clip for the state {state['name']}")
            c = authored(clips[state["name"]])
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
    write("Humanoid", HUMANOID)


if __name__ == "__main__":
    main()
