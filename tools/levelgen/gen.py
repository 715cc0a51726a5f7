"""Writes the four level scenes: python3 tools/levelgen/gen.py scenes"""
import math
import random
import sys

import fmt
from bike import STAGE_AT, STAGE_CLEAR, motorbike
from parts import GOLD, beh, box_piece, mesh, obj, rect, shape_piece, solid_cylinder, text
from world import (
    BOSS_POINTS, FLIGHT_REACH, WATER_ORBIT_OFFSET, WATER_ORBIT_PIVOT, boost_sound, city, ground,
    hanging_arms, hero, hero_figure, hill, horizon, ik_handler, level_groups, level_zones,
    orbit_camera, pickup, road, scatter, starts, sun, templates, to_world, tree)
from enemies import JET_HEIGHT, JET_ROUTE_RADIUS, boss as enemy_boss, figure, jet_route
from screen import BOSS_HP, gameplay_script, screen
from sounds import give_sounds

LAND_STARTS = [(-60, -70, 0), (60, -70, 0), (-100, 15, 90), (100, 15, -90), (0, 115, 180),
               (0, -30, 0)]
# Each air start looks across the field through its middle, 140 m away, so the flight of the suit's
# assembly hands over 97 m past the middle, in front of the level's drones and clear of the town.
AIR_STARTS = [(*(round(-140 * f(math.radians(yaw)), 1) for f in (math.sin, math.cos)), yaw)
              for yaw in (90, -90, 45, -45, 135, -135)]
WATER_STARTS = [(x, -14, 0) for x in (-100, -60, -20, 20, 60, 100)]



def sounds():
    return [
        obj("AudioSource", [beh("AudioSource", clip="music", loop=True, playOnCreate=True)]),
        obj("ClickSound", [beh("AudioSource", clip="click")]),
        obj("HealthPickupSound", [beh("AudioSource", clip="pickup")]),
    ]


def controllers(mode, start_points):
    levels = [f"Levels/Level{i}" for i in range(1, 7)]
    markers = [f"Starts/Start{i}" for i in range(1, 7)]
    flight = ["Player/FlightGun", "Player/FlightGun/Missile"] if mode == 2 else []
    out = [
        obj("GameManager", [beh("ResetVariables")]),
        gameplay_script(),
        obj("CheckLevelCompletion", [beh("CheckLevelCompletion")]),
        obj("Game_Controller", [beh("Game_Controller", LPlay=levels, LevelPositions=markers,
                                    AirHeroObjects=["Player/Wings"] if mode == 2 else [],
                                    Player="Player",
                                    StartAnimation="StartAnimation" if mode in (2, 3) else None,
                                    city="City", flyButton="HUD/Fly" if mode == 2 else None)]),
        obj("TimeHandler", [beh("TimeHandler", timer="HUD/Timer")]),
        obj("TimeAdHandler", [beh("TimeAdHandler", adTime=60, CountText="HUD/AdText")]),
        obj("WeaponsHandler", [beh("WeaponsHandler", weapons=["Player/Gun", "Player/Gun/Missile"] +
                                   (["Bike/Gun", "Bike/Gun/Missile"] if mode == 1 else []),
                                   weaponsP=flight)]),
        ik_handler(mode),
        obj("ReloadingMissile", [beh("ReloadingMissile", filling="HUD/Health/Missile/Bar/Filling")]),
    ]
    if mode == 2:
        out.append(obj("AirObjects", [beh("AirObjects", objects=["FlightObjects"],
                                          joystick="Controls/Joystick")]))
    out.append(obj("KillCounter", [beh("KillCounter", text="HUD/Kills")]))
    if mode in (2, 3):
        out.append(start_animation(mode))
    return out


# Where each mode's suit is put together, away from the levels' starts: by the air base's tower,
# on the harbour's beach.
ASSEMBLY_AT = {2: ([62, 0, -92], 200), 3: ([0, 0, -56], 180)}
SUIT_GREY = [0.72, 0.74, 0.78]
JET_ORANGE = [1, 0.5, 0.15]


def look_angles(frm, to):
    """The camera angles (pitch down positive, yaw) that look from `frm` at `to`."""
    dx, dy, dz = (t - f for t, f in zip(to, frm))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [pitch, yaw, 0]


def assembly_camera(name, position, look, closing=False, fov=40):
    drift = (beh("LookAt", enabled=False, target="StartAnimation/Suit/Chest", speed=0.6) if closing
             else beh("FOV", enabled=False, _fov=fov + 8, speed=4))
    return obj(name, [beh("Camera", enabled=False, fieldOfView=fov), drift], position=position,
               rotation=look_angles(position, look))


# Each item glides from where it waits (`start`) onto its mark (`place`), both in the suit's frame.
AIR_ITEMS = [
    ("Helmet", "Sphere", [0, 1.62, 0], [0, 3.2, 0], [0.42, 0.42, 0.42], SUIT_GREY),
    ("ArmourR", "Box", [0.38, 1.2, 0], [2.0, 1.4, 0.5], [0.22, 0.5, 0.3], SUIT_GREY),
    ("ArmourL", "Box", [-0.38, 1.2, 0], [-2.0, 1.4, 0.5], [0.22, 0.5, 0.3], SUIT_GREY),
    ("WingR", "Box", [0.9, 1.25, -0.35], [3.0, 1.8, -1.5], [1.2, 0.08, 0.5], [0.85, 0.85, 0.9]),
    ("WingL", "Box", [-0.9, 1.25, -0.35], [-3.0, 1.8, -1.5], [1.2, 0.08, 0.5], [0.85, 0.85, 0.9]),
    ("JetR", "Capsule", [0.2, 1.0, -0.4], [0.8, 0.2, -2.5], [0.2, 0.35, 0.2], JET_ORANGE),
    ("JetL", "Capsule", [-0.2, 1.0, -0.4], [-0.8, 0.2, -2.5], [0.2, 0.35, 0.2], JET_ORANGE),
]
WATER_ITEMS = [
    ("Helmet", "Sphere", [0, 1.62, 0], [0, 3.2, 0], [0.42, 0.42, 0.42], [0.2, 0.55, 0.6]),
    ("Tank", "Capsule", [0, 1.15, -0.42], [0, 1.5, -2.5], [0.35, 0.4, 0.35], [0.95, 0.8, 0.2]),
    ("FlipperR", "Box", [0.14, 0.05, 0.25], [1.8, 0.05, 1.2], [0.25, 0.06, 0.6], [0.1, 0.2, 0.3]),
    ("FlipperL", "Box", [-0.14, 0.05, 0.25], [-1.8, 0.05, 1.2], [0.25, 0.06, 0.6], [0.1, 0.2, 0.3]),
    ("BoardR", "Box", [0.5, 0.6, 0], [2.4, 2.0, 0], [0.12, 0.6, 0.5], [0.9, 0.3, 0.2]),
    ("BoardL", "Box", [-0.5, 0.6, 0], [-2.4, 2.0, 0], [0.12, 0.6, 0.5], [0.9, 0.3, 0.2]),
]


def suit(items):
    """The hero's figure on its stand, the items waiting around it and their marks; the
    assembly brings his helmet."""
    figure = [p for p in hero_figure() if p["name"] != "Helmet"] + hanging_arms() + [
        obj("Chest", position=[0, 1.2, 0]),  # what the closing shot looks at
        shape_piece("Stand", "Cylinder", [0, -0.1, 0], [1.6, 0.1, 1.6], [0.3, 0.3, 0.33]),
    ]
    waiting = [shape_piece(name, shape, start, scale, color)
               for name, shape, _, start, scale, color in items]
    marks = [obj(f"{name}Mark", position=place) for name, _, place, _, _, _ in items]
    return obj("Suit", children=figure + waiting + marks)


def start_animation(mode):
    # The assembly plays over the world, a caption saying what it is.
    caption = obj("Caption", [beh("Canvas", sortOrder=12)], [
        obj("Text", [rect("Top", 0, -70, 600, 60), text("Suiting up...", 40, GOLD)]),
    ])
    at, yaw = ASSEMBLY_AT[mode]
    items = AIR_ITEMS if mode == 2 else WATER_ITEMS
    r = math.radians(yaw)

    def around(x, y, z):
        """A point in the assembly's frame, where the suit faces its local +z."""
        return [x * math.cos(r) + z * math.sin(r), y, -x * math.sin(r) + z * math.cos(r)]

    chest = around(0, 1.2, 0)
    cams = [
        assembly_camera("CloseUp1", around(0.4, 2.2, 2.2), around(0, 1.8, 0)),
        assembly_camera("CloseUp2", around(2.4, 1.6, 1.4), chest),
        assembly_camera("CloseUp3", around(-2.2, 2.4, -2.6), chest, fov=50),
        assembly_camera("CloseUp4", around(-1.6, 0.8, 2.6), around(0, 0.7, 0), fov=50),
        assembly_camera("Closing", around(2.5, 2.2, 5.5), chest, closing=True, fov=45),
    ]
    # On from the start: the view until the first close-up cuts in, and the camera the sequence
    # switches off. The play camera stays on behind them and takes over when they go.
    overview = obj("Overview", [beh("Camera", fieldOfView=50)], position=around(4, 3.5, 8),
                   rotation=look_angles(around(4, 3.5, 8), chest))
    figure = suit(items)
    figure["rotation"] = [0, yaw, 0]
    names = [item[0] for item in items]
    return obj("StartAnimation", [beh(
        "AirHero" if mode == 2 else "WaterHero",
        cams=[f"StartAnimation/{c['name']}" for c in cams],
        newItems=[f"StartAnimation/Suit/{n}" for n in names],
        oldItems=[f"StartAnimation/Suit/{n}Mark" for n in names],
        mainCamera="StartAnimation/Overview")],
        [caption, figure, overview] + cams, active=False, position=at)


def land_scenery(points, seed):
    rng = random.Random(seed)
    roads = [road("Road1", (0, -10), 290, True), road("Road2", (-32, 0), 290, False),
             road("Road3", (32, 0), 290, False)]
    road_zones = ([(x, -10, 7) for x in range(-150, 151, 8)] +
                  [(x, z, 7) for x in (-32, 32) for z in range(-150, 151, 8)])
    zones = level_zones(points) + road_zones + [(0, 25, 40), (POND[0], POND[1], POND[2] + 4),
                                                (STAGE_AT[0], STAGE_AT[1], STAGE_CLEAR)]
    trees = scatter("Tree", 46, seed, zones, tree)
    hills = [hill(f"Hill{i + 1}", x, z, rng, [0.3, 0.46, 0.24])
             for i, (x, z) in enumerate([(-140, -130), (135, -125), (-150, 90), (145, 110),
                                         (-40, 160), (70, 165), (160, 0), (-165, -20),
                                         (-95, -165), (20, -170), (110, 160), (-130, 150),
                                         (170, -70), (-175, 45)])]
    far = horizon("Horizon", [0.3, 0.45, 0.24], 12, seed + 1, [0.42, 0.44, 0.4], 150)
    return [obj("Scenery", children=roads + trees + hills + [far])]


# A pond between the roads, behind the sixth level's start: walking into it fails the level.
POND = (-5, -55, 10)


def pond():
    x, z, r = POND
    sand = [0.78, 0.72, 0.52]
    return obj("Pond", [beh("BoxCollider", isTrigger=True, center=[0, 0, 0],
                            size=[1.6 * r, 2, 1.6 * r]),
                        beh("WaterCollision")], [
        box_piece("Bank", [0, 0.05, 0], [2.4 * r, 0.1, 2.4 * r], sand, solid=False),
        obj("Surface", [mesh("Plane", [0.1, 0.42, 0.6], materials=["Sea"])],
            position=[0, 0.45, 0], scale=[0.2 * r, 1, 0.2 * r]),
    ], position=[x, 0, z])


def land_like(mode):
    points = LAND_STARTS
    player_at = points[5] if mode == 4 else points[0]
    objs = [orbit_camera(player_at), ground([0.34, 0.5, 0.26], (30, 30)), sun(), city((0, 25), 7)]
    objs += land_scenery(points, 11)
    objs += [starts(points), level_groups(mode, points), hero(mode, player_at)]
    objs += [pickup(-55, -62), pond(), boost_sound()]
    if mode == 1:
        objs += motorbike(player_at)
    if mode == 4:
        # The boss stage's boss walks its round beyond its range of the hero's start.
        objs.append(obj("BossPatrol", children=[
            obj(f"Point{i + 1}", position=[x, 0, z - 20]) for i, (x, z) in enumerate(BOSS_POINTS)]))
        objs.append(enemy_boss("Boss", "Boss", 0, 60, [f"BossPatrol/Point{i + 1}"
                                                        for i in range(len(BOSS_POINTS))], BOSS_HP))
    return objs


def air_base():
    hangars = []
    for i, x in enumerate((-30, 0, 30)):
        hangars.append(obj(f"Hangar{i + 1}", [], [
            box_piece("Walls", [0, 3, 0], [16, 6, 20], [0.58, 0.6, 0.62]),
            shape_piece("Roof", "Cylinder", [0, 6, 0], [16, 10, 6], [0.4, 0.44, 0.5],
                        rotation=[90, 0, 0]),
            box_piece("Door", [0, 2.6, 10.05], [12, 5.2, 0.2], [0.2, 0.22, 0.26], solid=False),
        ], position=[x, 0, -128]))
    tower = obj("Tower", [], [
        shape_piece("Shaft", "Cylinder", [0, 7, 0], [3, 7, 3], [0.85, 0.85, 0.82],
                    behaviours=[solid_cylinder()]),
        box_piece("Cab", [0, 15, 0], [6, 2.4, 6], [0.25, 0.4, 0.55]),
    ], position=[55, 0, -120])
    runway = box_piece("Runway", [0, 0.01, -104], [260, 0.02, 14], [0.25, 0.25, 0.27], solid=False,
                       children=[box_piece("Line", [0, 0.6, 0], [1, 1, 0.04], [0.95, 0.95, 0.95],
                                           solid=False)])
    return obj("City", children=hangars + [tower, runway])


def mountain(name, x, z, rng):
    h = rng.uniform(40, 70)
    w = rng.uniform(40, 60)
    return obj(name, [], [
        shape_piece("Rock", "Sphere", [0, 0, 0], [w, h * 2, w], [0.45, 0.44, 0.45]),
        shape_piece("Snow", "Sphere", [0, h * 0.72, 0], [w * 0.42, h * 0.6, w * 0.42],
                    [0.95, 0.96, 0.98]),
    ], position=[x, -h * 0.3, z])


def air_scenery(points, seed):
    rng = random.Random(seed)
    ring = [(x, z) for x, z in [(-150, -150), (-60, -170), (40, -175), (150, -150), (175, -40),
                                 (170, 80), (120, 170), (10, 180), (-100, 170), (-175, 70),
                                 (-175, -50)]]
    mountains = [mountain(f"Mountain{i + 1}", x, z, rng) for i, (x, z) in enumerate(ring)]
    clouds = [cloud(f"Cloud{i + 1}", rng) for i in range(18)]
    zones = level_zones(points, 50, 30) + [(0, -115, 40)] + flight_paths(points) + fights(points)
    trees = scatter("Tree", 30, seed, zones, tree)
    far = horizon("Horizon", [0.36, 0.5, 0.28], 10, seed + 1, [0.45, 0.44, 0.45], 180)
    return [obj("Scenery", children=mountains + clouds + trees + [town_below(seed + 2), far])]


def fights(points):
    """Where each level's drones wait, kept clear of trees: the fight turns and dives there."""
    return [(*to_world(start, (0, FLIGHT_REACH + 30)), 50) for start in points]


def flight_paths(points):
    """The ground-height flight of each level's suit-up, kept clear of trees."""
    return [(*to_world(start, (0, d)), 12) for start in points
            for d in range(0, FLIGHT_REACH + 61, 12)]


def cloud(name, rng):
    """A heap of puffs, widest at its flat base."""
    x, z = rng.uniform(-170, 170), rng.uniform(-170, 170)
    s = rng.uniform(8, 16)
    puffs = [shape_piece("Puff1", "Sphere", [0, 0, 0], [s * 2.4, s * 0.7, s * 1.4], [0.97, 0.97, 1])]
    for i in range(rng.randint(2, 3)):
        px, pz = rng.uniform(-0.7, 0.7) * s, rng.uniform(-0.3, 0.3) * s
        k = rng.uniform(0.7, 1.1)
        puffs.append(shape_piece(f"Puff{i + 2}", "Sphere", [px, s * 0.3 * k, pz],
                                 [s * 1.2 * k, s * 0.9 * k, s * 1.1 * k], [1, 1, 1]))
    return obj(name, [], puffs, position=[x, rng.uniform(32, 60), z],
               rotation=[0, rng.uniform(0, 180), 0])


def town_below(seed):
    """The town the flight passes over, north of the playing field; drawn only, no colliders."""
    rng = random.Random(seed)
    tones = [[0.72, 0.7, 0.66], [0.8, 0.72, 0.58], [0.6, 0.64, 0.7], [0.76, 0.56, 0.46]]
    blocks = []
    for gx in range(-80, 81, 16):
        for gz in range(112, 177, 16):
            if rng.random() < 0.2:
                continue
            w, d, h = rng.uniform(7, 12), rng.uniform(7, 12), rng.uniform(5, 30)
            colour = rng.choice(tones)
            blocks.append(obj(f"Block{len(blocks) + 1}", [mesh("Box", colour)], [
                box_piece("Roof", [0, 0.5 + 0.3 / h, 0], [1.06, 0.6 / h, 1.06],
                          [c * 0.7 for c in colour], solid=False),
                box_piece("Windows", [0, 0.1, 0], [1.02, 0.5, 1.02], [0.25, 0.35, 0.45],
                          solid=False),
            ], position=[gx + rng.uniform(-2, 2), h / 2, gz + rng.uniform(-2, 2)], scale=[w, h, d]))
    streets = [box_piece("Street", [0, 0.02, 144], [180, 0.02, 5], [0.25, 0.25, 0.27], solid=False),
               box_piece("Avenue", [0, 0.02, 144], [5, 0.02, 72], [0.25, 0.25, 0.27], solid=False)]
    return obj("Town", children=blocks + streets)


def air():
    points = AIR_STARTS
    objs = [orbit_camera(points[0]), ground([0.38, 0.54, 0.3], (36, 36)), sun(), air_base()]
    objs += air_scenery(points, 21)
    objs += [starts(points), level_groups(2, points), hero(2, points[0]), flight_objects(),
             jet_route((0, 0), JET_ROUTE_RADIUS, JET_HEIGHT), boost_sound(), flight_edge()]
    return objs


def flight_edge():
    """Past 150 m from the field's centre the flyer is turned back towards it, before the
    mountains and the fog."""
    return obj("FlightEdge", [beh("FlightEdge", player="Player", camera="Main Camera", radius=150,
                                  turnRate=60)])


def flight_objects():
    """Hoops to fly through, shown once the hero takes to the air."""
    rng = random.Random(23)
    hoops = []
    for i in range(10):
        a = i / 10 * 2 * math.pi
        r = rng.uniform(40, 90)
        beads = [shape_piece(f"Bead{k + 1}", "Sphere",
                             [2.6 * math.cos(k * math.pi / 6), 2.6 * math.sin(k * math.pi / 6), 0],
                             [0.7, 0.7, 0.7], [1, 0.8, 0.15]) for k in range(12)]
        hoops.append(obj(f"Hoop{i + 1}", [], beads, position=[r * math.sin(a), rng.uniform(8, 14), r * math.cos(a)],
            rotation=[0, math.degrees(a) + 90, 0]))
    return obj("FlightObjects", children=hoops, active=False)


def harbour_town(seed):
    rng = random.Random(seed)
    houses = []
    walls = [[0.92, 0.88, 0.78], [0.85, 0.62, 0.45], [0.55, 0.7, 0.82], [0.95, 0.8, 0.5]]
    for i, x in enumerate(range(-135, 136, 18)):
        if -8 < x < 8:
            continue
        z = -72 + rng.uniform(-4, 4)
        w, h = rng.uniform(8, 12), rng.uniform(5, 9)
        houses.append(obj(f"House{len(houses) + 1}", [], [
            box_piece("Walls", [0, h / 2, 0], [w, h, 8], rng.choice(walls)),
            box_piece("Roof", [0, h + 0.6, 0], [w + 0.8, 1.2, 8.8], [0.66, 0.24, 0.18],
                      solid=False),
            box_piece("Door", [0, 1.2, 4.02], [1.4, 2.4, 0.1], [0.35, 0.22, 0.12], solid=False),
        ], position=[x, 0, z]))
    light = obj("Lighthouse", [], [
        shape_piece("Base", "Cylinder", [0, 6, 0], [5, 6, 5], [0.96, 0.96, 0.94]),
        shape_piece("Band", "Cylinder", [0, 8, 0], [5.1, 1.2, 5.1], [0.85, 0.15, 0.12]),
        shape_piece("Lamp", "Sphere", [0, 13.2, 0], [3, 3, 3], [1, 0.9, 0.5]),
    ], position=[140, 0, -46])
    return obj("City", children=houses + [light])


# A body that never moves keeps its colliders out of the navigation mesh: the gunboats chase the
# hero over the harbour's water only, never up a pier or onto the beach.
STILL_BODY = beh("Body", isKinematic=True, useGravity=False)


def piers(points):
    out = []
    for i, (x, z, _) in enumerate(points):
        posts = [shape_piece(f"Post{k + 1}", "Cylinder", [side * 1.8, -1.2, pz], [0.4, 1.4, 0.4],
                             [0.3, 0.22, 0.14])
                 for k, (side, pz) in enumerate([(s, p) for p in (-12, -2, 8) for s in (-1, 1)])]
        out.append(obj(f"Pier{i + 1}", [STILL_BODY], [
            box_piece("Deck", [0, -0.3, 0], [4, 0.6, 30], [0.52, 0.38, 0.24]),
        ] + posts, position=[x, 0, -26]))
    return obj("Piers", children=out)


# The harbour the water hero rides on, between the beach (z = -40) and the open sea: he stands
# on its surface, level with the piers' decks and the beach. Beyond its edges lies the open sea.
HARBOUR = (-150, 150, -40, 150)  # x from, x to, z from, z to
FIELD = (-200, 200, -200, 260)   # the whole scene, beach and sea


def harbour_surface():
    x0, x1, z0, z1 = HARBOUR
    return obj("Surface", [beh("BoxCollider", center=[0, -0.5, 0], size=[x1 - x0, 1, z1 - z0])],
               position=[(x0 + x1) / 2, 0, (z0 + z1) / 2])


def harbour_boom(step=12):
    """Floats along the harbour's edges, where the open sea begins; drawn only."""
    x0, x1, z0, z1 = HARBOUR
    along_far = [(x, z1) for x in range(x0, x1 + 1, step)]
    along_sides = [(x, z) for x in (x0, x1) for z in range(z0 + step, z1, step)]
    return obj("Boom", children=[
        shape_piece(f"Float{i + 1}", "Sphere", [x, 0, z], [1.1, 0.7, 1.1],
                    [0.92, 0.2, 0.12] if i % 2 else [0.96, 0.96, 0.94])
        for i, (x, z) in enumerate(along_far + along_sides)])


def water_trigger():
    """The open sea round the harbour and the beach, up to just above the surface: riding out of
    the harbour, or off the beach, is going into the water. The object sits in its far box."""
    top, bottom = 0.3, -3.0
    height, centre_y = top - bottom, (top + bottom) / 2
    x0, x1, z0, z1 = HARBOUR
    fx0, fx1, fz0, fz1 = FIELD
    beach_back = -130
    at = [0, 0, (z1 + fz1) / 2]
    spans = [(fx0, fx1, z1, fz1), (fx0, fx1, fz0, beach_back),
             (fx0, x0, beach_back, z1), (x1, fx1, beach_back, z1)]
    boxes = [beh("BoxCollider", isTrigger=True,
                 center=[(l + r) / 2 - at[0], centre_y, (n + f) / 2 - at[2]],
                 size=[r - l, height, f - n])
             for l, r, n, f in spans]
    return obj("Water", boxes + [beh("WaterCollision")], position=at)


def sea_around_beach():
    """The rolling sea out to the horizon, in three sheets that leave the beach out: waves
    under it would break through the sand."""
    half, near, far = 350, -290, 410
    beach_x0, beach_x1 = -150, 150
    beach_back, beach_front = -130, HARBOUR[2]

    def sheet(name, x0, x1, z0, z1):
        return obj(name, [mesh("Plane", [0.08, 0.4, 0.58], materials=["Sea"])],
                   position=[(x0 + x1) / 2, -0.08, (z0 + z1) / 2],
                   scale=[(x1 - x0) / 10, 1, (z1 - z0) / 10])

    return [sheet("Open", -half, half, beach_front, far),
            sheet("West", -half, beach_x0, near, beach_front),
            sheet("East", beach_x1, half, near, beach_front),
            sheet("Behind", beach_x0, beach_x1, near, beach_back)]


def water():
    points = WATER_STARTS
    rng = random.Random(31)
    beach = ground([0.86, 0.78, 0.56], (30, 9), (0, 0, -85))
    beach["behaviours"].append(STILL_BODY)
    objs = [orbit_camera(points[0], pivot=WATER_ORBIT_PIVOT, offset=WATER_ORBIT_OFFSET), beach,
            sun(), harbour_town(33)]
    # The material named "Sea" rolls in waves as it is drawn, just under the surface the hero
    # rides on, so his board sits in the waves.
    sea = obj("Sea", children=sea_around_beach())
    trigger = water_trigger()
    # What sinks comes to rest on the bed; boats keep to the harbour's surface, so the bed stays
    # out of the navigation mesh.
    bed = obj("SeaBed", [beh("BoxCollider", size=[400, 1, 400]), STILL_BODY], position=[0, -6, 60])
    rocks = [shape_piece(f"Rock{i + 1}", "Sphere", [x, -0.6, z], [s, s * 0.5, s * 0.8],
                         [0.42, 0.42, 0.44])
             for i, (x, z, s) in enumerate([(rng.uniform(-150, 150), rng.uniform(70, 160),
                                              rng.uniform(5, 14)) for _ in range(10)])]
    objs += [sea, harbour_surface(), harbour_boom(), trigger, bed, piers(points),
             obj("Scenery", children=rocks + islands(rng) + coast_hills(rng))]
    objs += [starts(points), level_groups(3, points), hero(3, points[0])]
    objs += [pickup(-100, -24), boost_sound()]
    return objs


def islands(rng):
    """Far islands out at sea: a beach, a green hump and a palm or two; drawn only."""
    out = []
    for i, (x, z) in enumerate([(-170, 230), (-40, 290), (120, 250), (230, 170), (-250, 140)]):
        r = rng.uniform(18, 34)
        palms = [obj(f"Palm{k + 1}", [], [
            shape_piece("Trunk", "Cylinder", [0, 3, 0], [0.6, 3, 0.6], [0.5, 0.36, 0.22],
                        rotation=[rng.uniform(-12, 12), 0, rng.uniform(-12, 12)]),
            shape_piece("Leaves", "Sphere", [0, 6.2, 0], [5, 1.2, 5], [0.2, 0.55, 0.22]),
        ], position=[rng.uniform(-0.4, 0.4) * r, r * 0.12, rng.uniform(-0.4, 0.4) * r])
                 for k in range(2)]
        out.append(obj(f"Island{i + 1}", [], [
            shape_piece("Beach", "Sphere", [0, 0, 0], [r * 2, r * 0.25, r * 1.6], [0.86, 0.78, 0.56]),
            shape_piece("Hump", "Sphere", [0, r * 0.08, 0], [r * 1.2, r * 0.5, r], [0.26, 0.5, 0.24]),
        ] + palms, position=[x, -0.6, z]))
    return out


def coast_hills(rng):
    """Green hills behind the harbour town; drawn only."""
    return [hill(f"Hill{i + 1}", x, z, rng, [0.3, 0.48, 0.26])
            for i, (x, z) in enumerate([(-150, -118), (-95, -125), (-35, -122), (30, -126),
                                        (90, -120), (150, -116), (200, -100), (-205, -95)])]


def scene(mode, world_objects):
    return give_sounds({"objects": world_objects + controllers(mode, None) + sounds() + screen(mode),
                        "templates": templates(mode)})


# The generated scenes: file name, mode, and the objects of its world.
SCENES = [("Land", 1, lambda: land_like(1)), ("Air", 2, air), ("Water", 3, water),
          ("4_GamePlay", 4, lambda: land_like(4))]


def write_scenes(out):
    for name, mode, make in SCENES:
        with open(f"{out}/{name}.json", "w") as f:
            f.write(fmt.dump(scene(mode, make())))


if __name__ == "__main__":
    write_scenes(sys.argv[1])
