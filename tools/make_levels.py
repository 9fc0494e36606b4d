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

import dressing
import scenery

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
SOURCE = Path(__file__).resolve().parent / "levels"

BRICK = "templates/Brick.json"
OBSTACLE = "templates/Obstacle.json"
SLOT = "templates/HouseSlot.json"
TRACK_HALF_WIDTH = 3.0
BRICK_Y = 0.2
# A loose brick lies along x (templates/Brick.json is 1.2 long); the first stands clear of the
# runner's start, at z 0.
LOOSE_BRICK_HALF_LENGTH = 0.6
FIRST_BRICK_Z = 1.5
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
    if kind == "arrow":  # a chevron pointing down the track, its arms `spread` apart a step
        half = count // 2
        spread = pattern.get("spread", 0.8)
        pts = [(x, z + half * step)]
        for i in range(1, half + 1):
            pts += [(x - i * spread, z + (half - i) * step), (x + i * spread, z + (half - i) * step)]
        return pts[:count]
    raise SystemExit(f"unknown brick pattern {kind!r}")


def check_bricks_on_track(level):
    """Every loose brick lies wholly on the track, between the runner's start and the front of
    the finish zone; the message names the level, the pattern and the brick."""
    most_x = TRACK_HALF_WIDTH - LOOSE_BRICK_HALF_LENGTH
    last_z = level["length"] - ZONE_BEFORE_END - ZONE_DEPTH / 2
    for p, pattern in enumerate(level.get("bricks", [])):
        for b, (x, z) in enumerate(brick_points(pattern)):
            if abs(x) > most_x + 1e-6 or not FIRST_BRICK_Z <= z <= last_z:
                raise SystemExit(
                    f"{level['name']}: brick {b} of pattern {p} ({pattern['pattern']}) at x {x:.2f}, "
                    f"z {z:.2f} lies outside the track (x within {most_x:g} of the middle, "
                    f"z from {FIRST_BRICK_Z:g} to the finish zone at {last_z:g})")


def bricks_node(patterns):
    children = []
    for pattern in patterns:
        for x, z in brick_points(pattern):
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


# Every kind of prop a level may list: its template, the name of its nodes, its footprint on the
# ground (half sizes in x and z, from the template's widest part) and where it belongs: "beside"
# the track (clear of it) or "over" it (a tap hangs above the track to catch passing bricks).
PROP_KINDS = {
    "cement": {"template": "templates/Cement.json", "name": "Cement", "half": (0.8, 0.8), "place": "beside"},
    "taps": {"template": "templates/Tap.json", "name": "Tap", "half": (0.8, 0.5), "place": "over"},
    "rotators": {"template": "templates/Rotator.json", "name": "Rotator", "half": (1.5, 0.5), "place": "beside"},
}


def prop_footprints(level):
    """(label, kind, x, z, half x, half z) of every prop of a level."""
    props = level.get("props", {})
    unknown = sorted(set(props) - set(PROP_KINDS))
    if unknown:
        raise SystemExit(f"{level['name']}: unknown prop kind {', '.join(unknown)} "
                         f"(known: {', '.join(PROP_KINDS)})")
    return [(f"{PROP_KINDS[kind]['name']} {i}", kind, item["x"], item["z"], *PROP_KINDS[kind]["half"])
            for kind in PROP_KINDS for i, item in enumerate(props.get(kind, []))]


def check_props(level):
    """Props beside the track stay clear of it, props over it stay within it, and no two props
    overlap; the message names the level and the props."""
    footprints = prop_footprints(level)
    for label, kind, x, z, hx, hz in footprints:
        if PROP_KINDS[kind]["place"] == "beside" and abs(x) - hx < TRACK_HALF_WIDTH:
            raise SystemExit(f"{level['name']}: {label} at x {x:g}, z {z:g} overlaps the track "
                             f"(it reaches {abs(x) - hx:g} from the middle; the track is "
                             f"{TRACK_HALF_WIDTH:g} either side)")
        if PROP_KINDS[kind]["place"] == "over" and abs(x) + hx > TRACK_HALF_WIDTH:
            raise SystemExit(f"{level['name']}: {label} at x {x:g}, z {z:g} reaches past the edge "
                             f"of the track it hangs over")
    for i, (a, _, ax, az, ahx, ahz) in enumerate(footprints):
        for b, _, bx, bz, bhx, bhz in footprints[i + 1:]:
            if abs(ax - bx) < ahx + bhx and abs(az - bz) < ahz + bhz:
                raise SystemExit(f"{level['name']}: {a} at x {ax:g}, z {az:g} overlaps "
                                 f"{b} at x {bx:g}, z {bz:g}")


def scenery_footprints(scenery_root):
    """(label, x, z, shape) of every scenery prop: ("circle", reach) for a prop turned about the
    vertical, ("box", half x, half z) of its parts' bounds for one that is not (a fence)."""
    props = next(child for child in scenery_root["children"] if child["name"] == "Props")
    found = []
    for prop in props["children"]:
        x, _, z = prop["position"]
        size = prop.get("scale", [1, 1, 1])[0]
        parts = scenery.prop_parts(prop)
        if "rotation" in prop:
            found.append((prop["name"], x, z, ("circle", scenery.footprint(parts) * size)))
            continue
        reach_x = reach_z = 0.0
        for part in parts:
            kind = part["components"][0]["mesh"]
            half = [h * k for h, k in zip(scenery.HALF_SIZE.get(kind, (0.5, 0.5, 0.5)), part["scale"])]
            for corner in ((sx * half[0], sy * half[1], sz * half[2])
                           for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)):
                cx, _, cz = scenery.rotate(corner, part.get("rotation", (0, 0, 0)))
                reach_x = max(reach_x, abs(part["position"][0] + cx))
                reach_z = max(reach_z, abs(part["position"][2] + cz))
        found.append((prop["name"], x, z, ("box", reach_x * size, reach_z * size)))
    return found


def shapes_overlap(ax, az, a, bx, bz, b):
    """Whether two footprints on the ground overlap by more than a hair (touching is allowed)."""
    hair = 1e-3
    if a[0] == "box" and b[0] == "box":
        return abs(ax - bx) < a[1] + b[1] - hair and abs(az - bz) < a[2] + b[2] - hair
    if a[0] == "circle" and b[0] == "circle":
        return math.hypot(ax - bx, az - bz) < a[1] + b[1] - hair
    (cx, cz, circle), (rx, rz, box) = ((ax, az, a), (bx, bz, b)) if a[0] == "circle" else ((bx, bz, b), (ax, az, a))
    nearest_x = max(rx - box[1], min(cx, rx + box[1]))
    nearest_z = max(rz - box[2], min(cz, rz + box[2]))
    return math.hypot(cx - nearest_x, cz - nearest_z) < circle[1] - hair


def check_props_apart(level, scenery_root):
    """No two props of a level overlap, the track's and the scenery's together; the sections of
    a fence run join end to end, sharing their posts, and count as one prop."""
    footprints = [(label, x, z, ("box", hx, hz)) for label, _, x, z, hx, hz in prop_footprints(level)]
    footprints += scenery_footprints(scenery_root)
    fence = [label.startswith("Fence") for label, *_ in footprints]
    reach = [shape[1] if shape[0] == "circle" else max(shape[1], shape[2]) for *_, shape in footprints]
    order = sorted(range(len(footprints)), key=lambda i: footprints[i][2])
    widest = max(reach, default=0.0)
    for n, i in enumerate(order):
        a, ax, az, ashape = footprints[i]
        for j in order[n + 1:]:
            b, bx, bz, bshape = footprints[j]
            if bz - az >= reach[i] + widest:
                break
            if fence[i] and fence[j]:
                continue
            if shapes_overlap(ax, az, ashape, bx, bz, bshape):
                raise SystemExit(f"{level['name']}: {a} at x {ax:g}, z {az:g} overlaps "
                                 f"{b} at x {bx:g}, z {bz:g}")


def props_node(props):
    children = []
    for kind, prop in PROP_KINDS.items():
        for i, item in enumerate(props.get(kind, [])):
            children.append({"template": prop["template"], "name": f"{prop['name']} {i}",
                             "position": vec(item["x"], 0, item["z"])})
    return {"name": "Props", "children": children}


# ----- track, runner, finish, cameras -------------------------------------------------------

def ground_nodes(level, end):
    pieces = level.get("ground", [{"length": end}])
    nodes, z = [], -10.0
    look = scenery.BLOCKS[level["house"]]
    colours = [colour + [1] for colour in look["track"]]
    for i, piece in enumerate(pieces):
        length = piece["length"] if i < len(pieces) - 1 else max(piece["length"], end - z)
        nodes.append({"name": f"Ground {i}", "tag": "Ground",
                      "position": vec(0, -0.5, z + length / 2), "scale": vec(2 * TRACK_HALF_WIDTH, 1, length),
                      "components": [{"type": "MeshFilter", "mesh": "Box"},
                                     {"type": "MeshRenderer", "material": {"name": "Ground", "color": colours[i % 2]}},
                                     {"type": "BoxCollider"}]})
        z += length
    # The plot the house stands on, wide enough for the build view; it covers the end of the
    # track, so the house stands in a yard rather than on the road.
    nodes.append({"name": "Plot", "position": vec(0, -0.49, end - 18), "scale": vec(30, 1, 30),
                  "components": [{"type": "MeshFilter", "mesh": "Box"},
                                 {"type": "MeshRenderer", "material": {"name": "Plot", "color": look["plot"] + [1]}}]})
    return nodes


def runner_node(type_place):
    # The unit box stays for the collider and the steering band (Movement measures the mesh),
    # but is not drawn: the figure is.
    figure, look = dressing.runner_figure()
    return {"name": "Runner", "id": "runner", "tag": "Player", "position": vec(0, 0.5, 0),
            "components": [
                {"type": "MeshFilter", "mesh": "Box"},
                {"type": "MeshRenderer", "enabled": False,
                 "material": {"name": "Runner", "color": [0.95, 0.75, 0.2, 1]}},
                {"type": "RigidBody", "mass": 1, "constraints": 56},
                {"type": "BoxCollider"},
                {"type": "MoveForward", "_speedMove": 40, "_maxForwardSpeed": 9},
                {"type": "MoveSideways"},
                {"type": "Movement", "_minClamp": -2.5, "_maxClamp": 2.5},
                {"type": "Inventory", "_startPlace": {"ref": "startPlace"}, "typePlace": type_place},
                {"type": "DropPoint"},
                look],
            "children": [
                {"name": "StartPlace", "id": "startPlace", "position": vec(0, -0.25, 1.0)},
                {"name": "Counter", "position": vec(0, 3, 0),
                 "components": [{"type": "Counter"}, {"type": "Billboard"}],
                 "children": [{"name": "Label", "scale": vec(0.5, 0.5, 0.5),
                               "components": [{"type": "TextLabel", "color": [1, 1, 1, 0], "fontSize": 1,
                                              "outlineColor": [0.09, 0.11, 0.22, 1], "outlineWidth": 0.07}]}]},
                figure]}


def finish_nodes(level, end, house_template, build_view=((11, 11, -15), 2)):
    zone = end - ZONE_BEFORE_END
    house_z = end + 12
    build_offset, look_y = build_view
    return [
        {"name": "Player Camera", "id": "playerCam", "position": vec(0, 9, -9),
         "rotation": vec(38, 0, 0),
         "components": [{"type": "VirtualCamera", "priority": 1, "follow": {"ref": "runner"},
                         "followOffset": vec(0, 9, -9), "followDamping": 0.1}]},
        {"name": "Build Camera", "id": "buildCam", "position": vec(build_offset[0], build_offset[1], house_z + build_offset[2]),
         "components": [{"type": "VirtualCamera", "priority": 0, "lookAt": {"ref": "house"},
                         "lookAtOffset": vec(0, look_y, 0)}]},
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


def check_level(level):
    """What can be judged of a level before it is played."""
    check_bricks_on_track(level)
    check_props(level)
    check_obstacle_clearance(level)


def level_scene(level, houses):
    check_level(level)
    end = level["length"]
    house_template = houses[level["house"]]["template"]
    bricks, brick_count = bricks_node(level["bricks"])
    nodes = ground_nodes(level, end + 30)
    nodes.append(runner_node(level["typePlace"]))
    nodes += [bricks, obstacles_node(level.get("obstacles", []))]
    if "repulsion" in level:
        nodes.append(repulsion_node(level["repulsion"]))
    nodes.append(props_node(level.get("props", {})))
    nodes += finish_nodes(level, end, house_template, dressing.build_view(houses[level["house"]]))
    nodes.append(scenery.scenery_nodes(level, level["house"], track_props(level)))
    check_props_apart(level, nodes[-1])
    return {"nodes": nodes}, brick_count


def track_props(level):
    """Where the animated props beside the track stand, so scenery keeps clear of them."""
    return [item for kind in level.get("props", {}).values() for item in kind]


# ----- houses -------------------------------------------------------------------------------

BRICK_LENGTH, BRICK_HEIGHT, BRICK_DEPTH = 1.2, 0.4, 0.6  # the scale of templates/HouseSlot.json


def house_slots(house):
    """Slots of a house, course by course, and the distances of its outer faces from its centre
    (sides, front).  The front and back walls run along x, the side walls along z (bricks
    turned 90 degrees).  Each wall reaches the outer corner at one end and butts against the
    next wall's inner face at the other, going round the house; every other course goes round
    the other way.  So the corners interlock, each course sits half a brick along from the one
    below, and the walls close with the same bricks in every course."""
    slots = []
    width, depth, courses = house["width"], house["depth"], house["courses"]
    side = (width * BRICK_LENGTH + BRICK_DEPTH) / 2
    front = (depth * BRICK_LENGTH + BRICK_DEPTH) / 2
    for course in range(courses):
        y = BRICK_HEIGHT / 2 + BRICK_HEIGHT * course
        # Even courses: the front wall holds the front left corner, the right wall the front
        # right, the back wall the back right and the left wall the back left.
        turn = 1 if course % 2 else -1
        for i in range(width):
            x = -side + BRICK_LENGTH * (i + 0.5)
            slots.append((x + (BRICK_DEPTH if turn > 0 else 0), y, -front + BRICK_DEPTH / 2, 0))
            slots.append((x + (0 if turn > 0 else BRICK_DEPTH), y, front - BRICK_DEPTH / 2, 0))
        for i in range(depth):
            z = -front + BRICK_LENGTH * (i + 0.5)
            slots.append((-side + BRICK_DEPTH / 2, y, z + (0 if turn > 0 else BRICK_DEPTH), 90))
            slots.append((side - BRICK_DEPTH / 2, y, z + (BRICK_DEPTH if turn > 0 else 0), 90))
    return slots, BRICK_HEIGHT * courses, (side, front)


def house_template(house):
    slots, height, faces = house_slots(house)
    children = []
    for i, (x, y, z, yaw) in enumerate(slots):
        children.append({"template": SLOT, "name": f"Slot {i}", "position": vec(x, y, z),
                         "rotation": vec(0, yaw, 0)})
    decorations, _ = dressing.house_decorations(house, house["width"] * BRICK_LENGTH / 2,
                                                house["depth"] * BRICK_LENGTH / 2, height, faces)
    refs = [{"ref": deco["id"]} for deco in decorations]
    node = {"name": house["name"],
            "components": [{"type": "House", "_decorations": refs},
                           {"type": "SoundEffect", "sounds": [{"cue": "roof", "sound": "roof"}]}],
            "children": children + decorations}
    return node, len(slots)


# ----- driver -------------------------------------------------------------------------------

def compact(data, indent=0, width=110):
    """JSON text that keeps a value on one line when it fits in `width`, else one member or
    element per line: small nodes (a prop's part, a vector) stay readable in one line each."""
    flat = json.dumps(data)
    if len(flat) + indent <= width or not isinstance(data, (dict, list)) or not data:
        return flat
    pad = " " * (indent + 1)
    if isinstance(data, dict):
        items = [f"{pad}{json.dumps(k)}: {compact(v, indent + 1, width)}" for k, v in data.items()]
        return "{\n" + ",\n".join(items) + "}"
    return "[\n" + ",\n".join(pad + compact(v, indent + 1, width) for v in data) + "]"


def dump(data):
    return compact(data) + "\n"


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
    for path, (node, _) in scenery.TEMPLATES.items():
        outputs[CONTENT / path] = dump(node)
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
