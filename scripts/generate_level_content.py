#!/usr/bin/env python3
"""Writes the shipped level patterns, their prop skins and the skins' materials into
content/levels/. The output is committed; run this again after changing it:

    python3 scripts/generate_level_content.py

Each pattern is a record (its type) and a template at the record's name followed by
"Pattern": a path from the origin, an end point where the next pattern begins, a spawn point,
floor colliders along the path, trigger volumes and props whose look follows the environment.
A pattern that ends a level also holds the cameras of its level-complete view.
"""
import json
import math
import pathlib

import content_meshes

ROOT = pathlib.Path(__file__).resolve().parent.parent / "content" / "levels"

# Pattern types, as the game numbers them.
FORWARD_START, FORWARD, FORWARD_END, TRANSITION, MINI_BOSS, CHECKPOINT, LOOT_BOX = 0, 1, 2, 3, 5, 6, 7
BOSS, HOLD_GROUND, MISSILE_CHEST = 8, 9, 10

ENVIRONMENTS = {"City": [0.55, 0.55, 0.6, 1], "Desert": [0.85, 0.7, 0.45, 1], "Snow": [0.75, 0.8, 0.88, 1]}
PROP_KEYS = ["Crate", "Barrel"]
# Spawners wait for a trigger or level event to tell them (ExecuteOnType Manual), or spawn
# before their first frame (Start).
SPAWN_START, SPAWN_MANUAL = 1, 2
# Where forward patterns lay their throwables: (fraction of the path, offset beside it). Each
# is thrown once, so there are enough for a thrower to fell a player who stands and takes it.
THROWABLE_SPOTS = [(0.45, -3.2), (0.6, 3.2), (0.75, -3.2), (0.35, 3.2), (0.5, 3.2), (0.65, -3.2), (0.85, 3.2)]
# The scripted props' enumerations, as the game numbers them.
LOOP_SEQUENTIAL, DURATION_SPEED = 1, 0
ROTATION_CONSTANT, ROTATION_SMOOTH = 1, 1
RANDOMIZE_ON_AWAKE = 1
LAMP_COLOR = [1, 0.85, 0.6]
FLOOR_WIDTH = 8.0
# A turn's floor reaches this much further in on the inside of the curve: the view looks 10 m
# ahead along the path, so a player running where it looks cuts a 15 m turn by about 3 m of
# the 4 m to the edge, and by more when a fight turns the view towards the inside.
TURN_INNER_WIDENING = FLOOR_WIDTH
FLOOR_THICKNESS = 1.0
# What each pattern's floor is made of, for the sound of a step and a shot's impact on it;
# concrete where not named. Shots don't ricochet off sand.
FLOOR_SURFACES = {"ForwardLong": "SandSurface", "ForwardTurnLeft": "SandSurface", "ForwardRamp": "MetalSurface",
                  "HeliAmbush": "MetalSurface", "CheckpointBasic": "WoodSurface", "BossArena": "SandSurface",
                  "MissileChestBasic": "SandSurface", "MechaArena": "MetalSurface", "CorgiRescueEnd": "WoodSurface",
                  "CorgiDroneEnd": "SandSurface"}
WALL_HEIGHT, WALL_THICKNESS = 3.0, 0.5
TRIGGER_LAYER = 0


def vec(v):
    return [round(c, 4) for c in v]


def straight(length, rise=0.0):
    return [(0, 0, 0), (0, rise * 0.5, length * 0.5), (0, rise, length)], 0.0


def turn(radius, side):
    """A quarter circle to the left (side -1) or right (side 1)."""
    anchors = []
    for step in range(4):
        angle = math.radians(30 * step)
        anchors.append((side * (radius - radius * math.cos(angle)), 0, radius * math.sin(angle)))
    return anchors, 90.0 * side


def floor(anchors, turn_side=0, surface="ConcreteSurface"):
    """One box of the surface per stretch between anchors, lying under the path; a turn's boxes
    are widened on the inside of the curve (turn_side -1 left, 1 right)."""
    boxes = []
    widening = TURN_INNER_WIDENING if turn_side else 0.0
    for i, (a, b) in enumerate(zip(anchors, anchors[1:])):
        mid = [(a[k] + b[k]) / 2 for k in range(3)]
        dx, dy, dz = (b[k] - a[k] for k in range(3))
        length = math.sqrt(dx * dx + dy * dy + dz * dz) + FLOOR_WIDTH * 0.5
        yaw = math.degrees(math.atan2(dx, dz))
        pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
        # The box's right is (cos yaw, 0, -sin yaw); its middle moves half the widening inwards.
        shift = turn_side * widening * 0.5
        rad = math.radians(yaw)
        centre = [mid[0] + math.cos(rad) * shift, mid[1] - FLOOR_THICKNESS / 2, mid[2] - math.sin(rad) * shift]
        size = [FLOOR_WIDTH + widening, FLOOR_THICKNESS, round(length, 4)]
        boxes.append({
            "name": f"Floor{i}",
            "transform": {"position": vec(centre), "rotation": vec([pitch, yaw, 0])},
            "components": [{"type": "BoxCollider", "fields": {"size": size}},
                {"type": "Surface", "fields": {"isStatic": True, "material": surface,
                                               "doRicochets": surface != "SandSurface"}}]
            + content_meshes.drawn(content_meshes.box(size), content_meshes.FLOOR_MATERIAL),
        })
    return boxes


def trigger(name, position, size=(FLOOR_WIDTH, 3, 1), kind=None, fields=None):
    """A trigger volume; with a kind, the trigger component that reacts to it."""
    components = [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": list(size), "center": [0, size[1] / 2, 0]}}]
    if kind:
        components.append({"type": kind, "fields": fields or {}})
    return {
        "name": name,
        "layer": TRIGGER_LAYER,
        "transform": {"position": vec(position)},
        "components": components,
    }


CHECKPOINT_PATH = "Content/Checkpoint"
CARDS_PATH = f"{CHECKPOINT_PATH}/Cards"
# Close enough together that the three stand in the view of the player at its point.
CARD_XS = [-1.1, 0, 1.1]
CARD_Y, CARD_Z = 1.2, 7


def rect(size, position=(0, 0), anchors=((0.5, 0.5), (0.5, 0.5))):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchors[0]), "anchorMax": list(anchors[1]),
                                               "sizeDelta": list(size), "anchoredPosition": list(position)}}


def label(name, size, position, font_size):
    return {"name": name, "components": [rect(size, position),
                                         {"type": "Text", "fields": {"font": "GameFont", "text": "", "fontSize": font_size,
                                                                     "raycastTarget": False}}]}


def card_label(index):
    """A card's label in the HUD, placed over the card: its title above, its button below
    calling the checkpoint with the card's index, and the button's short message under it."""
    return {"name": f"Card{index}", "components": [rect((300, 360))], "children": [
        label("Title", (300, 60), (0, 140), 44),
        {"name": "Button", "components": [
            rect((280, 110), (0, -130)),
            {"type": "Image", "fields": {"sprite": "Button", "type": 1, "raycastTarget": True,
                                         "color": [0.2, 0.5, 0.95, 1]}},
            {"type": "Button", "fields": {"onClick": {"calls": [
                {"target": CHECKPOINT_PATH, "operation": "Checkpoint.SelectItem", "argument": index}]}}}],
         "children": [{"name": "Text", "components": [
             rect((0, 0), anchors=((0, 0), (1, 1))),
             {"type": "Text", "fields": {"font": "GameFont", "text": "", "fontSize": 40,
                                         "raycastTarget": False}}]}]},
        label("Popup", (300, 50), (0, -210), 32),
    ]}


def checkpoint_stop(position):
    """A checkpoint: the volume that starts its stop, the point the player is walked to, the
    point it looks at, and three cards (each a holder with a pivot for the item's model) whose
    labels, with the card group the checkpoint makes interactable, move into the HUD."""
    cards = [{"name": f"Card{i}", "transform": {"position": [x, CARD_Y, CARD_Z]},
              "children": [{"name": "Pivot"}]} for i, x in enumerate(CARD_XS)]
    labels = {"name": "Labels", "components": [rect((0, 0), anchors=((0, 0), (1, 1))), {"type": "CanvasGroup"}],
              "children": [card_label(i) for i in range(len(CARD_XS))]}
    return {
        "name": "Checkpoint",
        "transform": {"position": vec(position)},
        "components": [{"type": "Checkpoint", "fields": {
            "focusPoint": f"{CHECKPOINT_PATH}/FocusPoint",
            "playerPoint": f"{CHECKPOINT_PATH}/PlayerPoint",
            "canvasGroup": f"{CARDS_PATH}/Labels",
            "items": [{"holder": f"{CARDS_PATH}/Card{i}",
                       "pivot": f"{CARDS_PATH}/Card{i}/Pivot",
                       "titleText": f"{CARDS_PATH}/Labels/Card{i}/Title",
                       "button": f"{CARDS_PATH}/Labels/Card{i}/Button",
                       "buttonText": f"{CARDS_PATH}/Labels/Card{i}/Button/Text",
                       "buttonPopupText": f"{CARDS_PATH}/Labels/Card{i}/Popup"} for i in range(len(CARD_XS))],
        }}],
        "children": [
            trigger("CheckpointTrigger", (0, 0, -2), kind="CheckpointTrigger",
                    fields={"checkpoint": CHECKPOINT_PATH}),
            {"name": "PlayerPoint", "transform": {"position": [0, 0, 2]}},
            {"name": "FocusPoint", "transform": {"position": [0, 1.6, CARD_Z]}},
            {"name": "Cards", "components": [{"type": "CheckpointCardsWorldUI", "fields": {
                "checkpoint": CHECKPOINT_PATH, "content": f"{CARDS_PATH}/Labels",
                "cards": [f"{CARDS_PATH}/Labels/Card{i}" for i in range(len(CARD_XS))]}}],
             "children": cards + [labels]},
        ],
    }


CHEST_GAME = "Content/ChestGame"
CHEST_XS = [-1.4, 0, 1.4]
# The chests stand on a gantry above the path, so closed ones never block the way on.
CHEST_ROW_Z, CHEST_BASE_Y = 19, 2.4
CHEST_SIZE = [1.0, 0.8, 1.0]
# Behind the chests, so rockets and the view reach them first.
BLOCKER_Z, BLOCKER_HEIGHT = CHEST_ROW_Z + 2, 3


def chest_item(index, x):
    """One chest: its box, the destructible object it breaks into, the point its labels start
    from and the container of the enemy standing on it."""
    path = f"{CHEST_GAME}/Chests/Chest{index}"
    return {
        "name": f"Chest{index}",
        "transform": {"position": vec([x, CHEST_BASE_Y, CHEST_ROW_Z])},
        "components": [
            {"type": "BoxCollider", "fields": {"center": [0, CHEST_SIZE[1] / 2, 0], "size": CHEST_SIZE}},
            # First of the chest's hit targets, so that a touch ray hitting it finds the chest.
            {"type": "MissileChestItem", "fields": {
                "isStatic": True, "material": "WoodSurface", "destructibleObject": path,
                "worldUiPoint": f"{path}/UiPoint", "enemyContainer": f"{path}/EnemyContainer"}},
            {"type": "DestructibleObject", "fields": {
                "health": 30, "normalContent": f"{path}/Intact", "destroyedContent": f"{path}/Broken",
                "destructionDelay": {"min": 0, "max": 0}}},
        ],
        "children": [
            {"name": "Intact", "components": content_meshes.drawn(
                content_meshes.box(CHEST_SIZE, (0, CHEST_SIZE[1] / 2, 0)), "DefaultCrateMaterial")},
            {"name": "Broken", "active": False},
            {"name": "UiPoint", "transform": {"position": [0, CHEST_SIZE[1] + 2.2, 0]}},
            {"name": "EnemyContainer", "active": False},
        ],
    }


def missile_chest_game():
    """The chest game: its trigger, the point the player is walked to and the point it looks
    at, the rocket pickup, the row of chests with the best-prize board above it, and the
    blocker that holds the run until the game ends."""
    return {
        "name": "ChestGame",
        "components": [
            {"type": "MissileChest", "fields": {
                "progression": CHEST_GAME, "maxShots": 3,
                "focusPoint": f"{CHEST_GAME}/FocusPoint", "playerPoint": f"{CHEST_GAME}/PlayerPoint",
                "rocketPickup": f"{CHEST_GAME}/RocketPickup", "rocketLauncher": "RocketLauncher",
                "worldUI": f"{CHEST_GAME}/Board",
                "disableBlockers": {"calls": [
                    {"target": f"{CHEST_GAME}/Blocker", "operation": "SceneObject.SetActive", "argument": False}]}}},
            {"type": "MissileChestProgression"},
        ],
        "children": [
            trigger("MissileChestTrigger", (0, 0, 7), kind="MissileChestTrigger",
                    fields={"missileChest": CHEST_GAME, "enterOnlyOnce": True}),
            {"name": "PlayerPoint", "transform": {"position": [0, 0, 9]}},
            {"name": "FocusPoint", "transform": {"position": [0, CHEST_BASE_Y + 0.8, CHEST_ROW_Z]}},
            {"name": "RocketPickup", "transform": {"position": [0, 1, 9.5]},
             "components": [{"type": "MissileChestGearPickup", "fields": {
                 "colls": [], "modelHolder": f"{CHEST_GAME}/RocketPickup/ModelHolder"}}],
             "children": [{"name": "ModelHolder"}]},
            {"name": "Chests", "children": [chest_item(i, x) for i, x in enumerate(CHEST_XS)]},
            {"name": "Board", "template": "MissileChestBoard",
             "transform": {"position": [0, CHEST_BASE_Y + 3.4, CHEST_ROW_Z + 0.5]}},
            {"name": "Blocker", "transform": {"position": [0, 0, BLOCKER_Z]},
             "components": [{"type": "BoxCollider", "fields": {
                 "size": [FLOOR_WIDTH, BLOCKER_HEIGHT, 0.5], "center": [0, BLOCKER_HEIGHT / 2, 0]}}]
             + content_meshes.drawn(content_meshes.box((FLOOR_WIDTH, BLOCKER_HEIGHT, 0.5), (0, BLOCKER_HEIGHT / 2, 0)),
                                    content_meshes.WALL_MATERIAL)},
        ],
    }


def chest_guards():
    """One guard standing on each chest, placed under it so the chest takes it in."""
    guards = []
    for i, x in enumerate(CHEST_XS):
        chest = f"{CHEST_GAME}/Chests/Chest{i}"
        guards.append(spawner(f"ChestGuardSpawner{i}", (x, CHEST_BASE_Y + CHEST_SIZE[1], CHEST_ROW_Z), "ChestGuard",
                              fields={"spawnOn": SPAWN_START, "customParent": {"enabled": True, "value": chest},
                                      "events": {"spawned": {"calls": [
                                          {"target": chest, "operation": "MissileChestItem.OnEnemySpawned"}]}}}))
    return {"name": "Spawners", "children": guards}


def prop(index, key, position):
    return {
        "name": f"{key}{index}",
        "transform": {"position": vec(position)},
        "components": [
            *content_meshes.drawn(content_meshes.prop_mesh(key), f"Default{key}Material"),
            {"type": "Prop", "fields": {"key": key, "parts": [{"meshRenderer": f"Content/Props/{key}{index}",
                                                               "meshFilter": f"Content/Props/{key}{index}"}]}},
        ],
    }


# The props' pauses are fixed: a random one would draw from the shared random stream all through
# the level, so the enemies' choices after it would change with every prop added.


def lamps(anchors):
    """Two warm lamps above the path's edges: the game's own point lights."""
    return {"name": "Lamps", "children": [
        {"name": f"Lamp{i}", "transform": {"position": vec(above(side_of(anchors, fraction, offset), 4))},
         "components": [{"type": "PointLight", "fields": {"radius": 12, "intesity": 1.5, "col": LAMP_COLOR}}]}
        for i, (fraction, offset) in enumerate([(0.25, -4.5), (0.75, 4.5)])]}


def above(point, height):
    return [point[0], point[1] + height, point[2]]


def block(name, size, position=(0, 0, 0), collider=True):
    """A visible box; a solid one beside the path is still out of everyone's way."""
    components = content_meshes.drawn(content_meshes.box(size), "DefaultCrateMaterial")
    if collider:
        components.insert(0, {"type": "BoxCollider", "fields": {"size": list(size)}})
    return {"name": name, "transform": {"position": vec(position)}, "components": components}


def sliding_door(anchors, fraction, offset):
    """A blocker beside the path that rises and sinks between two waypoints."""
    at = side_of(anchors, fraction, offset)
    root = "Content/SlidingDoor"
    door = block("Door", (0.3, 3, 2), above(at, 1.5))
    door["components"].append({"type": "AnimatedMovement", "fields": {
        "animationEventSound": "SoundBlocker",
        "waypoints": [f"{root}/Down", f"{root}/Up"],
        "loopMode": LOOP_SEQUENTIAL,
        "time": 1.5,
        "timeCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
        "useSpecialDelayAfterLastPoint": True,
        "delayAfterLastPoint": {"min": 1.5, "max": 1.5}}})
    return {"name": "SlidingDoor", "children": [
        door,
        {"name": "Down", "transform": {"position": vec(above(at, 1.5))}},
        {"name": "Up", "transform": {"position": vec(above(at, 4))}}]}


def moving_platform(anchors, offset):
    """A platform gliding along the path's side at a steady speed, its look smoothed between
    physics steps."""
    root = "Content/MovingPlatform"
    start, stop = side_of(anchors, 0.2, offset), side_of(anchors, 0.8, offset)
    platform = {"name": "Platform", "transform": {"position": vec(start)}, "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        {"type": "BoxCollider", "fields": {"size": [2, 0.3, 2]}},
        {"type": "AnimatedMovement", "fields": {
            "graphicsHolder": f"{root}/Platform/Graphics",
            "waypoints": [f"{root}/Start", f"{root}/Stop"],
            "loopMode": LOOP_SEQUENTIAL,
            "durationUnit": DURATION_SPEED,
            "speed": 2,
            "delayBeforeEachPoint": {"min": 0.75, "max": 0.75}}}],
        "children": [block("Graphics", (2, 0.3, 2), collider=False)]}
    return {"name": "MovingPlatform", "children": [
        platform,
        {"name": "Start", "transform": {"position": vec(start)}},
        {"name": "Stop", "transform": {"position": vec(stop)}}]}


def swinging_barrier(anchors, fraction, offset):
    """An arm beside the path swinging back and forth about its post, never over the floor."""
    pivot = {"name": "SwingingBarrier", "transform": {"position": vec(side_of(anchors, fraction, offset))},
             "components": [{"type": "AnimatedRotation", "fields": {
                 "fromAngle": [0, -60, 0], "toAngle": [0, 60, 0], "time": 1.5, "type": ROTATION_SMOOTH,
                 "delayAfterReachingTarget": {"min": 0.5, "max": 0.5}}}],
             "children": [block("Arm", (0.2, 0.2, 1.5), (0, 1, 0.75 if offset > 0 else -0.75), collider=False)]}
    return pivot


def turning_fan(anchors, fraction, offset):
    """A fan on a post beside the path, turning steadily about its own axis."""
    return {"name": "TurningFan", "transform": {"position": vec(above(side_of(anchors, fraction, offset), 3))},
            "components": [{"type": "AnimatedRotation", "fields": {
                "mode": ROTATION_CONSTANT, "constantAngle": [0, 0, 30], "speed": 4}}],
            "children": [block("Blades", (2.4, 0.2, 0.1), collider=False)]}


def crate(name, position):
    """A solid crate standing on the floor; not a destructible, which the bot would take for a
    target."""
    return block(name, (1, 1, 1), above(position, 0.5))


def crate_arrangements(anchors):
    """Three arrangements of crates at the path's edge, clear of the throwables; one of them is
    there, chosen from the level's random stream when the pattern is made."""
    layouts = [[(0.2, 3.5)], [(0.15, -3.5), (0.25, -3.5)], [(0.25, 3.5), (0.25, -3.5)]]
    root = "Content/CrateArrangements"
    return {"name": "CrateArrangements", "components": [{"type": "ObjectRandomizer", "fields": {
        "randomizationType": RANDOMIZE_ON_AWAKE, "objects": [f"{root}/Arrangement{i}" for i in range(len(layouts))],
        "activeObjectCount": 1}}],
            "children": [{"name": f"Arrangement{i}", "children": [
                crate(f"Crate{j}", side_of(anchors, f, o)) for j, (f, o) in enumerate(spots)]}
                for i, spots in enumerate(layouts)]}


def placed_crate(anchors):
    """A crate put at one of three spots at the path's edge, or left where it stands."""
    root = "Content/PlacedCrate"
    spots = [(0.3, 3.5), (0.55, -3.5), (0.8, 3.5)]
    return {"name": "PlacedCrate", "components": [{"type": "TransformRandomizer", "fields": {
        "randomizationType": RANDOMIZE_ON_AWAKE, "target": f"{root}/Crate",
        "transforms": [f"{root}/Spot{i}" for i in range(len(spots))]}}],
            "children": [crate("Crate", side_of(anchors, 0.65, -3.5))]
            + [{"name": f"Spot{i}", "transform": {"position": vec(side_of(anchors, f, o))}}
               for i, (f, o) in enumerate(spots)]}


def spawner(name, position, pawn_data, kind="PawnSpawner", fields=None, yaw=180):
    """A spawner facing back along the path, toward the oncoming player."""
    spawner_fields = {"spawnOn": SPAWN_MANUAL, "pawnData": pawn_data}
    spawner_fields.update(fields or {})
    return {"name": name, "transform": {"position": vec(position), "rotation": [0, yaw, 0]},
            "components": [{"type": kind, "fields": spawner_fields}]}


def patrol_path(name, points, playback=2):
    """A patrol path of nodes at the points, walked back and forth by default."""
    return {"name": name,
            "components": [{"type": "PatrolPath", "fields": {
                "nodes": [f"Content/Spawners/{name}/Node{i}" for i in range(len(points))], "playback": playback}}],
            "children": [{"name": f"Node{i}", "transform": {"position": vec(p)},
                          "components": [{"type": "PawnPathNode", "fields": {"pauseDuration": 1.0}}]}
                         for i, p in enumerate(points)]}


def throwables(anchors):
    """Loose crates beside the path around the spawners, within a thrower's search of either."""
    return {"name": "Throwables", "children": [
        {"name": f"Throwable{i}", "template": "ThrowableCrate",
         "transform": {"position": vec(side_of(anchors, fraction, offset))}}
        for i, (fraction, offset) in enumerate(THROWABLE_SPOTS)]}


def spawn_calls(spawner_names, kind="PawnSpawner"):
    """The calls that start the named spawners of a pattern."""
    return {"calls": [{"target": f"Content/Spawners/{name}", "operation": f"{kind}.Spawn"}
                      for name in spawner_names]}


def loot_crate(name, position, crate="LootCrate"):
    """A spot for a loot crate; the level lets one of its crate spawners place one, so it
    never spawns by itself."""
    return {"name": name, "transform": {"position": vec(position), "rotation": [0, 180, 0]},
            "components": [{"type": "LootCrateSpawner", "fields": {
                "spawnOn": SPAWN_MANUAL, "lootCratePrefab": crate,
                "defaultLootDrops": ["CrateCoins"], "gearLootDrops": ["CrateGear"]}}]}


def patrolling_spawners(anchors, pawn_data="ForwardEnemies", extra=None):
    """Two spawners beside the path ahead, the first walking a patrol across it, a loot-crate
    spot and any extra spawners."""
    a, b = side_of(anchors, 0.55, -2.5), side_of(anchors, 0.55, 2.5)
    path = patrol_path("PatrolPath", [a, b])
    walker = spawner("EnemySpawner0", a, pawn_data, fields={"pawnModifiers": {
        "patrolPath": {"enabled": True, "value": "Content/Spawners/PatrolPath"}}})
    guard = spawner("EnemySpawner1", side_of(anchors, 0.8, 1.5), pawn_data, fields={"spawnModifiers": {"spawnRadius": 1}})
    crate = loot_crate("CrateSpawner", side_of(anchors, 0.4, -3.3))
    return {"name": "Spawners", "children": [path, walker, guard, crate] + (extra or [])}


def look_from(name, position, target):
    """A static camera at the position, turned toward the target (yaw right, pitch down)."""
    dx, dy, dz = (target[k] - position[k] for k in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return {"name": name, "transform": {"position": vec(position), "rotation": vec([pitch, yaw, 0])},
            "components": [{"type": "StaticCamera"}]}


def level_complete_cameras(stop):
    """Two views of the player stopped at the level's end, one from each side ahead of it."""
    eye = (stop[0], stop[1] + 1.6, stop[2])
    return [look_from(f"LevelCompleteCamera{i}", (stop[0] + side * 4, stop[1] + 3, stop[2] + 7), eye)
            for i, side in enumerate([-1, 1])]


def point_at(anchors, fraction):
    """A point on the polyline of the anchors at the fraction of its length."""
    lengths = [math.dist(a, b) for a, b in zip(anchors, anchors[1:])]
    target = sum(lengths) * fraction
    for (a, b), length in zip(zip(anchors, anchors[1:]), lengths):
        if target <= length:
            t = target / length if length else 0
            return [a[k] + (b[k] - a[k]) * t for k in range(3)]
        target -= length
    return list(anchors[-1])


def side_of(anchors, fraction, offset):
    p = point_at(anchors, fraction)
    q = point_at(anchors, min(1.0, fraction + 0.01))
    dx, dz = q[0] - p[0], q[2] - p[2]
    norm = math.hypot(dx, dz) or 1.0
    return [p[0] + dz / norm * offset, p[1], p[2] - dx / norm * offset]


def invisible_walls(floors):
    """A wall along each long side of every floor box, so that no floor's side lets a runner off;
    a floor's ends stay open, to the next floor or across a gap."""
    walls = []
    for box in floors:
        size = box["components"][0]["fields"]["size"]
        pitch, yaw, _ = box["transform"].get("rotation", [0, 0, 0])
        centre = box["transform"]["position"]
        rad = math.radians(yaw)
        for side in (-1, 1):
            reach = side * (size[0] + WALL_THICKNESS) / 2
            position = [centre[0] + math.cos(rad) * reach, centre[1] + WALL_HEIGHT / 2, centre[2] - math.sin(rad) * reach]
            walls.append({"name": f"{box['name']}{'Left' if side < 0 else 'Right'}",
                          "transform": {"position": vec(position), "rotation": vec([pitch, yaw, 0])},
                          "components": [{"type": "BoxCollider", "fields": {
                              "size": [WALL_THICKNESS, WALL_HEIGHT + FLOOR_THICKNESS, size[2]]}}]})
    return walls


def pattern(name, kind, shape, extras=None, fields=None, cameras=None, spawners=None, spawn_trigger=None,
            triggers=None, placed=None, floors=None):
    """A pattern of the shape; spawn_trigger is the (kind, fields) of the component on its spawn
    volume, triggers further volumes after it, placed objects after the spawners; floors, when
    given, in place of one under each stretch of the path."""
    anchors, end_yaw = shape
    floors = floors or floor(anchors, int(math.copysign(1, end_yaw)) if end_yaw else 0,
                             FLOOR_SURFACES.get(name, "ConcreteSurface"))
    spawn_kind, spawn_fields = spawn_trigger or (None, None)
    cameras = cameras or []
    end = anchors[-1]
    props = []
    for i, fraction in enumerate([0.3, 0.7]):
        props.append(prop(i, PROP_KEYS[i % len(PROP_KEYS)], side_of(anchors, fraction, 3.0 if i % 2 else -3.0)))
    content = {
        "name": "Content",
        "children": [
            {"name": "Floors", "children": floors},
            {"name": "Props", "children": props},
            lamps(anchors),
            {"name": "Background", "active": False},
            {"name": "InvisibleWalls", "active": False, "children": invisible_walls(floors)},
            {"name": "Triggers", "children": [trigger("SpawnTrigger", point_at(anchors, 0.2), kind=spawn_kind,
                                                       fields=spawn_fields)]
             + (triggers or [])},
        ] + (extras or []) + ([spawners] if spawners else []) + (placed or []),
    }
    pattern_fields = {
        "path": "Path",
        "content": "Content",
        "endPoint": "EndPoint",
        "spawnPoint": "SpawnPoint",
        "props": [f"Content/Props/{p['name']}" for p in props],
        "backgroundContent": "Content/Background",
        "invisibleWallContent": "Content/InvisibleWalls",
        "revivePoints": [],
    }
    if cameras:
        pattern_fields["levelCompleteCameras"] = [c["name"] for c in cameras]
    pattern_fields.update(fields or {})
    template = {
        "components": [{"type": "Pattern", "fields": pattern_fields}],
        "children": [
            {"name": "Path", "components": [{"type": "SplinePath", "fields": {
                "bezierPath": {"controlMode": 3, "anchors": [vec(a) for a in anchors]}}}]},
            {"name": "EndPoint", "transform": {"position": vec(end), "rotation": [0, end_yaw, 0]}},
            {"name": "SpawnPoint", "transform": {"position": vec(point_at(anchors, 0.05))}},
            content,
        ] + cameras,
    }
    record = {"type": "PatternData", "fields": {"type": kind, "weight": 1}}
    return name, record, template


def forward(name, shape, by_level_event=False, clear_at_end=False, scripted=None, turret_at=None):
    """A forward pattern whose spawn volume starts its two patrolling spawners (and, at
    turret_at = (fraction, offset), a turret beside the path), through a trigger or a level
    event; with clear_at_end, a volume just before its end removes those left. `scripted`
    makes the pattern's scripted props from its anchors."""
    anchors = shape[0]
    names = ["EnemySpawner0", "EnemySpawner1"]
    extra = []
    if turret_at:
        extra.append(spawner("TurretSpawner", side_of(anchors, *turret_at), "Turret"))
        names.append("TurretSpawner")
    if by_level_event:
        start = ("LevelEvent", {"onVolumeEnter": {"events": spawn_calls(names)}})
    else:
        start = ("GenericTrigger", {"onEnter": spawn_calls(names)})
    end = anchors[-1]
    clear = [trigger("ClearTrigger", (end[0], end[1], end[2] - 1.5), kind="GenocideTrigger",
                     fields={"pawnSpawners": [f"Content/Spawners/{n}" for n in names]})] if clear_at_end else []
    scripted_props = [make(anchors) for make in scripted or []]
    return pattern(name, FORWARD, shape, spawners=patrolling_spawners(anchors, extra=extra), spawn_trigger=start,
                   triggers=clear, placed=[throwables(anchors)] + scripted_props)


def turret_row(name, shape):
    """A straight stretch guarded by a turret on each side near its end, with a soldier between;
    the spawn volume wakes them all."""
    anchors = shape[0]
    turrets = [spawner(f"TurretSpawner{i}", side_of(anchors, 0.75, side * 3.5), "Turret")
               for i, side in enumerate([-1, 1])]
    soldier = spawner("EnemySpawner0", side_of(anchors, 0.6, 1.0), "ForwardEnemies")
    crate = loot_crate("CrateSpawner", side_of(anchors, 0.45, 3.3), crate="SteelLootCrate")
    names = [t["name"] for t in turrets] + ["EnemySpawner0"]
    return pattern(name, FORWARD, shape, spawners={"name": "Spawners", "children": turrets + [soldier, crate]},
                   spawn_trigger=("GenericTrigger", {"onEnter": spawn_calls(names)}))


HELI_Z, HELI_HEIGHT, HELI_BLOCKER_Z = 30, 3.5, 18
HELI_BLOCKER_HEIGHT = 1.2  # low: the shots and the view pass over it to the helicopter



def fight_barrier(z):
    """A metal barrier across the path that holds the player until a fight is over (a level
    event or a spawner's end switches it off)."""
    size = (FLOOR_WIDTH, HELI_BLOCKER_HEIGHT, 0.5)
    center = (0, HELI_BLOCKER_HEIGHT / 2, 0)
    return {"name": "Blocker", "transform": {"position": [0, 0, z]},
            "components": [{"type": "BoxCollider", "fields": {"size": list(size), "center": list(center)}},
                           # The player's shots start at its muzzle, right against the barrier: they pass.
                           {"type": "Surface", "fields": {"isStatic": True, "material": "MetalSurface",
                                                          "destroyProjectiles": False}}]
            + content_meshes.drawn(content_meshes.box(size, center), content_meshes.WALL_MATERIAL)}

def heli_ambush(name, shape):
    """A helicopter with two gunners aboard hovers over the path; a low barrier holds the run
    until it is down (the vehicle spawner's end takes the barrier away)."""
    anchors = shape[0]
    heli = {"name": "HeliSpawner", "transform": {"position": [0, HELI_HEIGHT, HELI_Z], "rotation": [0, 180, 0]},
            "components": [{"type": "VehicleSpawner", "fields": {
                "spawnOn": SPAWN_MANUAL, "vehiclePrefab": "HelicopterEnemy", "spawnPawnsOn": SPAWN_START,
                "pawnSpawns": [{"data": "HoldGroundSoldier"}, {"data": "HoldGroundSoldier"}],
                "events": {"finished": {"calls": [
                    {"target": "Content/Blocker", "operation": "SceneObject.SetActive", "argument": False}]}}}}]}
    crate = loot_crate("CrateSpawner", side_of(anchors, 0.3, -3.3))
    blocker = fight_barrier(HELI_BLOCKER_Z)
    return pattern(name, FORWARD, shape, [blocker], spawners={"name": "Spawners", "children": [heli, crate]},
                   spawn_trigger=("GenericTrigger", {"onEnter": spawn_calls(["HeliSpawner"], "VehicleSpawner")}))


MECHA_PATH = "Content/Mecha"
MECHA_TORSO = "Body/Model/Torso"
# The mecha walks in from MECHA_Z to its action points 8 m nearer; the player is held at the
# barrier, where the attack area lies across the path, and the level ends just past it.
MECHA_Z, MECHA_BLOCKER_Z, MECHA_END_Z = 34, 14, 18
MECHA_AREA_Z, MECHA_AREA_HALF_WIDTH = 13.3, 3.5


def mecha_arena(name, shape):
    """The mecha boss: its walk in starts at the spawn volume, its attacks land on the attack
    area across the path before a low barrier (its beams and the player's shots pass over it),
    and its destruction takes the barrier away, so the player runs on into the level's end."""
    anchors = shape[0]
    core_calls = [{"path": f"{MECHA_TORSO}/{side}Arm/Core", "type": "DestructibleObject", "fields": {
        "onDestroyed": {"calls": [
            {"target": f"{MECHA_PATH}/{MECHA_TORSO}/{side}Arm", "operation": "MechaArm.DestroyCore"},
            {"target": MECHA_PATH, "operation": "BossMechaVehicle.CoreDestroyed"}]}}} for side in ("Right", "Left")]
    mecha = {"name": "Mecha", "template": "Mecha", "transform": {"position": [0, 0, MECHA_Z]}, "overrides": [
        {"path": "", "type": "BossMechaVehicle", "fields": {
            "actionEvent": {"calls": [{"target": MECHA_PATH, "operation": "MechaCombatBehaviour.ExecuteAttack"}]},
            "onDeath": {"calls": [{"target": MECHA_PATH, "operation": "MechaCombatBehaviour.OnDeath"}]}}},
        {"path": "", "type": "MechaCombatBehaviour", "fields": {"patternAttackArea": "Content/AttackArea"}},
        {"path": "", "type": "DestructibleObject", "fields": {"onDestroyed": {"calls": [
            {"target": "Content/Blocker", "operation": "SceneObject.SetActive", "argument": False}]}}},
    ] + core_calls}
    area = {"name": "AttackArea", "components": [{"type": "PatternAttackArea", "fields": {
        "startPoint": "Content/AttackArea/Start", "endPoint": "Content/AttackArea/End"}}],
        "children": [{"name": "Start", "transform": {"position": [-MECHA_AREA_HALF_WIDTH, 0, MECHA_AREA_Z]}},
                     {"name": "End", "transform": {"position": [MECHA_AREA_HALF_WIDTH, 0, MECHA_AREA_Z]}}]}
    blocker = {"name": "Blocker", "transform": {"position": [0, 0, MECHA_BLOCKER_Z]},
               "components": [{"type": "BoxCollider", "fields": {
                   "size": [FLOOR_WIDTH, HELI_BLOCKER_HEIGHT, 0.5], "center": [0, HELI_BLOCKER_HEIGHT / 2, 0]}},
                   {"type": "Surface", "fields": {"isStatic": True, "material": "MetalSurface",
                                                  "destroyProjectiles": False}}]
               + content_meshes.drawn(content_meshes.box((FLOOR_WIDTH, HELI_BLOCKER_HEIGHT, 0.5),
                                                         (0, HELI_BLOCKER_HEIGHT / 2, 0)), content_meshes.WALL_MATERIAL)}
    end = (0, 0, MECHA_END_Z)
    extras = [mecha, area, blocker, {"name": "RevivePoint", "transform": {"position": [0, 0, 4]}},
              trigger("LevelEndTrigger", end, kind="LevelEndTrigger")]
    activate = {"onEnter": {"calls": [{"target": MECHA_PATH, "operation": "BossMechaVehicle.Activate"}]},
                "enterOnlyOnce": True}
    return pattern(name, BOSS, shape, extras, {"revivePoints": ["Content/RevivePoint"]},
                   cameras=level_complete_cameras(end), spawn_trigger=("GenericTrigger", activate))


# Traversal obstacles across a straight path along +z. The walls to climb and vault and the
# ledge's block are solid: the moves' clips carry the runner over them, the climbs and the
# ledge's climb onto their tops. The barrier to slide under is a look without a collider; a
# gap has no floor under it.
OBSTACLES = "Content/Obstacles"
MOVE_WIDTH = FLOOR_WIDTH - 1
CLIMB_ONE_METER, CLIMB_TWO_METERS, VAULT_OVER = 0, 1, 2


def floor_spans(spans, y=0.0, surface="ConcreteSurface"):
    """Floor boxes under a straight path, one per (start, end) stretch along it."""
    def span(i, a, b):
        size = [FLOOR_WIDTH, FLOOR_THICKNESS, b - a]
        return {"name": f"Floor{i}", "transform": {"position": vec([0, y - FLOOR_THICKNESS / 2, (a + b) / 2])},
                "components": [{"type": "BoxCollider", "fields": {"size": size}},
                               {"type": "Surface", "fields": {"isStatic": True, "material": surface,
                                                              "doRicochets": surface != "SandSurface"}}]
                + content_meshes.drawn(content_meshes.box(size), content_meshes.FLOOR_MATERIAL)}
    return [span(i, a, b) for i, (a, b) in enumerate(spans)]


def move_volume(name, z, height, depth, kind, fields=None):
    """A trigger volume across the path whose component starts a move as the runner enters, once:
    a slide swaps the runner's colliders, which leaves the volume and enters it again where the
    runner lies."""
    return {"name": name, "layer": TRIGGER_LAYER, "transform": {"position": vec([0, height / 2, z])},
            "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [MOVE_WIDTH, height, depth]}},
                           {"type": kind, "fields": dict(fields or {}, enterOnlyOnce=True)}]}


def climb_wall(name, z, climb_type):
    """A wall of one or two metres to climb, or a low one to vault."""
    height = 2.0 if climb_type == CLIMB_TWO_METERS else 1.0
    kind = "VaultTrigger" if climb_type == VAULT_OVER else "ClimbTrigger"
    node = move_volume(name, z, height, 0.6, kind, {"climbType": climb_type})
    node["children"] = [block("Wall", (FLOOR_WIDTH, height, 0.6), (0, 0, 0.4))]
    return node


def slide_barrier(name, z):
    """A low barrier across the path to slide under."""
    node = move_volume(name, z, 2.0, 1.5, "SlideUnderTrigger")
    node["children"] = [block("Bar", (FLOOR_WIDTH, 0.4, 0.4), (0, 0.6, 0.5), collider=False)]
    return node


# A jump lands this far beyond the far side's edge, with the whole body over the floor.
LANDING_DEPTH = 1.5


def jump_gap(name, take_off, landing):
    """A jump zone just before a gap's near edge that carries the runner along its arc to a
    landing line past the far one."""
    root = f"{OBSTACLES}/{name}"

    def edge(edge_name, z):
        return {"name": edge_name, "components": [{"type": "TransformEdge", "fields": {
            "leftPoint": f"{root}/{edge_name}/Left", "rightPoint": f"{root}/{edge_name}/Right"}}],
            "children": [{"name": "Left", "transform": {"position": [-2, 0, z]}},
                         {"name": "Right", "transform": {"position": [2, 0, z]}}]}
    zone = move_volume("Zone", take_off - 0.5, 2.0, 1.0, "JumpZone", {
        "startEdge": f"{root}/StartEdge", "endEdge": f"{root}/EndEdge", "speed": 6, "height": 3})
    return {"name": name, "children": [zone, edge("StartEdge", take_off), edge("EndEdge", landing)]}


def zipline(name, start, stop, high=3.5, low=2.8):
    """A rope from one rooftop to the next, grabbed just before its start."""
    root = f"{OBSTACLES}/{name}"
    rope = {"name": "Rope", "components": [
        {"type": "SplinePath", "fields": {"bezierPath": {"controlMode": 3, "anchors": [[0, high, start], [0, low, stop]]}}},
        {"type": "RailGenerator", "fields": {"radius": 0.05}},
        {"type": "Zipline", "fields": {"path": f"{root}/Rope", "lookAtPath": f"{root}/Rope",
                                       "railGenerator": f"{root}/Rope"}}]}
    grab = move_volume("Grab", start - 0.5, 2.0, 1.0, "ZiplineTrigger", {"zipline": f"{root}/Rope"})
    return {"name": name, "children": [rope, grab]}


def ledge_run(name, z, height, length):
    """A block across the path whose top edge the runner grabs, shimmies along and climbs over."""
    root = f"{OBSTACLES}/{name}"
    wall = block("Block", (FLOOR_WIDTH, height, length), (0, height / 2, z + length / 2))
    points = [{"name": f"Point{i}", "transform": {"position": [x, height, z]}, "components": [{"type": "LedgePoint"}]}
              for i, x in enumerate([-2, 0, 2])]
    group = {"name": "Ledge", "components": [{"type": "LedgeGroup", "fields": {
        "ledgePoints": [f"{root}/Ledge/Point{i}" for i in range(len(points))]}}], "children": points}
    return {"name": name, "children": [wall, group]}


def speed_stretch(name, z, length, max_speed=1.2):
    return move_volume(name, z, 2.0, length, "SpeedTrigger",
                       {"modifier": {"accelerationMult": 1, "maxSpeedMult": max_speed, "damping": 0}})


def focus_stretch(name, z, length, point):
    node = move_volume(name, z, 2.0, length, "FocusPointTrigger", {"focusPoint": f"{OBSTACLES}/{name}/Point"})
    node["children"] = [{"name": "Point", "transform": {"position": vec([point[0], point[1], point[2] - z])}}]
    return node


def obstacles(pieces):
    return {"name": "Obstacles", "children": pieces}


# Cover and props in the fights: crates to stand behind, explosive barrels among the enemies,
# crates to break, and loose crates for throwers (each thrown once: five, enough for two throwers
# to fell a player who stands and takes it), at (distance along the path, offset beside it).
def fight_props(spots):
    kinds = {"cover": lambda i, at: crate(f"Cover{i}", at),
             "barrel": lambda i, at: {"name": f"Barrel{i}", "template": "ExplosiveBarrel", "transform": {"position": vec(at)}},
             "breakable": lambda i, at: {"name": f"Breakable{i}", "template": "WoodenCrate",
                                         "transform": {"position": vec(at)}},
             "throwable": lambda i, at: {"name": f"Throwable{i}", "template": "ThrowableCrate",
                                         "transform": {"position": vec(at)}}}
    return {"name": "FightProps", "children": [kinds[kind](i, [x, 0, z]) for i, (kind, z, x) in enumerate(spots)]}


def straight_fight(length, z, pawn_data="ForwardEnemies", spread=2.5):
    """Two spawners across the path at z, the first walking a patrol between them, and a loot
    crate spot before them."""
    a, b = (-spread, 0, z), (spread, 0, z)
    walker = spawner("EnemySpawner0", a, pawn_data, fields={"pawnModifiers": {
        "patrolPath": {"enabled": True, "value": "Content/Spawners/PatrolPath"}}})
    guard = spawner("EnemySpawner1", (1.5, 0, min(length - 4, z + 8)), pawn_data,
                    fields={"spawnModifiers": {"spawnRadius": 1}})
    return {"name": "Spawners", "children": [patrol_path("PatrolPath", [a, b]), walker, guard,
                                             loot_crate("CrateSpawner", (-3.3, 0, z - 6))]}


def start_volume(z, names, kind="PawnSpawner"):
    return trigger("FightTrigger", (0, 0, z), kind="GenericTrigger", fields={"onEnter": spawn_calls(names, kind)})


def traversal_forward(name, length, pieces, spans, fight_at, props, kind=FORWARD):
    """A straight pattern of obstacles and a fight after them, started as the runner comes near."""
    fight = straight_fight(length, fight_at) if fight_at else None
    triggers = [start_volume(fight_at - 14, ["EnemySpawner0", "EnemySpawner1"])] if fight_at else []
    return pattern(name, kind, straight(length), [obstacles(pieces)], spawners=fight, triggers=triggers,
                   placed=[fight_props(props)], floors=floor_spans(spans))


def traversal_patterns():
    return [
        # A low wall to vault and a barrier to slide under, then a fight among crates.
        traversal_forward("ForwardVaultSlide", 40, [climb_wall("Vault", 8, VAULT_OVER), slide_barrier("Slide", 16)],
                          [(0, 40)], 30, [("cover", 26, -3), ("cover", 27, 3), ("barrel", 33, -3.2),
                                          ("throwable", 29, 3.2), ("throwable", 34, -3.2),
                                          ("throwable", 31, 3.2), ("throwable", 36, 3.2), ("throwable", 38, -3.2)]),
        # A one-metre wall and a two-metre one to climb; barrels stand among the enemies.
        traversal_forward("ForwardClimb", 40, [climb_wall("LowWall", 7, CLIMB_ONE_METER),
                                               climb_wall("HighWall", 15, CLIMB_TWO_METERS)],
                          [(0, 40)], 30, [("barrel", 31, 2.8), ("barrel", 35, -2.8), ("breakable", 25, -3.2),
                                          ("throwable", 28, 3.2), ("throwable", 33, -3.2),
                                          ("throwable", 30, -3.2), ("throwable", 37, 3.2), ("throwable", 38, -3.2)]),
        # A gap in the floor, jumped across; the fight waits on the far side.
        traversal_forward("ForwardGap", 40, [jump_gap("Jump", 12, 20)], [(0, 12), (20 - LANDING_DEPTH, 40)], 31,
                          [("cover", 27, 3), ("breakable", 28, -3.2), ("barrel", 36, 3),
                           ("throwable", 30, -3.2), ("throwable", 34, 3.2),
                           ("throwable", 33, -3.2), ("throwable", 37, -3.2), ("throwable", 39, 3.2)]),
        # Two rooftops with a rope between them: a faster run up to it with the view on the rope's
        # end, the ride over the gap, and a fight on the far roof.
        traversal_forward("ForwardRooftops", 60, [speed_stretch("RunUp", 6, 6), focus_stretch("LookOver", 6, 6, (0, 3, 30)),
                                                  zipline("Zipline", 12, 32)],
                          [(0, 14), (26, 60)], 50, [("cover", 44, 3), ("barrel", 54, -3), ("throwable", 47, 3.2),
                                                    ("throwable", 52, -3.2), ("throwable", 49, -3.2),
                                                    ("throwable", 56, 3.2), ("throwable", 57, -3.2)]),
        # A block across the path to grab, shimmy along and climb onto; the fight comes after it.
        traversal_forward("ForwardLedge", 44, [ledge_run("LedgeRun", 10, 1.5, 8)], [(0, 44)], 34,
                          [("cover", 30, -3), ("breakable", 31, 3.2), ("barrel", 38, 3),
                           ("throwable", 33, -3.2), ("throwable", 37, 3.2),
                           ("throwable", 35, -3.2), ("throwable", 40, -3.2), ("throwable", 41, 3.2)]),
        # A quiet way over from one stretch to the next: a jump across a gap and a barrier to
        # slide under, with no one to fight.
        traversal_forward("TransitionBridge", 34, [jump_gap("Jump", 8, 15), slide_barrier("Slide", 24)],
                          [(0, 8), (15 - LANDING_DEPTH, 34)], None, [("cover", 20, 3.2), ("breakable", 28, -3.2)], kind=TRANSITION),
        mini_boss("MiniBossShield", 44),
        loot_box("LootBoxCache", 30),
    ]


MINI_BOSS_BLOCKER_Z = 24


def mini_boss(name, length):
    """A shielded soldier and two gunmen in waves stand behind a low barrier across the path (the
    shots pass over it); once the last of them is down, the level event takes the barrier away."""
    names = ["ShieldSpawner", "GunnerSpawner0", "GunnerSpawner1"]
    wave = {"waves": 2, "waveDuration": 4, "mustDieToProceed": True}
    children = [spawner("ShieldSpawner", (0, 0, 30), "ShieldSoldier", fields={"waveData": wave}),
                spawner("GunnerSpawner0", (-2.8, 0, 33), "RangedSoldier", fields={"waveData": wave}),
                spawner("GunnerSpawner1", (2.8, 0, 33), "RangedSoldier")]
    event = {"name": "Cleared", "components": [{"type": "LevelEvent", "fields": {
        "pawnSpawners": [f"Content/Spawners/{n}" for n in names],
        "onPawnsKilled": {"disableObjects": ["Content/Blocker"]}}}]}
    blocker = fight_barrier(MINI_BOSS_BLOCKER_Z)
    props = fight_props([("cover", 18, -3), ("cover", 19, 3), ("barrel", 31, -3.3), ("barrel", 32, 3.3),
                         ("throwable", 28, 3.2), ("throwable", 29, -3.2)])
    return pattern(name, MINI_BOSS, straight(length), [blocker, event],
                   spawners={"name": "Spawners", "children": children},
                   spawn_trigger=("GenericTrigger", {"onEnter": spawn_calls(names)}), placed=[props])


def loot_box(name, length):
    """A cache of loot crates along the path, each placed at the pattern's start, among crates to
    break."""
    spots = [(-3, 10), (3, 14), (-3, 18), (3, 22)]
    crates = []
    for i, (x, z) in enumerate(spots):
        spot = loot_crate(f"CrateSpawner{i}", (x, 0, z), crate="SteelLootCrate" if i == len(spots) - 1 else "LootCrate")
        spot["components"][0]["fields"]["spawnOn"] = SPAWN_START
        crates.append(spot)
    props = fight_props([("breakable", 12, 3.2), ("breakable", 20, -3.2), ("cover", 25, 3)])
    return pattern(name, LOOT_BOX, straight(length), spawners={"name": "Spawners", "children": crates}, placed=[props])


def patterns():
    level_end_stop = (0, 0, 28)
    level_end = [trigger("LevelEndTrigger", level_end_stop, kind="LevelEndTrigger")]
    finale = level_complete_cameras(level_end_stop)
    checkpoint = [checkpoint_stop((0, 0, 15))]
    arena = [
        {"name": "AttackAreas", "children": [
            {"name": f"Area{i}", "components": [{"type": "PatternAttackArea", "fields": {
                "startPoint": f"Content/AttackAreas/Area{i}/Start", "endPoint": f"Content/AttackAreas/Area{i}/End"}}],
             "children": [{"name": "Start", "transform": {"position": [x, 0, 10]}},
                          {"name": "End", "transform": {"position": [x, 0, 30]}}]}
            for i, x in enumerate([-3, 3])]},
        trigger("BossTrigger", (0, 0, 6), kind="GenericTrigger", fields={"onEnter": spawn_calls(["BossSpawner"])}),
        {"name": "RevivePoint", "transform": {"position": [0, 0, 4]}},
    ]
    boss = {"name": "Spawners", "children": [spawner("BossSpawner", (0, 0, 24), "Boss", "BossSpawner", {
        "aoeRadius": 4, "patternAttackPoints": [f"Content/AttackAreas/Area{i}" for i in range(2)]})]}
    hold = [{"name": "Forcefields", "components": [{"type": "ForcefieldToggler", "fields": {"toggleDelay": 10}}]},
            # One stand: entering again mid-fight would start the waves a second time.
            trigger("HoldGroundTrigger", (0, 0, 8), kind="HoldGroundTrigger", fields={
                "enterOnlyOnce": True, "weapon": "Content/MountedGun",
                "spawners": [f"Content/Spawners/HoldGroundSpawner{i}" for i in range(2)]})]
    mounted_gun = [{"name": "MountedGun", "template": "MountedGun", "transform": {"position": [0, 0, 10]}}]
    # Three waves each from two spots; a wave waits until the gunman before it is down.
    hold_waves = {"name": "Spawners", "children": [
        spawner(f"HoldGroundSpawner{i}", (x, 0, 22), "HoldGroundSoldier", fields={
            "spawnModifiers": {"spawnRadius": 1.5, "spawnDelay": 1.0 + i},
            "waveData": {"waves": 3, "waveDuration": 4, "mustDieToProceed": True}})
        for i, x in enumerate([-2.5, 2.5])]}
    start_shape, checkpoint_shape = straight(20), straight(30)
    return [
        pattern("ForwardStartBasic", FORWARD_START, start_shape, placed=[turning_fan(start_shape[0], 0.6, 6)]),
        forward("ForwardBasic", straight(30), scripted=[crate_arrangements, lambda a: sliding_door(a, 0.7, -6)]),
        forward("ForwardLong", straight(45), clear_at_end=True, scripted=[lambda a: swinging_barrier(a, 0.4, 6)]),
        forward("ForwardTurnLeft", turn(15, -1), by_level_event=True),
        forward("ForwardTurnRight", turn(15, 1), by_level_event=True),
        forward("ForwardRamp", straight(30, 3), turret_at=(0.95, 3.5),
                scripted=[lambda a: moving_platform(a, 6.5)]),
        turret_row("ForwardTurrets", straight(35)),
        heli_ambush("HeliAmbush", straight(40)),
        pattern("ForwardEndBasic", FORWARD_END, straight(30), level_end, cameras=finale),
        pattern("CheckpointBasic", CHECKPOINT, checkpoint_shape, checkpoint, {"checkpoint": CHECKPOINT_PATH},
                placed=[placed_crate(checkpoint_shape[0])]),
        pattern("BossArena", BOSS, straight(40), arena + level_end,
                {"revivePoints": ["Content/RevivePoint"]}, cameras=finale, spawners=boss),
        mecha_arena("MechaArena", straight(40)),
        pattern("HoldGroundBasic", HOLD_GROUND, straight(30), hold, spawners=hold_waves, placed=mounted_gun),
        pattern("MissileChestBasic", MISSILE_CHEST, straight(30), [missile_chest_game()],
                {"missileChest": CHEST_GAME}, spawners=chest_guards()),
    ]



# Cutscene patterns and the scene action components of the shipped patterns. The cutscene
# patterns' types. The scenes' animator controllers, with the bones their clips key, are
# scripts/generate_animation_content.py's.
INTRO, FORWARD_END_CORGI = 4, 11


def animated(name, address, position=(0, 0, 0), enabled=True, components=(), children=(), active=True, rotation=None):
    """An object with an animator of the controller, and further components."""
    transform = {"position": vec(position)}
    if rotation:
        transform["rotation"] = rotation
    node = {"name": name, "transform": transform,
            "components": [{"type": "Animator", "enabled": enabled, "fields": {"controller": address}}] + list(components),
            "children": list(children)}
    if not active:
        node["active"] = False
    return node


def model(name, position, material="DefaultCrateMaterial"):
    """A piece of a scene's look."""
    return {"name": name, "transform": {"position": vec(position)},
            "components": content_meshes.drawn(content_meshes.box((1, 1, 1)), material),
            "children": []}


def bone(name, position, children=()):
    """A bone of an animated object's clips, unturned at rest; what it carries is its children."""
    return {"name": name, "transform": {"position": vec(position)}, "children": list(children)}


def pet(name, position, active=True):
    """The hero's corgi with its model's animator, at its path in PET_PATHS; its clips turn the
    head, the tail and the legs on the body, and bob the body."""
    body = bone("Body", (0, 0.3, 0), [bone("Head", (0, 0.12, 0.3)), bone("Tail", (0, 0.08, -0.3)),
                                     bone("FrontLegs", (0, -0.12, 0.2)), bone("BackLegs", (0, -0.12, -0.2))])
    return animated(name, "Pet", position, components=[
        {"type": "Corgi", "fields": {"graphics": PET_PATHS[name]}},
        {"type": "CorgiGraphics", "fields": {"animator": PET_PATHS[name]}}], children=[body], active=active)


def framing(target, pitch, yaw, distance, fov):
    """A cutscene camera framing that follows the target transform."""
    return {"followSettings": {"followTargetType": 1, "followTargetTransform": target},
            "eulerSettings": {"pitch": pitch, "yaw": yaw}, "fov": fov, "distance": distance}


INTRO_SCENE = "Content/IntroScene"
PET_PATHS = {"IntroPet": f"{INTRO_SCENE}/Cage/IntroPet"}


def intro_scene():
    """The intro: a cage over the pet that closes on it, a character who walks up, takes the
    cage into his hands and carries it off through a door, and an enemy the camera turns to."""
    # The cage's gate swings down on its hinge at the top of the front; the door turns on its
    # hinge at one side; the character's clips turn the body, head, arms and legs.
    cage = animated("Cage", "IntroCage", (1, 0, 12), children=[pet("IntroPet", (0, 0, 0)), bone("Gate", (0, 0.8, 0.4))])
    body = bone("Body", (0, 1.0, 0), [bone("Head", (0, 0.55, 0)), bone("LeftArm", (-0.25, 0.4, 0)),
                                     bone("RightArm", (0.25, 0.4, 0))])
    character = animated("Character", "IntroCharacter", (1, 0, 14.5), rotation=[0, 180, 0],
                         children=[body, bone("LeftLeg", (-0.12, 0.9, 0)), bone("RightLeg", (0.12, 0.9, 0)),
                                   {"name": "Hold", "transform": {"position": [0, 1, 0.5]}}])
    door = animated("Door", "IntroDoor", (1, 0, 19), children=[bone("Hinge", (-0.6, 0, 0))])
    return animated("IntroScene", "IntroScene", components=[
        {"type": "IntroCutscene", "fields": {
            "cutsceneKey": "Intro", "introAnimator": INTRO_SCENE,
            "cageFocus": framing(f"{INTRO_SCENE}/Cage", 20, 210, 4, 50),
            "enemyFocus": framing(f"{INTRO_SCENE}/EnemyFocus", 10, 180, 7.5, 60)}},
        {"type": "IntroAnimator", "fields": {
            "introCutscene": INTRO_SCENE, "cageTransform": f"{INTRO_SCENE}/Cage",
            "characterHoldTransform": f"{INTRO_SCENE}/Character/Hold",
            "objectsToDisable": [f"{INTRO_SCENE}/Character", f"{INTRO_SCENE}/Door"],
            "petAnimator": PET_PATHS["IntroPet"], "mainAnimator": INTRO_SCENE,
            "cageAnimator": f"{INTRO_SCENE}/Cage", "characterAnimator": f"{INTRO_SCENE}/Character",
            "doorAnimator": f"{INTRO_SCENE}/Door"}}],
        children=[cage, character, door, {"name": "EnemyFocus", "transform": {"position": [1, 1.5, 22]}}])


RESCUE = "Content/Rescue"
PET_PATHS["RescuePet"] = f"{RESCUE}/RescuePet"
# The rescue's drone hangs above the path near its end. The level-end volume spans the end
# around the pet's landing point, up to a wall: the view turns to the drone and then the pet,
# and the hero, drawn to them, is inside the volume when it is switched on.
DRONE_AT, RESCUE_END_Z, RESCUE_LENGTH = (0, 6, 34), 34, 44


def rescue():
    drone = f"{RESCUE}/DroneRoot/Drone"
    destroyed = [{"target": RESCUE, "operation": "CorgiRescueSequence.DroneAttacked"},
                 {"target": RESCUE, "operation": "CorgiRescueSequence.DroneDestroyed"},
                 {"target": f"{RESCUE}/DroneRoot/Drone", "operation": "ActionExecuterBase.Execute"},
                 {"target": f"{RESCUE}/Spotlight", "operation": "ObjectToggler.Disable"}]
    drone_root = {"name": "DroneRoot", "active": False, "transform": {"position": vec(DRONE_AT)}, "children": [
        {"name": "Drone", "components": [
            {"type": "BoxCollider", "fields": {"size": [1.4, 0.6, 1.4]}},
            {"type": "DestructibleObject", "fields": {
                "health": 10, "normalContent": f"{drone}/Intact", "destroyedContent": f"{drone}/Broken",
                "destructionDelay": {"min": 0, "max": 0}, "onDestroyed": {"calls": destroyed}}},
            camera_shake("ShakeExplosion", "SoundExplosion")],
         "children": [model("Intact", (0, 0, 0), "DefaultBarrelMaterial"), {"name": "Broken", "active": False},
                      {"name": "Grip", "transform": {"position": [0, -1, 0]}}]}]}
    lights = {"name": "Spotlight", "components": [{"type": "ObjectToggler", "fields": {
        "enableOn": 2, "disableOn": 4, "objects": [f"{RESCUE}/Spotlight/Beam"]}}],
        "children": [{"name": "Beam", "active": False, "transform": {"position": vec(DRONE_AT)}}]}
    return {"name": "Rescue", "components": [{"type": "CorgiRescueSequence", "fields": {
        "pet": PET_PATHS["RescuePet"], "catchedFollowPoint": f"{drone}/Grip",
        "droneParentTransform": f"{RESCUE}/DroneRoot", "droneTransform": drone,
        "levelCompleteTrigger": "Content/Triggers/LevelEndTrigger",
        "playerGoToPoint": f"{RESCUE}/GoToPoint", "corgiFallPoint": f"{RESCUE}/FallPoint"}}],
        "children": [drone_root, pet("RescuePet", (DRONE_AT[0], DRONE_AT[1] - 1, DRONE_AT[2]), active=False), lights,
                     {"name": "FallPoint", "transform": {"position": [0, 0, DRONE_AT[2]]}},
                     {"name": "GoToPoint", "transform": {"position": [0, 0, RESCUE_END_Z + 4]}}]}


def camera_shake(shake, sound):
    """A camera shake with its sound, run only when called."""
    return {"type": "CameraShakeExecuter", "fields": {"shakeData": shake, "sound": sound}}


def end_wall(z):
    """A wall across the path that holds the run at the level's end."""
    return {"name": "EndWall", "transform": {"position": [0, 0, z]},
            "components": [{"type": "BoxCollider", "fields": {"size": [FLOOR_WIDTH, 3, 0.5], "center": [0, 1.5, 0]}}]
            + content_meshes.drawn(content_meshes.box((FLOOR_WIDTH, 3, 0.5), (0, 1.5, 0)), content_meshes.WALL_MATERIAL)}


DRONE_SCENE = "Content/DroneCutscene"
PET_PATHS["DronePet"] = f"{DRONE_SCENE}/DronePet"
DRONE_PET_AT = (0, 0, 20)


def drone_cutscene():
    """The pet waits ahead on the path; once no enemy is in the player's sights a volume opens
    whose entry starts the cutscene: a drone flies in, grabs the pet and carries it off while
    the helicopter arrives and the finish zone opens."""
    root = f"{DRONE_SCENE}/DroneRoot"
    # The contents' claw closes its jaws on the catch; the flight carries the body and the
    # contents, with the pet in their grip.
    claw = bone("Claw", (0, -0.8, 0), [bone("LeftJaw", (-0.15, 0, 0)), bone("RightJaw", (0.15, 0, 0))])
    contents = animated("Contents", "DroneContents",
                        children=[{"name": "Grip", "transform": {"position": [0, -1, 0]}}, claw])
    drone_root = animated("DroneRoot", "DroneFlight", (DRONE_PET_AT[0], 4, DRONE_PET_AT[2]), enabled=False, active=False,
                          components=[{"type": "CorgiDroneAnimator", "fields": {
                              "cutscene": DRONE_SCENE, "pet": PET_PATHS["DronePet"],
                              "catchedFollowPoint": f"{root}/Contents/Grip", "catchedRotatePoint": f"{root}/Contents/Grip",
                              "droneParentTransform": root, "levelFinishZone": "Content/Triggers/LevelEndTrigger",
                              "helicopterTransform": f"{DRONE_SCENE}/Helicopter",
                              "helicopterAnimator": f"{DRONE_SCENE}/Helicopter", "droneParentAnimator": root,
                              "droneContentsAnimator": f"{root}/Contents"}},
                              camera_shake("ShakeLedgeGrab", "SoundMetalImpact")],
                          children=[contents, model("Body", (0, 0.3, 0), "DefaultBarrelMaterial")])
    helicopter = animated("Helicopter", "Helicopter", (4, 6, 34), active=False, children=[airframe()])
    return {"name": "DroneCutscene", "components": [{"type": "CorgiDroneCutscene", "fields": {
        "cutsceneKey": "Drone", "corgiDroneAnimator": root, "corgiFocusCamera": f"{DRONE_SCENE}/CorgiCamera",
        "cutsceneStartTrigger": "Content/Triggers/CutsceneStart"}}],
        "children": [pet("DronePet", DRONE_PET_AT), drone_root, helicopter,
                     look_from("CorgiCamera", (3, 2.5, DRONE_PET_AT[2] - 5), (0, 1.5, DRONE_PET_AT[2]))]}


HELICOPTER = "Content/Helicopter"


def airframe(children=()):
    """What a helicopter's clips fly (the airframe, carrying what is given) and spin (the rotor)."""
    return bone("Airframe", (0, 0, 0), [model("Body", (0, 1.5, 0)), bone("Rotor", (0, 2.6, 0))] + list(children))


def helicopter(position):
    """The level-end helicopter: its climb point, on the airframe so that the hero aboard lifts
    off with it, faces back along the path toward the camera; the pad stays."""
    return animated("Helicopter", "Helicopter", position, components=[{"type": "LevelCompleteHelicopter", "fields": {
        "climbPoint": f"{HELICOPTER}/Airframe/ClimbPoint", "heliPivotTransform": f"{HELICOPTER}/Pivot",
        "heliAnimator": HELICOPTER, "staticGeometryContent": f"{HELICOPTER}/Scenery"}}],
        children=[airframe([{"name": "ClimbPoint", "transform": {"position": [0, 0.5, -2], "rotation": [0, 180, 0]}}]),
                  {"name": "Pivot", "transform": {"position": [0, 2, 0]}},
                  {"name": "Scenery", "children": [model("Pad", (0, 0, 0))]}])


def cutscene_patterns():
    stop = (0, 0, 20)
    rescue_stop = (0, 0, RESCUE_END_Z)
    return [
        pattern("IntroStart", INTRO, straight(30), [intro_scene()]),
        pattern("ForwardEndHelicopter", FORWARD_END, straight(40),
                [helicopter((0, 0, 30)), end_wall(36)],
                triggers=[trigger("LevelEndTrigger", stop, kind="LevelEndTrigger")],
                cameras=level_complete_cameras(stop)),
        pattern("CorgiRescueEnd", FORWARD_END_CORGI, straight(RESCUE_LENGTH), [rescue(), end_wall(RESCUE_LENGTH - 2)],
                spawn_trigger=("GenericTrigger", {"onEnter": {"calls": [
                    {"target": RESCUE, "operation": "CorgiRescueSequence.ActivateDrone"},
                    {"target": f"{RESCUE}/Spotlight", "operation": "ObjectToggler.Enable"}]}}),
                triggers=[dict(trigger("LevelEndTrigger", rescue_stop, size=(FLOOR_WIDTH, 3, 16),
                                       kind="LevelEndTrigger"), active=False)],
                cameras=level_complete_cameras(rescue_stop)),
        pattern("CorgiDroneEnd", FORWARD_END_CORGI, straight(40), [drone_cutscene(), end_wall(30)],
                spawn_trigger=("GenericTrigger", {"onEnter": {"calls": [
                    {"target": DRONE_SCENE, "operation": "CorgiDroneCutscene.NearbyEnemyCheck"}]}}),
                triggers=[dict(trigger("CutsceneStart", (0, 0, 10), size=(FLOOR_WIDTH, 3, 4), kind="GenericTrigger",
                                       fields={"enterOnlyOnce": True, "onEnter": {"calls": [
                                           {"target": DRONE_SCENE, "operation": "PatternCutscene.ActivateCutscene"}]}}),
                               active=False),
                          dict(trigger("LevelEndTrigger", (0, 0, 26), size=(FLOOR_WIDTH, 3, 8), kind="LevelEndTrigger"),
                               active=False)],
                cameras=level_complete_cameras((0, 0, 26))),
    ]


# The pattern that keeps an explosive barrel beside the path, a new one a while after each blast, at
# (fraction of the path, offset beside it), clear of the props and throwables.
DISPENSED_BARRELS = {"ForwardLong": (0.12, -3.5)}
BARREL_DELAY = 6.0


def add_scene_actions(built):
    """Dispensed barrels in the straight forward patterns."""
    for name, _, template in built:
        if name in DISPENSED_BARRELS:
            content = next(c for c in template["children"] if c["name"] == "Content")
            path = next(c for c in template["children"] if c["name"] == "Path")
            points = path["components"][0]["fields"]["bezierPath"]["anchors"]
            fraction, offset = DISPENSED_BARRELS[name]
            content["children"].append({"name": "BarrelDispenser", "transform": {
                "position": vec(side_of(points, fraction, offset))},
                "components": [{"type": "ObjectDispenser", "fields": {
                    "objectTemplate": "ExplosiveBarrel", "spawnDelay": BARREL_DELAY}}]})
    return built


def write(path, document):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, indent=2) + "\n")


def main():
    for name, record, template in add_scene_actions(patterns() + traversal_patterns() + cutscene_patterns()):
        write(ROOT / "patterns" / f"{name}.record.json", record)
        write(ROOT / "patterns" / f"{name}Pattern.template.json", template)
    write(ROOT / "skins" / "PropShader.shader.json",
          {"properties": [{"name": "_Color", "type": 0, "default": [1, 1, 1, 1]}]})
    for key in PROP_KEYS:
        looks = dict(ENVIRONMENTS, Default=[0.8, 0.8, 0.8, 1])
        for environment, color in looks.items():
            write(ROOT / "skins" / f"{environment}{key}Material.material.json",
                  {"shader": "PropShader", "colors": [{"name": "_Color", "value": color}]})
            write(ROOT / "skins" / f"{environment}{key}.record.json",
                  {"type": "PropSkinData", "fields": {"parts": [{"material": f"{environment}{key}Material"}]}})
    content_meshes.write_all(write, ROOT / "skins")


if __name__ == "__main__":
    main()
