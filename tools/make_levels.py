#!/usr/bin/env python3
"""Builds the level scene files of content/scenes from the compact level descriptions in
tools/levels/levels.json, and the house templates from tools/levels/houses.json.

A level description names its house (the block it belongs to), the stack arrangement, the
track length and ground pieces, and lists loose-brick patterns, obstacles, props and the
Repulsion body by their place along the track.  Everything else (runner, finish zone with its
column, finish line, cameras, intro path) is laid out from the track length.

Usage: tools/make-levels [--check]   (--check: fail if a committed file differs; writes nothing)
"""
import json
import math
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
SOURCE = Path(__file__).resolve().parent / "levels"

BRICK = "templates/Brick.json"
OBSTACLE = "templates/Obstacle.json"
SLOT = "templates/HouseSlot.json"
TRACK_HALF_WIDTH = 3.0
BRICK_Y = 0.2
# The finish zone stands this far before the end of the track and is this deep; thrown bricks
# fly up to 20 m ahead, so no obstacle may stand closer than this before its front edge, or
# bricks knocked off there would land in the zone in mid-throw.
ZONE_BEFORE_END = 14.0
ZONE_DEPTH = 1.0
OBSTACLE_CLEARANCE = 25.0
# The runner stops against an invisible wall this far past the finish line, before the house.
STOP_PAST_END = 4.0


def vec(*values):
    return [round(float(v), 3) for v in values]


# ----- loose bricks -------------------------------------------------------------------------

def brick_points(pattern):
    """World x, z of the bricks of one pattern."""
    kind = pattern["pattern"]
    z = pattern["z"]
    count = pattern.get("count", 5)
    step = pattern.get("spacing", 1.6)
    x = pattern.get("x", 0.0)
    if kind == "line":  # one file along the track
        return [(x, z + i * step) for i in range(count)]
    if kind == "row":  # across the track
        width = (count - 1) * step
        return [(x - width / 2 + i * step, z) for i in range(count)]
    if kind == "grid":
        rows, cols = pattern.get("rows", 3), pattern.get("cols", 3)
        width = (cols - 1) * step
        return [(x - width / 2 + c * step, z + r * step) for r in range(rows) for c in range(cols)]
    if kind == "zigzag":  # a file that swings from side to side
        amp = pattern.get("amplitude", 1.8)
        return [(x + amp * math.sin(i * math.pi / 3), z + i * step) for i in range(count)]
    if kind == "diagonal":
        x0, x1 = pattern.get("from", -2.0), pattern.get("to", 2.0)
        return [(x0 + (x1 - x0) * i / max(count - 1, 1), z + i * step) for i in range(count)]
    if kind == "arrow":  # a chevron pointing down the track
        half = count // 2
        pts = [(x, z + half * step)]
        for i in range(1, half + 1):
            pts += [(x - i * 0.8, z + (half - i) * step), (x + i * 0.8, z + (half - i) * step)]
        return pts[:count]
    raise SystemExit(f"unknown brick pattern {kind!r}")


def bricks_node(patterns):
    children = []
    for pattern in patterns:
        for x, z in brick_points(pattern):
            x = max(-TRACK_HALF_WIDTH + 0.6, min(TRACK_HALF_WIDTH - 0.6, x))
            children.append({"template": BRICK, "name": f"Brick {len(children)}",
                             "position": vec(x, BRICK_Y, z)})
    return {"name": "Bricks", "children": children}, len(children)


# ----- obstacles and props ------------------------------------------------------------------

def obstacle(name, x, z, width):
    return {"template": OBSTACLE, "name": name, "position": vec(x, 0.5, z),
            "scale": vec(width, 1, 0.6)}


def obstacles_node(descriptions):
    """A single obstacle sits directly under "Obstacles" and goes alone; the members of a group
    sit one level deeper, so the whole group goes when the runner bursts one of them."""
    children = []
    for i, item in enumerate(descriptions):
        if "group" in item:
            members = [obstacle(f"Obstacle {j}", m["x"], m.get("dz", 0), m.get("width", 1.2))
                       for j, m in enumerate(item["group"])]
            children.append({"name": f"Group {i}", "position": vec(0, 0, item["z"]),
                             "children": members})
        else:
            children.append(obstacle(f"Obstacle {i}", item["x"], item["z"], item.get("width", 1.2)))
    return {"name": "Obstacles", "children": children}


def obstacle_positions(level):
    """World z of every obstacle of a level: singles, group members (group z plus their dz)
    and the stop in front of the bouncing crate."""
    zs = []
    for item in level.get("obstacles", []):
        if "group" in item:
            zs += [item["z"] + m.get("dz", 0) for m in item["group"]]
        else:
            zs.append(item["z"])
    if "repulsion" in level:
        zs.append(level["repulsion"]["z"] + 1.6)
    return zs


def check_obstacle_clearance(level):
    front = level["length"] - ZONE_BEFORE_END - ZONE_DEPTH / 2
    for z in obstacle_positions(level):
        if z > front - OBSTACLE_CLEARANCE:
            raise SystemExit(f"{level['name']}: an obstacle at z {z:g} stands within "
                             f"{OBSTACLE_CLEARANCE:g} m of the finish zone (front edge at z {front:g})")


def repulsion_node(item):
    """A crate that bounces back down the track when it runs into the obstacle in front of it."""
    x, z = item["x"], item["z"]
    return {"name": "Repulsion", "children": [
        {"name": "Crate", "position": vec(x, 0.5, z), "components": [
            {"type": "MeshFilter", "mesh": "Box"},
            {"type": "MeshRenderer", "material": {"name": "Crate", "color": [0.55, 0.4, 0.25, 1]}},
            {"type": "RigidBody", "mass": 2, "constraints": 56},
            {"type": "BoxCollider"},
            {"type": "ScaleFeedback", "duration": 0.25},
            {"type": "Repulsion", "_timeJump": 0.5}]},
        obstacle("Crate Stop", x, z + 1.6, 1.6),
    ]}


def props_node(props):
    children = []
    for i, item in enumerate(props.get("cement", [])):
        children.append({"template": "templates/Cement.json", "name": f"Cement {i}",
                         "position": vec(item["x"], 0, item["z"])})
    for i, item in enumerate(props.get("taps", [])):
        children.append({"template": "templates/Tap.json", "name": f"Tap {i}",
                         "position": vec(item["x"], 0, item["z"])})
    for i, item in enumerate(props.get("rotators", [])):
        children.append({"template": "templates/Rotator.json", "name": f"Rotator {i}",
                         "position": vec(item["x"], 0, item["z"])})
    return {"name": "Props", "children": children}


# ----- track, runner, finish, cameras -------------------------------------------------------

def ground_nodes(level, end):
    pieces = level.get("ground", [{"length": end}])
    nodes, z = [], -10.0
    colours = [[0.78, 0.8, 0.82, 1], [0.7, 0.73, 0.76, 1]]
    for i, piece in enumerate(pieces):
        length = piece["length"] if i < len(pieces) - 1 else max(piece["length"], end - z)
        nodes.append({"name": f"Ground {i}", "tag": "Ground",
                      "position": vec(0, -0.5, z + length / 2), "scale": vec(2 * TRACK_HALF_WIDTH, 1, length),
                      "components": [{"type": "MeshFilter", "mesh": "Box"},
                                     {"type": "MeshRenderer", "material": {"name": "Ground", "color": colours[i % 2]}},
                                     {"type": "BoxCollider"}]})
        z += length
    # The plot the house stands on, wide enough for the build view.
    nodes.append({"name": "Plot", "position": vec(0, -0.52, end - 18), "scale": vec(30, 1, 30),
                  "components": [{"type": "MeshFilter", "mesh": "Box"},
                                 {"type": "MeshRenderer", "material": {"name": "Grass", "color": [0.45, 0.7, 0.35, 1]}}]})
    return nodes


def runner_node(type_place):
    return {"name": "Runner", "id": "runner", "tag": "Player", "position": vec(0, 0.5, 0),
            "components": [
                {"type": "MeshFilter", "mesh": "Box"},
                {"type": "MeshRenderer", "material": {"name": "Runner", "color": [0.95, 0.75, 0.2, 1]}},
                {"type": "RigidBody", "mass": 1, "constraints": 56},
                {"type": "BoxCollider"},
                {"type": "MoveForward", "_speedMove": 40, "_maxForwardSpeed": 9},
                {"type": "MoveSideways"},
                {"type": "Movement", "_minClamp": -2.5, "_maxClamp": 2.5},
                {"type": "Inventory", "_startPlace": {"ref": "startPlace"}, "typePlace": type_place},
                {"type": "DropPoint"}],
            "children": [
                {"name": "StartPlace", "id": "startPlace", "position": vec(0, -0.25, 1.0)},
                {"name": "Counter", "position": vec(0, 3, 0),
                 "components": [{"type": "Counter"}, {"type": "Billboard"}],
                 "children": [{"name": "Label", "scale": vec(0.5, 0.5, 0.5),
                               "components": [{"type": "TextLabel", "color": [1, 1, 1, 0], "fontSize": 1,
                                              "outlineColor": [0.09, 0.11, 0.22, 1], "outlineWidth": 0.07}]}]}]}


def finish_nodes(level, end, house_template):
    zone = end - ZONE_BEFORE_END
    house_z = end + 12
    return [
        {"name": "Player Camera", "id": "playerCam", "position": vec(0, 9, -9),
         "rotation": vec(38, 0, 0),
         "components": [{"type": "VirtualCamera", "priority": 1, "follow": {"ref": "runner"},
                         "followOffset": vec(0, 9, -9), "followDamping": 0.1}]},
        {"name": "Build Camera", "id": "buildCam", "position": vec(11, 11, house_z - 15),
         "components": [{"type": "VirtualCamera", "priority": 0, "lookAt": {"ref": "house"},
                         "lookAtOffset": vec(0, 2, 0)}]},
        {"name": "Observer Camera", "id": "observerCam", "position": vec(-12, 10, house_z - 12),
         "components": [{"type": "VirtualCamera", "priority": 3, "lookAt": {"ref": "house"},
                         "lookAtOffset": vec(0, 2, 0)},
                        {"type": "RotationFeedback", "axis": [0, 1, 0]}]},
        {"name": "Intro Path", "id": "path",
         "components": [{"type": "BezierPath", "points": [
             vec(-12, 10, house_z - 12), vec(-10, 12, end * 0.66), vec(6, 12, end * 0.33), vec(0, 9, -9)]}]},
        {"name": "Finish Zone", "position": vec(0, 1, zone),
         "components": [{"type": "RigidBody", "isKinematic": True},
                        {"type": "BoxCollider", "isTrigger": True, "size": vec(2 * TRACK_HALF_WIDTH, 2, ZONE_DEPTH)},
                        {"type": "CameraController", "_cameraPlayer": {"ref": "playerCam"},
                         "_cameraBuild": {"ref": "buildCam"}, "_cameraObserver": {"ref": "observerCam"},
                         "_cameraPath": {"ref": "path"}, "_moveTime": 2.5}],
         "children": [{"name": "Column", "position": vec(4.5, -0.75, 2),
                       "components": [{"type": "ColumnBricks"}]}]},
        {"name": "Finish Line", "id": "finish", "position": vec(0, 1, end),
         "components": [{"type": "RigidBody", "isKinematic": True},
                        {"type": "BoxCollider", "isTrigger": True, "size": vec(2 * TRACK_HALF_WIDTH, 2, 1)},
                        {"type": "Finish"}],
         "children": [dict({"template": house_template, "id": "house"},
                           position=vec(0, -1, house_z - end))]},
        # Past the line the runner coasts undriven; this wall stops it before the house.
        {"name": "Finish Stop", "position": vec(0, 1, end + STOP_PAST_END),
         "components": [{"type": "BoxCollider", "size": vec(2 * TRACK_HALF_WIDTH, 2, 1)}]},
    ]


def level_scene(level, houses):
    check_obstacle_clearance(level)
    end = level["length"]
    house_template = houses[level["house"]]["template"]
    bricks, brick_count = bricks_node(level["bricks"])
    nodes = ground_nodes(level, end + 30)
    nodes.append(runner_node(level["typePlace"]))
    nodes += [bricks, obstacles_node(level.get("obstacles", []))]
    if "repulsion" in level:
        nodes.append(repulsion_node(level["repulsion"]))
    nodes.append(props_node(level.get("props", {})))
    nodes += finish_nodes(level, end, house_template)
    return {"nodes": nodes}, brick_count


# ----- houses -------------------------------------------------------------------------------

BRICK_LENGTH, BRICK_HEIGHT, BRICK_DEPTH = 1.2, 0.4, 0.6  # the scale of templates/HouseSlot.json


def house_slots(house):
    """Slots of a house, course by course: the front and back walls run along x, the side walls
    along z (bricks turned 90 degrees); every other course is shifted half a brick."""
    slots = []
    width, depth, courses = house["width"], house["depth"], house["courses"]
    half_x = width * BRICK_LENGTH / 2
    half_z = depth * BRICK_LENGTH / 2
    for course in range(courses):
        y = BRICK_HEIGHT / 2 + BRICK_HEIGHT * course
        shift = BRICK_LENGTH / 4 if course % 2 else -BRICK_LENGTH / 4
        for i in range(width):
            x = -half_x + BRICK_LENGTH * (i + 0.5) + shift
            slots.append((x, y, -half_z - BRICK_DEPTH / 2, 0))
            slots.append((x, y, half_z + BRICK_DEPTH / 2, 0))
        for i in range(depth):
            z = -half_z + BRICK_LENGTH * (i + 0.5) - shift
            slots.append((-half_x - BRICK_DEPTH / 2 - abs(shift), y, z, 90))
            slots.append((half_x + BRICK_DEPTH / 2 + abs(shift), y, z, 90))
    return slots, BRICK_HEIGHT * courses


def house_template(house):
    slots, height = house_slots(house)
    children = []
    for i, (x, y, z, yaw) in enumerate(slots):
        children.append({"template": SLOT, "name": f"Slot {i}", "position": vec(x, y, z),
                         "rotation": vec(0, yaw, 0)})
    roof_colour = house["roof"]
    decorations = []
    roof = {"name": "Roof", "id": "roof", "active": False, "position": vec(0, height + 8, 0),
            "components": [{"type": "Roof"}],
            "children": [
                {"name": "Dust", "components": [{"type": "ParticleSystem", "playOnAwake": False,
                                                  "burstCount": 30, "startLifetime": 0.8, "startSpeed": 3}]},
                {"name": "Roof Place", "position": vec(0, -8, 0)},
                {"name": "Roof Mesh", "position": vec(0, 0.4, 0),
                 "scale": vec(house["width"] * BRICK_LENGTH + 2, 0.6, house["depth"] * BRICK_LENGTH + 2),
                 "components": [{"type": "MeshFilter", "mesh": house.get("roofMesh", "Box")},
                                {"type": "MeshRenderer", "material": {"name": "Roof", "color": roof_colour}}]}]}
    decorations.append(roof)
    for j, deco in enumerate(house.get("decorations", [])):
        decorations.append({
            "name": deco["name"], "id": f"deco{j}", "active": False,
            "position": vec(deco["position"][0], deco["position"][1] + 6, deco["position"][2]),
            "children": [
                {"name": "Sparkle", "components": [{"type": "ParticleSystem", "playOnAwake": False,
                                                     "burstCount": 12, "startLifetime": 0.6}]},
                {"name": "Place", "position": vec(0, -6, 0)},
                {"name": "Mesh", "scale": vec(*deco["scale"]),
                 "components": [{"type": "MeshFilter", "mesh": deco["mesh"]},
                                {"type": "MeshRenderer", "material": {"name": deco["name"], "color": deco["color"]}}]}]})
    refs = [{"ref": "roof"}] + [{"ref": f"deco{j}"} for j in range(len(decorations) - 1)]
    node = {"name": house["name"],
            "components": [{"type": "House", "_decorations": refs},
                           {"type": "SoundEffect", "sounds": [{"cue": "roof", "sound": "roof"}]}],
            "children": children + decorations}
    return node, len(slots)


# ----- driver -------------------------------------------------------------------------------

def dump(data):
    return json.dumps(data, indent=1) + "\n"


def main(argv):
    check = "--check" in argv
    houses = json.loads((SOURCE / "houses.json").read_text())["houses"]
    levels = json.loads((SOURCE / "levels.json").read_text())["levels"]
    outputs = {}
    summary = []
    for house in houses:
        node, count = house_template(house)
        if count < 24:
            raise SystemExit(f"house {house['name']} has only {count} slots")
        outputs[CONTENT / house["template"]] = dump(node)
        summary.append(f"{house['template']}: {count} slots")
    scenes = ["scenes/Main.json"]
    for level in levels:
        scene, count = level_scene(level, houses)
        if not 60 <= count <= 150:
            raise SystemExit(f"{level['name']} has {count} loose bricks (60 to 150 wanted)")
        path = f"scenes/{level['name']}.json"
        outputs[CONTENT / path] = dump(scene)
        scenes.append(path)
        summary.append(f"{path}: house {level['house']}, {count} bricks, {level['typePlace']}")
    outputs[CONTENT / "build.json"] = dump({"scenes": scenes})
    stale = [p for p, text in outputs.items() if not p.exists() or p.read_text() != text]
    if check:
        for p in stale:
            print(f"out of date: {p.relative_to(ROOT)}")
        return 1 if stale else 0
    for p in stale:
        p.parent.mkdir(parents=True, exist_ok=True)
        p.write_text(outputs[p])
    print("\n".join(summary))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
