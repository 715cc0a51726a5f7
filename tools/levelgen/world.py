"""The 3D part of the level scenes: ground, set pieces, hero, enemies and their level groups."""
import math
import random

from parts import beh, box_piece, call, mesh, obj, shape_piece, solid_cylinder, solid_sphere
from enemies import (
    boat, escort, jet, patrol_points, point_paths, route, shots, soldier, spawner, turret)
from enemies import boss as enemy_boss

THRESHOLDS = {
    1: [8, 11, 15, 17, 20, 1],
    2: [4, 6, 8, 10, 12, 1],
    3: [4, 6, 10, 10, 11, 1],
    4: [8, 11, 15, 17, 20, 1],
}

ENEMY_RED = [0.78, 0.12, 0.1]
DARK = [0.12, 0.12, 0.14]
GUNMETAL = [0.22, 0.23, 0.26]


def yaw_dir(yaw):
    r = math.radians(yaw)
    return math.sin(r), math.cos(r)


def to_world(start, local):
    """A point in front of a start marker (local x right, z ahead) in world coordinates."""
    sx, sz, yaw = start
    fx, fz = yaw_dir(yaw)
    rx, rz = fz, -fx
    lx, lz = local
    return sx + rx * lx + fx * lz, sz + rz * lx + fz * lz


def fan(count, first, step, per_row, spread):
    """Local (x, z) spots for `count` targets in rows facing the start: row r at distance
    first + r * step, holding per_row + r targets over +-spread degrees, odd rows staggered."""
    spots = []
    row = 0
    while len(spots) < count:
        n = min(per_row + row, count - len(spots))
        d = first + row * step
        for i in range(n):
            t = 0.5 if n == 1 else i / (n - 1)
            a = math.radians(-spread + 2 * spread * t + (spread / (n + 1) if row % 2 and n > 1 else 0) * 0.5)
            spots.append((d * math.sin(a), d * math.cos(a)))
        row += 1
    return spots


# ---- templates: shots and blasts ----------------------------------------------------------------

def templates(mode):
    # The renderer draws every blast's fire and smoke; the template's own ball stays hidden.
    blast = obj("Blast", [mesh("Sphere", [1, 0.55, 0.12], enabled=False),
                          beh("DestroyObject", time=0.35)], scale=[2.4, 2.4, 2.4])
    bullet = obj("Bullet", [
        mesh("Sphere", [1, 0.92, 0.35]),
        beh("GroundProjectile", Speed=90, LifeTime=1.5, Damage=10, IgnoreTag=["Player"],
            HitRadius=0.15, TurnSpeed=720),
    ], scale=[0.2, 0.2, 0.2])
    rocket = obj("Rocket", [
        mesh("Capsule", [1, 0.5, 0.15]),
        beh("GroundProjectile", Speed=45, LifeTime=3, Damage=40, Explosive=True,
            IgnoreTag=["Player"], ExplosionRadius=4, ExplosionForce=300, HitRadius=0.3,
            Effect="Blast", TurnSpeed=240),
    ], rotation=[90, 0, 0], scale=[0.25, 0.3, 0.25])
    out = [blast, bullet, rocket] + shots(mode) + reinforcement_templates(mode)
    if mode == 2:
        out.append(obj("FlightBullet", [
            mesh("Sphere", [0.5, 0.95, 1]),
            beh("FlightProjectile", Speed=140, LifeTime=1.5, Damage=10, IgnoreTag=["Player"],
                HitRadius=0.4, TurnSpeed=540),
        ], scale=[0.25, 0.25, 0.25]))
        out.append(obj("FlightRocket", [
            mesh("Capsule", [0.4, 0.85, 1]),
            beh("FlightProjectile", Speed=70, LifeTime=3, Damage=40, Explosive=True,
                IgnoreTag=["Player"], ExplosionRadius=5, ExplosionForce=300, HitRadius=0.4,
                Effect="Blast", TurnSpeed=240),
        ], rotation=[90, 0, 0], scale=[0.3, 0.35, 0.3]))
        out += [jet(), jet("HeavyJet", DRONE_HP[5])]
    return out


# ---- the hero -----------------------------------------------------------------------------------

def launcher(variant, shot, seeker=True, **fields):
    return beh(variant + "Launcher", Missile=shot, Seeker=seeker, **fields)


def hero_gun(shown, owner="Player", position=(0.38, 1.25, 0.35)):
    return obj("Gun", [
        launcher("Ground", "Bullet", FireRate=0.12, Ammo=30, AmmoMax=30, ReloadTime=1.5,
                 MissilePoint=f"{owner}/Gun/Muzzle", DistanceLock=80, TimeToLock=0.3,
                 ShowCrosshair=shown, ShowHUD=False),
        mesh("Box", GUNMETAL),
    ], [
        obj("Muzzle", position=[0, 0, 0.5]),
        obj("Missile", [
            launcher("Ground", "Rocket", FireRate=0.5, Ammo=1, AmmoMax=1, ReloadTime=3,
                     DistanceLock=120, TimeToLock=0.6, ShowCrosshair=False, ShowHUD=shown,
                     SoundFire="missile", SoundReloaded="reloaded"),
            beh("AudioSource"),
        ], layer=30, position=[0, 0.9, 0]),
    ], position=list(position), scale=[0.14, 0.16, 0.75])


GROUND_GUNS = beh("GroundWeaponController", WeaponLists=["Player/Gun", "Player/Gun/Missile"])
SUIT = [0.16, 0.42, 0.78]
SKIN = [0.9, 0.75, 0.6]


SUIT_DARK = [0.1, 0.22, 0.42]
VISOR_GOLD = [0.95, 0.8, 0.2]
BOOT = [0.12, 0.12, 0.14]

# The hero is a person of the soldiers' build, a little taller (1.8), his feet at his origin.
HIP_Y = 0.92
SHOULDERS = (0.36, 1.42)
TRUNK = ["Torso", "Belt", "Pack", "Head", "Helmet", "Visor", "ShoulderR", "ShoulderL"]


def leg_piece(name, position, scale, color, children=()):
    return obj(name, [mesh("Capsule", color)], children, position=position, scale=scale)


def hero_leg(side, x):
    """Thigh and shin hanging from the hip, a boot on the shin (sized in the shin's scale)."""
    half = HIP_Y / 4
    shin_scale = [0.18, half, 0.2]
    boot = box_piece("Boot", [0, (0.05 - half) / half, 0.3],
                     [0.2 / shin_scale[0], 0.1 / half, 0.3 / shin_scale[2]], BOOT, solid=False)
    return [leg_piece("Thigh" + side, [x, HIP_Y - half, 0], [0.22, half, 0.24], SUIT_DARK),
            leg_piece("Shin" + side, [x, half, 0], shin_scale, SUIT_DARK, [boot])]


def hero_trunk():
    x, y = SHOULDERS
    return [
        box_piece("Torso", [0, 1.2, 0], [0.54, 0.58, 0.32], SUIT, solid=False),
        box_piece("Belt", [0, 0.95, 0], [0.56, 0.08, 0.34], DARK, solid=False),
        box_piece("Pack", [0, 1.22, -0.22], [0.4, 0.45, 0.14], SUIT_DARK, solid=False),
        shape_piece("Head", "Sphere", [0, 1.62, 0.01], [0.3, 0.32, 0.3], SKIN),
        shape_piece("Helmet", "Sphere", [0, 1.7, 0], [0.36, 0.24, 0.38], SUIT),
        box_piece("Visor", [0, 1.63, 0.15], [0.26, 0.07, 0.06], VISOR_GOLD, solid=False),
        obj("ShoulderR", position=[x, y, 0]),
        obj("ShoulderL", position=[-x, y, 0]),
    ]


def hero_figure():
    return hero_trunk() + hero_leg("L", -0.14) + hero_leg("R", 0.14)


def shifted(parts, offset):
    """The parts moved by `offset`, as a figure placed elsewhere than at its origin."""
    for part in parts:
        part["position"] = [a + b for a, b in zip(part.get("position", [0, 0, 0]), offset)]
    return parts


def figure_pose(at, trunk=TRUNK, stance="Standing", pivot=(0, HIP_Y, 0)):
    """The pose of the figure at path `at` from its animation controller's parameters; before
    the arms' IK, which reaches from the shoulders the pose carries."""
    return beh("FigurePose", stance=stance, trunk=[f"{at}/{n}" for n in trunk],
               leftLeg={"thigh": f"{at}/ThighL", "shin": f"{at}/ShinL"},
               rightLeg={"thigh": f"{at}/ThighR", "shin": f"{at}/ShinR"}, pivot=list(pivot))


ARMS = ["ArmR", "ArmL", "RightHand", "LeftHand"]


def hanging_arms():
    """The arms hanging from the shoulders, the hands at their ends."""
    x, _ = SHOULDERS
    return [
        shape_piece("ArmR", "Capsule", [x, 1.17, 0], [0.15, 0.25, 0.15], SUIT),
        shape_piece("ArmL", "Capsule", [-x, 1.17, 0], [0.15, 0.25, 0.15], SUIT),
        shape_piece("RightHand", "Sphere", [x, 0.9, 0.02], [0.13, 0.13, 0.13], SKIN),
        shape_piece("LeftHand", "Sphere", [-x, 0.9, 0.02], [0.13, 0.13, 0.13], SKIN),
    ]


def hero_arms():
    """The arms, whose hands the IK puts on the gun's grips."""
    return hanging_arms() + [
        obj("RightGrip", position=[0.38, 1.2, 0.1]),
        obj("LeftGrip", position=[0.2, 1.15, 0.6]),
    ]


def arms_ik(at, grips, shoulders, pose=None):
    """The IK that puts the hands of the figure at path `at` on its two grips (right, left),
    the arms reaching from the shoulders (x to either side, height), or, with a pose, from the
    shoulder parts it carries."""
    x, y = shoulders
    reach = ({"shoulder": f"{at}/ShoulderR"}, {"shoulder": f"{at}/ShoulderL"}) if pose else ({}, {})
    return [beh("AnimationController")] + ([pose] if pose else []) + [
            beh("IKControl", player=at, ikActive=True,
                IKPoints={"rightHand": f"{at}/{grips[0]}", "leftHand": f"{at}/{grips[1]}"}),
            beh("IkLimb", goal="RightHand", tip=f"{at}/RightHand", limb=f"{at}/ArmR",
                root=[x, y, 0.0], **reach[0]),
            beh("IkLimb", goal="LeftHand", tip=f"{at}/LeftHand", limb=f"{at}/ArmL",
                root=[-x, y, 0.0], **reach[1])]


def hero_ik(trunk=TRUNK, stance="Standing", pivot=(0, HIP_Y, 0)):
    return arms_ik("Player", ("RightGrip", "LeftGrip"), SHOULDERS,
                   figure_pose("Player", trunk, stance, pivot))


def hero_motion(flies=False):
    """The walking hero: a physics body turned towards the stick, relative to the orbit camera;
    the air hero also flies."""
    flight = [beh("HeroFlight", flyButton="Fly", flySpeed=4, sprintFactor=2,
                  flyMaxVerticalAngle=60)] if flies else []
    return [beh("CapsuleCollider", radius=0.4, height=1.8, center=[0, 0.9, 0]),
            beh("Body", mass=70, freezeRotation=True),
            beh("HeroMotionManager", playerCamera="Main Camera", turnSmoothing=0.06,
                sprintFOV=100, sprintButton="Sprint"),
            beh("HeroWalk", walkSpeed=0.15, runSpeed=1, sprintSpeed=2, speedDampTime=0.1,
                jumpHeight=1.5, jumpInertialForce=10, speedFactor=4)] + flight + [
        beh("HeroAim"),
        # The sprint on touch screens: the round BOOST button toggles it, with the boost sound
        # while on. On the hero, so that it is his only while he is the one on screen.
        beh("ControlButtonCall", button="Boost",
            onPress=call("Player", "HeroMotionManager", "ToggleSprint"))]


def land_hero(mode, start):
    x, z, yaw = start
    hp = 350
    kids = hero_figure() + [hero_gun(True)] + hero_arms()
    bs = hero_motion() + [beh("GroundDamageReceiver", HP=hp, Effect="Blast"), GROUND_GUNS,
                          beh("GunHandleGround")] + hero_ik()
    if mode == 1:
        bs.append(beh("ControlButtonCall", button="Switch",
                      onPress=call("HeroSwitch", "Switching", "Switch")))
    return obj("Player", bs, kids, tag="Player", position=[x, 0, z], rotation=[0, yaw, 0])


def flight_gun():
    return obj("FlightGun", [
        launcher("Flight", "FlightBullet", FireRate=0.1, Ammo=40, AmmoMax=40, ReloadTime=1.5,
                 MissilePoint="Player/FlightGun/Muzzle", DistanceLock=120, TimeToLock=0.3,
                 ShowCrosshair=False, ShowHUD=False),
    ], [
        obj("Muzzle", position=[0, 0, 1.2]),
        obj("Missile", [
            launcher("Flight", "FlightRocket", FireRate=0.5, Ammo=1, AmmoMax=1, ReloadTime=3,
                     DistanceLock=150, TimeToLock=0.6, ShowCrosshair=False, ShowHUD=False,
                     SoundFire="missile", SoundReloaded="reloaded"),
            beh("AudioSource"),
        ], layer=30),
    ], position=[0, 1.1, 0.4])


def wings():
    """Flat on his back while he stands, so that they spread level as he lies into his flight;
    the jets under them point down, then back."""
    return obj("Wings", children=[
        box_piece("Plate", [0, 0, 0], [2.6, 0.5, 0.08], [0.85, 0.85, 0.9], solid=False),
        shape_piece("JetR", "Capsule", [0.22, -0.3, -0.08], [0.16, 0.25, 0.16], [1, 0.5, 0.15]),
        shape_piece("JetL", "Capsule", [-0.22, -0.3, -0.08], [0.16, 0.25, 0.16], [1, 0.5, 0.15]),
    ], active=False, position=[0, 1.3, -0.32])


# The hands' places for the level's IK holder: 0 at rest, 1 moving (flying, swimming).
HAND_PLACES = {"RightRest": [0.3, 1.2, 0.4], "RightMove": [0.35, 1.3, 0.6],
               "LeftRest": [-0.3, 1.2, 0.4], "LeftMove": [-0.35, 1.3, 0.6]}


def hand_places():
    return [obj(name, position=at) for name, at in HAND_PLACES.items()]


# Flying ahead he lies about his chest, level with the flight capsule, his gun at his right
# shoulder.
AIR_PIVOT = (0, 1.15, 0)


def air_hero(start):
    x, z, yaw = start
    gun = hero_gun(True)
    gun["behaviours"].insert(0, GROUND_GUNS)
    kids = hero_figure() + [gun, flight_gun(), wings()] + hero_arms() + hand_places()
    bs = hero_motion(flies=True) + [
        beh("FlightDamageReceiver", HP=200, Effect="Blast"), beh("GunHandleGround"),
        # The level's flight switch and the arms' pose look for the flight guns on the hero.
        beh("FlightWeaponController", WeaponLists=["Player/FlightGun", "Player/FlightGun/Missile"]),
        beh("GunHandlePlane")] + hero_ik(TRUNK + ["Wings"], pivot=AIR_PIVOT)
    return obj("Player", bs, kids, tag="Player", position=[x, 0, z], rotation=[0, yaw, 0])


def water_board():
    """The board he rides the water on, under his feet; drawn only, so he stands on what it is
    over."""
    return box_piece("Board", [0, 0.04, 0.1], [0.7, 0.08, 1.9], [0.9, 0.3, 0.2], solid=False,
                     children=[box_piece("Stripe", [0, 0.6, 0], [0.18, 0.3, 1.02],
                                         [0.96, 0.96, 0.94], solid=False)])


def water_hero(start):
    """The hero on the water: he walks at the water pace on his board, tips his gun up while he
    moves and holds it ahead standing; the hands' places ride on him, as the air hero's."""
    x, z, yaw = start
    # The assembly turns the ground crosshair on.
    kids = hero_figure() + [hero_gun(False), water_board()] + hero_arms() + hand_places()
    bs = hero_motion() + [beh("GroundDamageReceiver", HP=250, Effect="Blast"), GROUND_GUNS,
                          beh("GunHandleGround")] + hero_ik(stance="Board")
    return obj("Player", bs, kids, tag="Player", position=[x, 0, z], rotation=[0, yaw, 0])


def hero(mode, start):
    if mode == 2:
        return air_hero(start)
    if mode == 3:
        return water_hero(start)
    return land_hero(mode, start)


# Over the hero's left shoulder, far enough back to see the camp ahead: he stands right of the
# crosshair, clear of the on-screen stick at the bottom left.
ORBIT_PIVOT = [0, 1.7, 0]
ORBIT_OFFSET = [-1.2, 0.5, -6]


# On the water, over the hero's left shoulder and a little lower: he stands right of the
# crosshair, clear of the on-screen stick at the bottom left.
WATER_ORBIT_PIVOT = [0, 1.5, 0]
WATER_ORBIT_OFFSET = [-1.2, 0.7, -7]


def orbit_camera(start, kind="OrbitCamLand", pivot=ORBIT_PIVOT, offset=ORBIT_OFFSET):
    x, z, yaw = start
    fx, fz = yaw_dir(yaw)
    back = -offset[2]
    return obj("Main Camera", [
        beh("Camera", main=True, fieldOfView=60),
        beh(kind, player="Player", pivotOffset=pivot, camOffset=offset,
            horizontalAimingSpeed=120, verticalAimingSpeed=60),
    ], tag="MainCamera", position=[x - fx * back, pivot[1] + offset[1], z - fz * back],
        rotation=[0, yaw, 0])


def boost_sound():
    return obj("NOS", [beh("AudioSource", clip="boost")])


def starts(points):
    return obj("Starts", children=[
        obj(f"Start{i + 1}", position=[x, 0, z], rotation=[0, yaw, 0])
        for i, (x, z, yaw) in enumerate(points)])


def ik_handler(mode):
    # The air and water heroes carry the hands' places, so the hands move with them.
    if mode in (2, 3):
        return obj("IKHandler", [beh("IKHandler", RightIks=["Player/RightRest", "Player/RightMove"],
                                     LeftIks=["Player/LeftRest", "Player/LeftMove"])])
    return obj("IKHandler", [beh("IKHandler", RightIks=["IKHandler/RightRest", "IKHandler/RightMove"],
                                 LeftIks=["IKHandler/LeftRest", "IKHandler/LeftMove"])],
               [obj(name, position=at) for name, at in HAND_PLACES.items()])


# ---- enemies ------------------------------------------------------------------------------------
# The level's enemies are named Target1 .. TargetN, N the win threshold and two more (fewer in the
# land levels whose reinforcements make up the kills); the rest (turrets, escorts, reinforcements,
# jets) come on top.

def drone(name, x, y, z, big=False, hp=30):
    s = 3.0 if big else 1.0
    return obj(name, [
        beh("SphereCollider", radius=1.0),
        beh("FlightDamageReceiver", HP=hp, Effect="Blast"),
    ], [
        shape_piece("Body", "Sphere", [0, 0, 0], [1.5, 0.7, 1.5], ENEMY_RED),
        shape_piece("Eye", "Sphere", [0, 0, 0.62], [0.4, 0.3, 0.4], [1, 0.85, 0.2]),
        obj("Rotor", [beh("LoopRotate", movement="hard")], [
            box_piece("Blade1", [0, 0, 0], [2.6, 0.05, 0.22], DARK, solid=False),
            box_piece("Blade2", [0, 0, 0], [0.22, 0.05, 2.6], DARK, solid=False),
        ], position=[0, 0.45, 0]),
    ], tag="Enemy", position=[x, y, z], rotation=[0, 180, 0], scale=[s, s, s])


# The camp ahead of a land start. Its patrol also walks the hero's start area, so the soldiers come
# to him; the camp's front row sees him from the start once its range reaches there.
CAMP_POINTS = [(-18, 42), (0, 40), (18, 42), (-24, 58), (24, 58), (-14, 76), (0, 86), (14, 76),
               (0, 4), (-10, 14), (10, 14), (-6, 26), (6, 26)]
BOSS_POINTS = [(-16, 72), (0, 70), (16, 72), (-20, 86), (20, 86), (0, 96)]
# The last land level's boss and guards keep to the camp: its turrets hold the start.
LAST_POINTS = BOSS_POINTS
SPAWN_SPOTS = [(-20, 94), (20, 94), (0, 100)]
TURRET_SPOTS = [(-30, 62), (30, 62), (-22, 24), (22, 24)]
# The last level's turrets cover the hero's start itself: heavy, as one kill wins, but lighter
# than its boss and guards, so that the fight at the start is the one that decides it.
LAST_TURRET_SPOTS = [(-14, 22), (14, 22)]
LAST_TURRET_HP = 8503


class Land:
    """A land level's soldiers: how many beyond the win threshold (fewer where reinforcements make
    up the kills, so the hero never meets them all at once), their health, seconds between shots
    and range; the turrets on the approach; the spawner's total of reinforcements."""
    def __init__(self, extra, hp, fire, range_, turrets, reinforcements):
        self.extra, self.hp, self.fire, self.range = extra, hp, fire, range_
        self.turrets, self.reinforcements = turrets, reinforcements


# One kill wins the last level, so all its enemies, boss and turrets too, are heavy.
LAND_LEVELS = {
    1: Land(2, 185, 1.3, 34, 0, 2),
    2: Land(2, 185, 1.25, 36, 1, 2),
    3: Land(2, 145, 1.2, 36, 1, 3),
    4: Land(-3, 145, 1.2, 36, 1, 6),
    5: Land(-8, 150, 1.2, 37, 1, 10),
    6: Land(0, 8003, 1.3, 36, 2, 0),
}


def land_soldier(level, name, group, x, z, points):
    t = LAND_LEVELS[level]
    return soldier(name, f"{group}/{name}" if group else name, x, z, points, hp=t.hp,
                   fire_rate=t.fire, range_=t.range)


def land_enemies(mode, level):
    group = f"Levels/Level{level}"
    need = THRESHOLDS[mode][level - 1]
    t = LAND_LEVELS[level]
    last = level == 6
    turrets = [turret(f"Turret{i + 1}", f"{group}/Turret{i + 1}", [x, 2.1, z],
                      hp=LAST_TURRET_HP if last else 40)
               for i, (x, z) in enumerate((LAST_TURRET_SPOTS if last else TURRET_SPOTS)[:t.turrets])]
    if level == 6:
        points = point_paths(group, len(LAST_POINTS))
        return [patrol_points((0, 0), LAST_POINTS),
                enemy_boss("Target1", f"{group}/Target1", 0, 80, points, t.hp),
                land_soldier(level, "Target2", group, -10, 74, points),
                land_soldier(level, "Target3", group, 10, 74, points)] + turrets
    points = point_paths(group, len(CAMP_POINTS))
    spots = fan(need + t.extra, 46, 6, 5, 22)
    out = [patrol_points((0, 0), CAMP_POINTS)]
    out += [land_soldier(level, f"Target{i + 1}", group, x, z, points)
            for i, (x, z) in enumerate(spots)]
    out += turrets
    if t.reinforcements:
        out.append(spawner(group, [f"SoldierLevel{level}"], SPAWN_SPOTS, t.reinforcements))
    return out


def reinforcement_templates(mode):
    """The soldiers the spawners send: one per level, walking that level's patrol."""
    if mode not in (1, 4):
        return []
    return [land_soldier(level, f"SoldierLevel{level}", None, 0, 0,
                         point_paths(f"Levels/Level{level}", len(CAMP_POINTS)))
            for level, t in LAND_LEVELS.items() if t.reinforcements]


# Water: the gunboats run three escort routes, the near ones within their range of the pier; the
# far one lies farther out level by level, so its boats come later.
FAR_ROUTE = [60, 62, 58, 72, 78, 84]


def routes_of(level):
    return [((-20, 50), (13, 11)), ((20, 50), (13, 11)), ((0, FAR_ROUTE[level - 1]), (30, 9))]


ROUTE_POINTS = 8
# The gunboats' health by level; the last level's three, and its escort, are all heavy. Kept off
# multiples of a bullet's damage (10): in the campaign's later modes a ground shot lands twice,
# and a boat taken exactly to 0 by the first would count two kills.
BOAT_HP = [263, 273, 283, 293, 343, 7003]
# The health a water level's own pickup gives.
WATER_PICKUP = 100
# Seconds between the gunboats' shots by level.
BOAT_FIRE = [1.2, 1.2, 1.2, 1.2, 1.2, 0.8]


def route_spot(level, route_index, slot, per_route):
    (cx, cz), (rx, rz) = routes_of(level)[route_index]
    i = (slot * ROUTE_POINTS) // max(per_route, 1)
    a = 2 * math.pi * i / ROUTE_POINTS + 0.3
    return cx + rx * math.sin(a), cz + rz * math.cos(a)


def water_enemies(level):
    group = f"Levels/Level{level}"
    need = THRESHOLDS[3][level - 1]
    count = 3 if level == 6 else need + 2
    routes = [route(f"Route{i + 1}", c, r, ROUTE_POINTS) for i, (c, r) in enumerate(routes_of(level))]
    per_route = [len(range(i, count, 3)) for i in range(3)]
    out = list(routes)
    for k in range(count):
        r = k % 3
        x, z = route_spot(level, r, k // 3, per_route[r])
        out.append(boat(f"Target{k + 1}", f"{group}/Target{k + 1}", x, z,
                        f"{group}/Route{r + 1}", big=level == 6 and k == 0, hp=BOAT_HP[level - 1],
                        fire_rate=BOAT_FIRE[level - 1]))
    if level >= 4:
        out.append(escort("Escort", f"{group}/Escort", 16, 30, (16, -0.25, 28),
                          hp=BOAT_HP[level - 1], fire_rate=BOAT_FIRE[level - 1]))
    return out


# How far ahead of his start the air hero is when the suit's assembly hands him the controls: he
# flies on at ground height all the while. The drones wait just beyond, facing him.
FLIGHT_REACH = 237
# The drones' health by level, kept off multiples of a bullet's damage (10); the last level's one
# drone is heavy, and so are its jets, as one kill wins it.
DRONE_HP = [153, 193, 213, 263, 323, 10003]


def air_enemies(level):
    need = THRESHOLDS[2][level - 1]
    if level == 6:
        return [drone("Target1", 0, 9, FLIGHT_REACH + 34, big=True, hp=DRONE_HP[5])]
    spots = fan(need + 2, 24, 8, 4, 30)
    return [drone(f"Target{i + 1}", x, 3 + 2.2 * (i % 3) + 0.1 * z, FLIGHT_REACH + z,
                  hp=DRONE_HP[level - 1])
            for i, (x, z) in enumerate(spots)]


def enemies(mode, level):
    if mode == 3:
        return water_enemies(level)
    if mode == 2:
        return air_enemies(level)
    return land_enemies(mode, level)


# ---- set pieces of the levels -------------------------------------------------------------------

SAND = [0.76, 0.68, 0.47]
CRATE = [0.55, 0.38, 0.2]
WOOD = [0.45, 0.32, 0.2]
STONE = [0.5, 0.5, 0.52]


def land_cover(level):
    rng = random.Random(100 + level)
    pieces = level_pickups(level, [(0, -8), (4, -8)], 100)
    for side in (-1, 1):
        for k in range(3):
            z = 10 + k * 12 + rng.uniform(-2, 2)
            x = side * (z * 0.62 + 4 + rng.uniform(0, 3))
            pieces.append(box_piece(f"Crate{len(pieces) + 1}", [x, 0.6, z], [1.2, 1.2, 1.2], CRATE,
                                    rotation=[0, rng.uniform(0, 90), 0]))
    pieces.append(box_piece("Sandbags1", [-9, 0.4, 8], [4, 0.8, 1], SAND))
    pieces.append(box_piece("Sandbags2", [9, 0.4, 8], [4, 0.8, 1], SAND))
    # The camp's barricades: patrols walk round them between the front and the back waypoints.
    pieces.append(box_piece("Barricade1", [-12, 0.8, 70], [8, 1.6, 0.6], SAND))
    pieces.append(box_piece("Barricade2", [12, 0.8, 70], [8, 1.6, 0.6], SAND))
    pieces.append(obj("Tower", [], [
        shape_piece("Post", "Cylinder", [0, 3, 0], [0.5, 3, 0.5], WOOD,
                    behaviours=[solid_cylinder()]),
        box_piece("Deck", [0, 6.2, 0], [3, 0.3, 3], WOOD),
        box_piece("Roof", [0, 8.2, 0], [3.4, 0.3, 3.4], [0.55, 0.18, 0.14], solid=False),
    ], position=[0, 0, 56]))
    return pieces


def air_pieces(level):
    """Rocks flanking the hand-over point, the far ones carrying flak over the drones."""
    rng = random.Random(200 + level)
    pieces = []
    for k in range(4):
        side = -1 if k % 2 else 1
        z = FLIGHT_REACH + 6 + k * 12
        pieces.append(obj(f"Rock{k + 1}", [], [
            shape_piece("Stone", "Sphere", [0, 0, 0], [6, 3, 6], [0.45, 0.42, 0.4]),
            shape_piece("Grass", "Sphere", [0, 1.1, 0], [5.2, 1.4, 5.2], [0.3, 0.55, 0.25]),
        ] + air_guns(level, k), position=[side * (14 + k * 2), 10 + rng.uniform(0, 8), z]))
    return pieces


def air_guns(level, rock):
    """In levels 2 to 5 the two far rocks carry a flak gun each, standing on the grass; the last
    level's heavy drone fights beside them, with its heavy jets over it instead."""
    if not 2 <= level <= 5 or rock < 2:
        return []
    path = f"Levels/Level{level}/Rock{rock + 1}/Turret"
    return [turret("Turret", path, [0, 3.9, 0])]


def pickup(x, z, y=1, health=60):
    return obj("HealthPickup", [beh("SphereCollider", radius=1.2, isTrigger=True),
                                beh("HealthPickup", health=health)], [
        obj("Cross", [beh("LoopRotate")], [
            box_piece("Bar1", [0, 0, 0], [1, 0.3, 0.3], [0.2, 0.9, 0.35], solid=False),
            box_piece("Bar2", [0, 0, 0], [0.3, 1, 0.3], [0.2, 0.9, 0.35], solid=False),
        ]),
    ], position=[x, y, z])


def level_pickups(level, spots, health):
    """From level 2 each start has a pickup of its own behind it, the last two levels a second one;
    the first level's is the scene's "HealthPickup", by its start."""
    count = (level >= 2) + (level >= 5)
    return [dict(pickup(x, z, health=health), name=f"StartPickup{i + 1}")
            for i, (x, z) in enumerate(spots[:count])]


def water_pieces(level):
    pieces = level_pickups(level, [(0, -10), (0, -4)], WATER_PICKUP)
    for k in range(4):
        side = -1 if k % 2 else 1
        z = 12 + k * 10
        pieces.append(obj(f"Buoy{k + 1}", [], [
            shape_piece("Float", "Cylinder", [0, 0, 0], [0.9, 0.5, 0.9], [0.95, 0.95, 0.95]),
            shape_piece("Top", "Cylinder", [0, 0.9, 0], [0.5, 0.4, 0.5], [1, 0.45, 0.1]),
        ], position=[side * (z * 0.7 + 7), -0.3, z]))
    legs = [shape_piece(f"Leg{i + 1}", "Cylinder", [lx, 2, lz], [0.8, 3, 0.8], GUNMETAL)
            for i, (lx, lz) in enumerate([(-4, -4), (4, -4), (-4, 4), (4, 4)])]
    pieces.append(obj("Rig", [], legs + [
        box_piece("Platform", [0, 5.2, 0], [11, 0.6, 11], [0.32, 0.32, 0.34]),
        box_piece("Hut", [2, 6.8, 1], [4, 2.6, 4], ENEMY_RED),
        shape_piece("Crane", "Cylinder", [-3, 9, -3], [0.4, 4, 0.4], [1, 0.75, 0.1]),
    ], position=[0, 0, 70]))
    return pieces


# How many jets fly at once, by level.
JETS_AT_ONCE = [2, 2, 3, 3, 3, 3]


def jet_spawner(level):
    """Off until the level's flight starts; a few jets at a time over the live drones and flak."""
    need = THRESHOLDS[2][level - 1]
    live = 1 if level == 6 else need + 2 + (2 if level >= 2 else 0)
    # One kill wins the last level, so its jets are as heavy as its drones.
    return beh("JetSpawner", Enabled=False, Objectman=["HeavyJet" if level == 6 else "Jet"],
               timeSpawn=4, enemyCount=live + JETS_AT_ONCE[level - 1],
               TotalEnemy=4 + level, radius=20)


def level_groups(mode, points):
    groups = []
    for level in range(1, 7):
        x, z, yaw = points[level - 1]
        if mode == 2:
            pieces = air_pieces(level)
        elif mode == 3:
            pieces = water_pieces(level)
        else:
            pieces = land_cover(level)
        # The level's flight start switches on the jet spawner of the group itself.
        spawner = [jet_spawner(level)] if mode == 2 else []
        groups.append(obj(f"Level{level}", spawner, enemies(mode, level) + pieces, active=False,
                          position=[x, 0, z], rotation=[0, yaw, 0]))
    return obj("Levels", children=groups)


# ---- scenery ------------------------------------------------------------------------------------

def ground(color, size, position=(0, 0, 0)):
    return obj("Ground", [mesh("Plane", color), beh("BoxCollider", size=[10, 0.2, 10],
                                                     center=[0, -0.1, 0])],
               position=list(position), scale=[size[0], 1, size[1]])


def sun():
    # Marks where the scene's light comes from: the renderer lights every scene from this side.
    return obj("Sun", position=[0, 120, 0], rotation=[57, 139, 0])


def tree(name, x, z, rng):
    h = rng.uniform(0.8, 1.3)
    green = [0.18 + rng.uniform(0, 0.1), 0.42 + rng.uniform(0, 0.12), 0.16 + rng.uniform(0, 0.05)]
    trunk = shape_piece("Trunk", "Cylinder", [0, 1.2 * h, 0], [0.45, 1.2 * h, 0.45],
                        [0.4, 0.27, 0.16], behaviours=[solid_cylinder()])
    if rng.random() < 0.5:
        return obj(name, [], [
            trunk,
            shape_piece("Crown", "Sphere", [0, 3.2 * h, 0], [3 * h, 3.4 * h, 3 * h], green,
                        behaviours=[solid_sphere()]),
        ], position=[x, 0, z])
    # A fir: two tiers narrowing upwards.
    dark = [c * 0.8 for c in green]
    return obj(name, [], [
        trunk,
        shape_piece("Crown", "Sphere", [0, 2.8 * h, 0], [2.8 * h, 2.6 * h, 2.8 * h], dark,
                    behaviours=[solid_sphere()]),
        shape_piece("Top", "Sphere", [0, 4.4 * h, 0], [1.7 * h, 2.4 * h, 1.7 * h], green,
                    behaviours=[solid_sphere()]),
    ], position=[x, 0, z])


def clear_of(x, z, zones):
    return all((x - zx) ** 2 + (z - zz) ** 2 > r * r for zx, zz, r in zones)


def scatter(name, count, seed, zones, make, extent=140):
    rng = random.Random(seed)
    out = []
    while len(out) < count:
        x, z = rng.uniform(-extent, extent), rng.uniform(-extent, extent)
        if clear_of(x, z, zones):
            out.append(make(f"{name}{len(out) + 1}", x, z, rng))
    return out


def level_zones(points, reach=55, radius=34):
    zones = []
    for x, z, yaw in points:
        for d in (0, reach * 0.5, reach):
            wx, wz = to_world((x, z, yaw), (0, d))
            zones.append((wx, wz, radius if d else 10))
    return zones


def building(name, x, z, w, d, h, color, rng):
    floors = max(1, int(h // 3.2))
    stripes = [box_piece(f"Windows{i + 1}", [0, (i + 0.6) / floors - 0.5, 0],
                         [1.02, 0.32 / floors * 1.0, 1.02], [0.25, 0.35, 0.45], solid=False)
               for i in range(floors)]
    # The roof's parts are children of the unit box, so they are sized in its units.
    roof = [box_piece("Roof", [0, 0.5 + 0.3 / h, 0], [1.06, 0.6 / h, 1.06],
                      [c * 0.7 for c in color], solid=False)]
    if rng.random() < 0.7:
        roof.append(box_piece("Plant", [rng.uniform(-0.2, 0.2), 0.5 + 1.3 / h, rng.uniform(-0.2, 0.2)],
                              [2.4 / w, 1.4 / h, 2.0 / d], [0.72, 0.72, 0.74], solid=False))
    return obj(name, [mesh("Box", color), beh("BoxCollider")], stripes + roof,
               position=[x, h / 2, z], scale=[w, h, d])


def city(center, seed):
    cx, cz = center
    rng = random.Random(seed)
    blocks = []
    tones = [[0.62, 0.6, 0.56], [0.72, 0.66, 0.55], [0.55, 0.58, 0.63], [0.68, 0.52, 0.44]]
    for i, gx in enumerate((-18, -6, 6, 18)):
        for j, gz in enumerate((-18, -6, 6, 18)):
            if rng.random() < 0.15:
                continue
            w, d = rng.uniform(6, 9), rng.uniform(6, 9)
            h = rng.uniform(6, 22)
            blocks.append(building(f"Building{len(blocks) + 1}", cx + gx, cz + gz, w, d, h,
                                   rng.choice(tones), rng))
    return obj("City", children=blocks)


def road(name, position, length, along_x, width=8):
    scale = [length, 0.02, width] if along_x else [width, 0.02, length]
    # Kerbs: children of the flat road box, so placed and sized in its units.
    kerbs = [box_piece(f"Kerb{i + 1}", [0, 1.5, side * 0.56] if along_x else [side * 0.56, 1.5, 0],
                       [1, 4, 0.12] if along_x else [0.12, 4, 1], [0.62, 0.61, 0.58], solid=False)
             for i, side in enumerate((-1, 1))]
    return box_piece(name, [position[0], 0.01, position[1]], scale, [0.23, 0.23, 0.25], solid=False,
                     children=[box_piece("Line", [0, 0.6, 0], [1, 1, 0.03] if along_x else [0.03, 1, 1],
                                         [0.92, 0.85, 0.4], solid=False)] + kerbs)


def hill(name, x, z, rng, color):
    """A mound with two shoulders; no collider, as nobody walks there."""
    r = rng.uniform(14, 26)
    tint = lambda k: [min(1, c * k) for c in color]
    parts = [shape_piece("Mound", "Sphere", [0, 0, 0], [r * 2, r * 0.8, r * 2], color)]
    for i in range(2):
        a = rng.uniform(0, 2 * math.pi)
        d = r * rng.uniform(0.6, 0.9)
        k = rng.uniform(0.5, 0.8)
        parts.append(shape_piece(f"Shoulder{i + 1}", "Sphere", [d * math.cos(a), 0, d * math.sin(a)],
                                 [r * 2 * k, r * 0.7 * k, r * 2 * k], tint(rng.uniform(0.85, 1.15)),
                                 rotation=[0, rng.uniform(0, 90), 0]))
    return obj(name, [], parts, position=[x, -r * 0.25, z])


def far_mountain(name, x, z, rng, rock, snow=True):
    """A peak on the horizon, past the playing field; no collider."""
    h = rng.uniform(45, 80)
    w = rng.uniform(55, 80)
    parts = [shape_piece("Rock", "Sphere", [0, 0, 0], [w, h * 2, w * 0.85], rock,
                         rotation=[0, rng.uniform(0, 90), 0])]
    if snow:
        parts.append(shape_piece("Snow", "Sphere", [0, h * 0.74, 0], [w * 0.4, h * 0.55, w * 0.36],
                                 [0.95, 0.96, 0.98]))
    return obj(name, [], parts, position=[x, -h * 0.35, z])


def fields_around(half, color, reach=500):
    """Four strips out to the horizon round a square ground `half` m each way from the centre;
    they leave the ground itself alone, so no pixel is shaded twice."""
    far = (half + reach) / 2
    long_, short = reach / 5, (reach - half) / 10
    return [shape_piece("FieldsNorth", "Plane", [0, -0.05, far], [long_, 1, short], color),
            shape_piece("FieldsSouth", "Plane", [0, -0.05, -far], [long_, 1, short], color),
            shape_piece("FieldsEast", "Plane", [far, -0.05, 0], [short, 1, half / 5], color),
            shape_piece("FieldsWest", "Plane", [-far, -0.05, 0], [short, 1, half / 5], color)]


def horizon(name, color, ring, seed, rock, half, snow=True):
    """Fields out to the horizon round the playing ground, and peaks standing on them."""
    rng = random.Random(seed)
    fields = fields_around(half, color)
    peaks = []
    for i in range(ring):
        a = 2 * math.pi * (i + rng.uniform(-0.25, 0.25)) / ring
        d = rng.uniform(240, 290)
        peaks.append(far_mountain(f"Peak{i + 1}", d * math.sin(a), d * math.cos(a), rng, rock, snow))
    return obj(name, children=fields + peaks)
