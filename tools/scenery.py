"""The world around a level's track: ground to the horizon on both sides, the track's edges, and
low-poly props (trees, bushes, rocks, fences, ...) scattered beside it.

Everything here is drawn only: no collider, no body, no behaviour, so the game plays the same
with or without it.  The look of a block of levels comes from tools/levels/blocks.json (its mix
of props, whether it has a shore) and its colours from the block's section of the palette,
content/palette.json, which the renderer reads for the same block's sky and fog; where the props stand comes from a random generator seeded
with the level's name, so a level always gets the same scenery and two levels differ.

scenery_nodes(level, block, track_props) gives the scene's "Scenery" root, whose props are
copies of the block's prop templates (TEMPLATES, written by the level tool);
check_scenery(level, root) refuses a prop that reaches into the track or its margin.
"""
import hashlib
import json
import math
import random
from pathlib import Path

TRACK_HALF_WIDTH = 3.0
# Props keep this far from the track's side, so nothing leans over the bricks or the runner.
TRACK_MARGIN = 1.2
# How far the ground reaches on each side and beyond the ends: fog hides the edge.
GROUND_REACH = 400.0
EDGE_WIDTH, EDGE_HEIGHT = 0.35, 0.12
ROOT = Path(__file__).resolve().parent.parent


def rgb(hex_colour):
    """An sRGB '#rrggbb' of the palette as three components from 0 to 1."""
    return [round(int(hex_colour[i:i + 2], 16) / 255, 3) for i in (1, 3, 5)]


def block_look(block, palette):
    """A block's layout from blocks.json with its colours from its palette section: the
    palette's props `name`, `name2`, ... become the list `colours[name]`."""
    look = dict(block)
    look["ground"] = rgb(palette["ground"])
    look["edge"] = rgb(palette["trackEdge"])
    props = palette.get("props", {})
    look["track"] = [rgb(palette["track"]), rgb(props.get("trackShade", palette["track"]))]
    colours = {}
    for name, value in props.items():
        base = name.rstrip("0123456789")
        colours.setdefault(base, []).append(rgb(value))
    for key in ("plot", "fence", "water"):
        if key in colours:
            look[key] = colours.pop(key)[0]
    look["colours"] = {name: shades if len(shades) > 1 or name in MANY_SHADES else shades[0]
                       for name, shades in colours.items()}
    return look


# Prop colours drawn from a list of shades (the makers choose among them).
MANY_SHADES = {"leaves", "needles", "rock", "cloth"}
BLOCKS = [block_look(block, palette) for block, palette in zip(
    json.loads((ROOT / "tools" / "levels" / "blocks.json").read_text())["blocks"],
    json.loads((ROOT / "content" / "palette.json").read_text())["blocks"])]


def vec(*values):
    return [round(float(v), 3) for v in values]


def level_random(name):
    """The generator of one level's scenery, seeded with its name."""
    return random.Random(int.from_bytes(hashlib.sha256(name.encode()).digest()[:8], "big"))


def mesh(name, kind, colour, position=(0, 0, 0), scale=(1, 1, 1), rotation=None):
    node = {"name": name, "position": vec(*position), "scale": vec(*scale),
            "components": [{"type": "MeshFilter", "mesh": kind},
                           {"type": "MeshRenderer", "material": {"name": name, "color": list(colour)[:3] + [1]}}]}
    if rotation:
        node["rotation"] = vec(*rotation)
    return node


def shade(colour, factor):
    return [round(min(1.0, max(0.0, c * factor)), 3) for c in colour]


# Half sizes of each mesh kind's bounds at scale 1 (host/graphics/Mesh.cpp).
HALF_SIZE = {"Cylinder": (0.5, 1.0, 0.5), "Capsule": (0.5, 1.0, 0.5)}


def rotate(point, degrees):
    """`point` turned by Euler angles applied z, then x, then y."""
    x, y, z = point
    ax, ay, az = (math.radians(d) for d in degrees)
    x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
    y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
    x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
    return x, y, z


def footprint(parts, turned=True):
    """How far from the prop's origin any corner of its parts' bounds reaches: across the
    ground whichever way the prop is turned about the vertical, or along x for a prop that is
    not turned."""
    reach = 0.0
    for part in parts:
        kind = part["components"][0]["mesh"]
        half = [h * s for h, s in zip(HALF_SIZE.get(kind, (0.5, 0.5, 0.5)), part["scale"])]
        for corner in ((sx * half[0], sy * half[1], sz * half[2])
                       for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)):
            cx, _, cz = rotate(corner, part.get("rotation", (0, 0, 0)))
            x, z = part["position"][0] + cx, part["position"][2] + cz
            reach = max(reach, math.hypot(x, z) if turned else abs(x))
    return reach


# ----- ground and track edges ---------------------------------------------------------------

def slab(name, colour, x0, x1, z0, z1, top, thickness=1.0):
    """A flat box from x0 to x1 and z0 to z1 whose top is at height `top`."""
    return mesh(name, "Box", colour, ((x0 + x1) / 2, top - thickness / 2, (z0 + z1) / 2),
                (x1 - x0, thickness, z1 - z0))


def ground_nodes(look, start, end):
    """The land on both sides of the track (and under the house), and water beyond the shore
    where the block has one."""
    z0, z1 = start - GROUND_REACH, end + GROUND_REACH
    shore = look.get("shore")
    if not shore:
        return {"name": "Ground", "children": [
            slab("Land", look["ground"], -GROUND_REACH, GROUND_REACH, z0, z1, -0.04)]}
    return {"name": "Ground", "children": [
        slab("Water", look["water"], -GROUND_REACH, GROUND_REACH, z0, z1, -0.3),
        slab("Shore", look["ground"], -shore, shore, z0, end - 50, -0.04),
        # The shore widens into a beach around the house.
        slab("Beach", look["ground"], -34, 34, end - 50, end + 40, -0.04)]}


def edge_nodes(look, start, end):
    """A low kerb along both sides of the track, up to the house's plot; a hair off the
    track's side, so their faces do not fight over the same pixels."""
    x = TRACK_HALF_WIDTH + 0.02 + EDGE_WIDTH / 2
    return {"name": "Edges", "children": [
        slab(f"Edge {'L' if side < 0 else 'R'}", look["edge"], side * x - EDGE_WIDTH / 2,
             side * x + EDGE_WIDTH / 2, start, end, EDGE_HEIGHT, EDGE_HEIGHT + 0.3)
        for side in (-1, 1)]}


def finish_mark(z):
    """A chequered band across the track at the finish line, two squares deep."""
    size = 0.5
    count = int(2 * TRACK_HALF_WIDTH / size)
    squares = []
    for row in range(2):
        for i in range(row % 2, count, 2):
            x0 = -TRACK_HALF_WIDTH + i * size
            squares.append(slab("Check", [0.12, 0.12, 0.14], x0, x0 + size, z + (row - 1) * size,
                                z + row * size, 0.006))
    return {"name": "Finish Mark", "children": [
        slab("Band", [0.97, 0.97, 0.97], -TRACK_HALF_WIDTH, TRACK_HALF_WIDTH, z - size, z + size, 0.004)] + squares}


# ----- props --------------------------------------------------------------------------------
# Each maker returns the parts of a prop standing at the origin.

def tree(rng, c):
    height = rng.uniform(1.6, 2.4)
    crown = rng.uniform(1.6, 2.4)
    leaf = shade(rng.choice(c["leaves"]), rng.uniform(0.9, 1.1))
    return [mesh("Trunk", "Box", c["trunk"], (0, height / 2, 0), (0.3, height, 0.3)),
            mesh("Crown", "LowSphere", leaf, (0, height + crown * 0.35, 0), (crown, crown * 0.9, crown),
                 (rng.uniform(0, 60), rng.uniform(0, 60), 0))]


def pine(rng, c):
    size = rng.uniform(0.9, 1.4)
    leaf = shade(rng.choice(c["needles"]), rng.uniform(0.9, 1.1))
    parts = [mesh("Trunk", "Box", c["trunk"], (0, 0.4 * size, 0), (0.25 * size, 0.8 * size, 0.25 * size))]
    for i, (width, y) in enumerate([(2.2, 1.3), (1.7, 2.1), (1.2, 2.8)]):
        parts.append(mesh(f"Tier {i}", "Cone", leaf, (0, y * size, 0), (width * size, 1.3 * size, width * size)))
    return parts


def bush(rng, c):
    size = rng.uniform(0.7, 1.2)
    leaf = shade(rng.choice(c["leaves"]), rng.uniform(0.75, 0.9))
    parts = [mesh("Bush", "LowSphere", leaf, (0, 0.35 * size, 0), (1.2 * size, 0.8 * size, 1.0 * size),
                  (0, rng.uniform(0, 90), 0))]
    if rng.random() < 0.5:
        parts.append(mesh("Bush", "LowSphere", shade(leaf, 1.1), (0.5 * size, 0.25 * size, 0.2 * size),
                          (0.7 * size, 0.5 * size, 0.7 * size)))
    return parts


def rock(rng, c):
    size = rng.uniform(0.5, 1.3)
    colour = shade(rng.choice(c["rock"]), rng.uniform(0.9, 1.1))
    return [mesh("Rock", "LowSphere", colour, (0, 0.25 * size, 0),
                 (size * rng.uniform(1.0, 1.5), size * rng.uniform(0.6, 0.9), size),
                 (rng.uniform(-15, 15), rng.uniform(0, 180), rng.uniform(-15, 15)))]


def palm(rng, c):
    height = rng.uniform(2.6, 3.6)
    lean = rng.uniform(6, 14)
    top = (height * math.sin(math.radians(lean)), height * math.cos(math.radians(lean)))
    parts = [mesh("Trunk", "Cylinder", c["trunk"], (top[0] / 2, top[1] / 2, 0), (0.25, height / 2, 0.25),
                  (0, 0, -lean))]
    leaf = rng.choice(c["leaves"])
    for i in range(5):
        yaw = i * 72 + rng.uniform(-10, 10)
        dx, dz = math.cos(math.radians(yaw)), -math.sin(math.radians(yaw))
        parts.append(mesh("Frond", "Wedge", shade(leaf, 0.9 + 0.05 * i),
                          (top[0] + dx * 0.7, top[1] - 0.1, dz * 0.7), (1.6, 0.18, 0.6), (0, yaw, -18)))
    return parts


def parasol(rng, c):
    colour = rng.choice(c["cloth"])
    return [mesh("Pole", "Cylinder", [0.9, 0.9, 0.9], (0, 0.9, 0), (0.06, 0.9, 0.06)),
            mesh("Shade", "Cone", colour, (0, 1.9, 0), (2.2, 0.5, 2.2)),
            mesh("Towel", "Box", rng.choice(c["cloth"]), (0.6, 0.02, 0.3), (0.7, 0.04, 1.5))]


def bale(rng, c):
    return [mesh("Bale", "Cylinder", c["hay"], (0, 0.5, 0), (1.0, 0.6, 1.0), (0, 0, 90))]


PROP_MAKERS = {"tree": tree, "pine": pine, "bush": bush, "rock": rock, "palm": palm,
               "parasol": parasol, "bale": bale}


def fence_section(look, length):
    """Two posts and two rails, along z."""
    c = look["fence"]
    parts = [mesh("Post", "Box", c, (0, 0.45, z), (0.14, 0.9, 0.14)) for z in (-length / 2, length / 2)]
    parts += [mesh("Rail", "Box", shade(c, 1.08), (0, y, 0), (0.08, 0.12, length)) for y in (0.4, 0.75)]
    return parts


class Placement:
    """Circles on the ground that props must keep out of, and the props placed so far."""

    def __init__(self):
        self.taken = []  # (x, z, radius)

    def free(self, x, z, radius):
        return all(math.hypot(x - ox, z - oz) >= radius + r for ox, oz, r in self.taken)

    def take(self, x, z, radius):
        self.taken.append((x, z, radius))


def keep_outs(level, track_props):
    """What no prop may stand on: the track's props, the house's plot and the cameras' spots."""
    end = level["length"]
    house_z = end + 12
    spots = [(p["x"], p["z"], 3.0) for p in track_props]
    spots += [(0, house_z, 17.0), (11, house_z - 15, 5.0), (-12, house_z - 12, 5.0)]
    return spots


# ----- prop templates ----------------------------------------------------------------------
# Each kind of prop of a block comes in a few variants, each a template the level tool writes;
# the levels place copies of them, turned and scaled a little.

VARIANTS = 3
FENCE_SECTION = 2.0


def template_path(look, name):
    return f"templates/scenery/{look['name'].lower()}/{name}.json"


def prop_templates():
    """Every block's prop templates: {content path: (node, parts)}."""
    templates = {}
    for look in BLOCKS:
        for kind in look["props"]:
            for v in range(VARIANTS):
                rng = level_random(f"{look['name']} {kind} {v}")
                parts = PROP_MAKERS[kind](rng, look["colours"])
                templates[template_path(look, f"{kind}{v + 1}")] = (
                    {"name": f"{kind.capitalize()} {v + 1}", "children": parts}, parts)
        if "fence" in look:
            parts = fence_section(look, FENCE_SECTION)
            templates[template_path(look, "fence")] = ({"name": "Fence", "children": parts}, parts)
    return templates


TEMPLATES = prop_templates()


def prop_parts(prop):
    """The parts of a prop node: its own children, or those of the template it copies."""
    return prop["children"] if "children" in prop else TEMPLATES[prop["template"]][1]


def fence_runs(look, rng, start, end, placement):
    """Fence sections beside the track, in runs with gaps."""
    nodes = []
    if "fence" not in look:
        return nodes
    x = TRACK_HALF_WIDTH + TRACK_MARGIN + 0.5
    for side in (-1, 1):
        z = start + rng.uniform(0, 6)
        while z < end:
            run = rng.randint(3, 7)
            for _ in range(run):
                centre = z + FENCE_SECTION / 2
                if centre + FENCE_SECTION / 2 > end:
                    break
                if placement.free(side * x, centre, 0.9):
                    nodes.append({"template": template_path(look, "fence"), "name": f"Fence {len(nodes)}",
                                  "position": vec(side * x, 0, centre)})
                z += FENCE_SECTION
            z += rng.uniform(6, 18)
    for node in nodes:
        placement.take(node["position"][0], node["position"][2], 0.9)
    return nodes


def scattered_props(look, rng, start, end, placement):
    """Props drawn from the block's mix, thick near the track and thinning out with distance."""
    kinds = list(look["props"].keys())
    weights = [look["props"][k] for k in kinds]
    shore = look.get("shore")
    nodes = []
    for side in (-1, 1):
        z = start
        while z < end:
            z += rng.uniform(2.2, 4.5)
            distance = TRACK_HALF_WIDTH + TRACK_MARGIN + rng.expovariate(1 / 8.0)
            if distance > 40:
                continue
            kind = rng.choices(kinds, weights)[0]
            if shore and distance > shore - 1 and kind != "rock":
                continue  # only rocks stand in the water
            path = template_path(look, f"{kind}{rng.randrange(VARIANTS) + 1}")
            size = rng.uniform(0.85, 1.2)
            radius = footprint(TEMPLATES[path][1]) * size
            x = side * (distance + radius)
            if not placement.free(x, z, radius + 0.3):
                continue
            placement.take(x, z, radius + 0.3)
            nodes.append({"template": path, "name": f"{kind.capitalize()} {len(nodes)}",
                          "position": vec(x, 0, z), "rotation": vec(0, rng.uniform(0, 360), 0),
                          "scale": vec(size, size * rng.uniform(0.9, 1.1), size)})
    return nodes


def props_nodes(level, look, track_props):
    rng = level_random(level["name"])
    placement = Placement()
    for spot in keep_outs(level, track_props):
        placement.take(*spot)
    start, end = -25.0, level["length"] + 60.0
    fences = fence_runs(look, rng, -8.0, level["length"] - 2, placement)
    return {"name": "Props", "children": fences + scattered_props(look, rng, start, end, placement)}


def scenery_nodes(level, block, track_props):
    """The "Scenery" root of a level: ground, the track's edges and the props."""
    look = BLOCKS[block]
    length = level["length"]
    # The house's plot begins 15 m before the house, which stands 12 m past the finish line.
    root = {"name": "Scenery", "children": [ground_nodes(look, -10.0, length + 30.0),
                                            edge_nodes(look, -10.0, length - 3.0),
                                            finish_mark(length),
                                            props_nodes(level, look, track_props)]}
    check_scenery(level, root)
    return root


def check_scenery(level, root):
    """Every prop keeps its whole reach out of the track and its margin."""
    props = next(child for child in root["children"] if child["name"] == "Props")
    for prop in props["children"]:
        x, _, z = prop["position"]
        size = prop.get("scale", [1, 1, 1])[0]
        reach = footprint(prop_parts(prop), "rotation" in prop) * size
        if abs(x) - reach < TRACK_HALF_WIDTH + TRACK_MARGIN - 1e-6:
            raise SystemExit(f"{level['name']}: {prop['name']} at x {x:g}, z {z:g} reaches into the track")
