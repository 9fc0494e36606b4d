"""What the runner and the houses look like, built from primitives: the runner's figure (a
builder in a hard hat, whose limbs the RunnerLook behaviour swings), and a house's roof, door,
windows and chimney, which appear as the house's decorations when its last slot is filled.

Only drawn nodes: the runner's collider and body stay on the runner's own node, and nothing
here has a collider or a body.
"""
import math

from scenery import mesh, shade, vec

SKIN = [0.96, 0.78, 0.62]
VEST = [1.0, 0.5, 0.1]
TROUSERS = [0.2, 0.3, 0.58]
HAT = [1.0, 0.84, 0.1]


# ----- the runner ---------------------------------------------------------------------------

def limb(node_id, name, position, rotation, length, width, colour):
    """A limb that swings about its joint at `position`: the mesh hangs below the joint."""
    return {"name": name, "id": node_id, "position": vec(*position), "rotation": vec(*rotation),
            "children": [mesh(name, "Capsule", colour, (0, -length / 2, 0), (width, length / 4, width))]}


def runner_figure():
    """The runner's figure, standing on the ground under the runner's unit box and facing +z;
    its "look" component points RunnerLook at the moving parts."""
    figure = {"name": "Figure", "id": "figure", "position": vec(0, -0.5, 0), "scale": vec(1.15, 1.15, 1.15),
              "children": [
        {"name": "Body", "id": "body", "children": [
            limb("legL", "Left Leg", (-0.13, 0.55, 0), (0, 0, 0), 0.5, 0.2, TROUSERS),
            limb("legR", "Right Leg", (0.13, 0.55, 0), (0, 0, 0), 0.5, 0.2, TROUSERS),
            mesh("Torso", "Capsule", VEST, (0, 0.86, 0), (0.5, 0.3, 0.36)),
            mesh("Stripe", "Box", [0.95, 0.95, 0.8], (0, 0.8, 0), (0.5, 0.06, 0.37)),
            mesh("Head", "Sphere", SKIN, (0, 1.32, 0), (0.34, 0.34, 0.34)),
            mesh("Eye", "Sphere", [0.1, 0.1, 0.12], (-0.07, 1.35, 0.15), (0.05, 0.06, 0.05)),
            mesh("Eye", "Sphere", [0.1, 0.1, 0.12], (0.07, 1.35, 0.15), (0.05, 0.06, 0.05)),
            mesh("Hat", "Sphere", HAT, (0, 1.43, 0), (0.38, 0.26, 0.38)),
            mesh("Brim", "Cylinder", HAT, (0, 1.42, 0.04), (0.44, 0.015, 0.46)),
            limb("armL", "Left Arm", (-0.31, 1.06, 0), (-30, 0, 10), 0.45, 0.14, VEST),
            limb("armR", "Right Arm", (0.31, 1.06, 0), (-30, 0, -10), 0.45, 0.14, VEST)]}]}
    look = {"type": "RunnerLook", "_figure": {"ref": "figure"}, "_body": {"ref": "body"},
            "_leftLeg": {"ref": "legL"}, "_rightLeg": {"ref": "legR"},
            "_leftArm": {"ref": "armL"}, "_rightArm": {"ref": "armR"}}
    return figure, look


# ----- houses -------------------------------------------------------------------------------

def decoration(name, j, rise, place, parts):
    """A decoration that waits `rise` above its place and drops onto it when the house is
    finished: child 0 is its burst of sparkles, child 1 marks where it lands."""
    x, y, z = place
    return {"name": name, "id": f"deco{j}", "active": False, "position": vec(x, y + rise, z),
            "children": [
                {"name": "Sparkle", "components": [{"type": "ParticleSystem", "playOnAwake": False,
                                                    "burstCount": 12, "startLifetime": 0.6}]},
                {"name": "Place", "position": vec(0, -rise, 0)}] + parts}


def roof_decoration(place, parts):
    """The roof: a dust burst as it lands, and the Roof marker."""
    x, y, z = place
    return {"name": "Roof", "id": "roof", "active": False, "position": vec(x, y + 8, z),
            "components": [{"type": "Roof"}],
            "children": [
                {"name": "Dust", "components": [{"type": "ParticleSystem", "playOnAwake": False,
                                                  "burstCount": 30, "startLifetime": 0.8, "startSpeed": 3}]},
                {"name": "Roof Place", "position": vec(0, -8, 0)}] + parts}


def roof_parts(width, depth, height, colour, gable_colour):
    """A pitched roof whose ridge runs along x: two slanted panels with an overhang over a
    gable prism, and a ridge cap; (0, 0, 0) is the top of the walls."""
    half = depth / 2
    angle = math.degrees(math.atan2(height, half))
    overhang = 0.3
    slope = math.hypot(half, height) + overhang
    thickness = 0.16
    # The gable prism is a little smaller than the roof at the same pitch, so it stays under
    # the panels.
    inset = 0.1
    gable_height = height * (half - inset) / half - 0.05
    parts = [mesh("Gable", "Wedge", gable_colour, (0, gable_height / 2, 0),
                  (width - 0.6, gable_height, depth - 2 * inset))]
    for side in (-1, 1):
        nx, ny = side * math.sin(math.radians(angle)), math.cos(math.radians(angle))
        # The panel is longer than the slope by the overhang, all of it past the eave.
        centre_z = side * (half / 2 + overhang / 2 * math.cos(math.radians(angle)))
        centre_y = height / 2 - overhang / 2 * math.sin(math.radians(angle))
        parts.append(mesh("Roof Panel", "Box", shade(colour, 1.0 if side < 0 else 0.92),
                          (0, centre_y + ny * thickness / 2, centre_z + nx * thickness / 2),
                          (width + 0.2, thickness, slope), (side * angle, 0, 0)))
    parts.append(mesh("Ridge", "Box", shade(colour, 0.8), (0, height + 0.08, 0), (width + 0.5, 0.16, 0.28)))
    return parts


def window(frame, glass):
    """A window facing -z: a frame, its pane and a cross bar."""
    return [mesh("Frame", "Box", frame, (0, 0, 0), (1.0, 0.9, 0.08)),
            mesh("Glass", "Box", glass, (0, 0, -0.02), (0.8, 0.7, 0.08)),
            mesh("Bar", "Box", frame, (0, 0, -0.05), (0.07, 0.7, 0.04)),
            mesh("Bar", "Box", frame, (0, 0, -0.05), (0.8, 0.07, 0.04))]


def house_decorations(house, half_x, half_z, height, faces):
    """The roof with its chimney (first: the finish waits on it), the door, the windows, then
    the house's own extras: an extra named like one of these adds its parts to it, any other
    is a decoration of its own.  Each decoration's burst draws from the shared random
    generator, so their number is part of how a run plays out.  `faces`: how far the side faces
    and the front (-z) face of the walls stand from the centre."""
    look = house["look"]
    side, front = faces
    roof_height = look.get("roofPitch", 0.38) * (2 * front)
    chimney_x = look.get("chimneyX", 0.6) * half_x
    # On the front slope, where the build camera sees it.
    chimney_z = -0.45 * front
    chimney_y = roof_height * (1 + chimney_z / (front + 0.5)) - 0.3
    chimney = [mesh("Chimney", "Box", look["chimney"], (chimney_x, chimney_y + 0.6, chimney_z), (0.6, 1.4, 0.6)),
               mesh("Chimney Cap", "Box", shade(look["chimney"], 0.7), (chimney_x, chimney_y + 1.35, chimney_z),
                    (0.75, 0.14, 0.75))]
    roof = roof_decoration((0, height, 0), roof_parts(2 * side + 0.6, 2 * front + 1.0, roof_height,
                                                      house["roof"], look["gable"]) + chimney)
    door = [mesh("Door", "Box", look["door"], (0, 0.8, -front - 0.06), (0.9, 1.6, 0.1)),
            mesh("Lintel", "Box", look["trim"], (0, 1.66, -front - 0.08), (1.1, 0.14, 0.14)),
            mesh("Knob", "Sphere", [0.95, 0.8, 0.3], (0.3, 0.8, -front - 0.13), (0.1, 0.1, 0.1))]
    # A row of windows on every storey of 2.4 m that the walls reach to; above the ground floor
    # a third window stands over the door.
    spots = []
    row_y = min(1.3, height - 0.8)
    while row_y + 0.6 <= height:
        spots += [(-half_x * 0.6, row_y, -front - 0.05, 0), (half_x * 0.6, row_y, -front - 0.05, 0),
                  (side + 0.05, row_y, -half_z * 0.4, -90), (-side - 0.05, row_y, half_z * 0.4, 90)]
        if spots[0][1] < row_y:
            spots.append((0, row_y, -front - 0.05, 0))
        row_y += 2.4
    windows = [{"name": f"Window {k}", "position": vec(x, y, z), "rotation": vec(0, yaw, 0),
                "children": window(look["trim"], look["glass"])} for k, (x, y, z, yaw) in enumerate(spots)]
    groups = {"Door": door, "Windows": windows}
    for extra in house.get("extras", []):
        parts = [mesh(p["name"], p["mesh"], p["color"], p["position"], p["scale"]) for p in extra["parts"]]
        groups.setdefault(extra["name"], []).extend(parts)
    decorations = [roof] + [decoration(name, j + 1, 6, (0, 0, 0), parts)
                            for j, (name, parts) in enumerate(groups.items())]
    return decorations, roof_height


def build_view(house):
    """Where the build camera stands from the house and how high on the house it looks: the
    same view for every house, drawn back for a house wider than a 7.4 m roof allows and aimed
    at the middle of walls and roof, so that the whole finished house stays in the picture
    while the bricks fly in."""
    reach = max(house["width"], house["depth"]) * 1.2 + 2.6
    scale = max(1.0, reach / 8.2)
    walls = house["courses"] * 0.4
    roof = house["look"].get("roofPitch", 0.38) * (house["depth"] * 1.2 + 1.2)
    return (11 * scale, 11 * scale, -15 * scale), max(2.0, (walls + roof) / 2 - 0.5)
