"""The real enemies of the level scenes: soldiers, the boss, turrets, boats, escorts and jets,
each a figure of primitives with its fighting behaviours, and the shots they fire."""
import math

from parts import beh, box_piece, mesh, obj, shape_piece

ENEMY_RED = [0.78, 0.12, 0.1]
DARK = [0.12, 0.12, 0.14]
GUNMETAL = [0.22, 0.23, 0.26]
OLIVE = [0.3, 0.32, 0.2]
SKIN = [0.86, 0.66, 0.5]
BOSS_ARMOUR = [0.28, 0.1, 0.32]
GOLD = [0.98, 0.78, 0.2]
TRACER = [1, 0.3, 0.12]

# What enemies aim at, and how far they look.
HERO = ["Player"]
SOLDIER_RANGE = 28
BOSS_RANGE = 60
BOAT_RANGE = 45
BOAT_DAMAGE = 1
TURRET_RANGE = 32
JET_RANGE = 70
JET_DAMAGE = 6
JET_TURN = 200
JET_HEIGHT = 25
JET_ROUTE_RADIUS = 30


def shots(mode):
    """The enemies' shots: thin tracers (a thin ray meets the hero's capsule before the ground at
    its feet, where every enemy aims), the boss's shell that bursts by the hero, and in the air
    the jets' tracers."""
    out = [
        obj("EnemyBullet", [
            mesh("Sphere", TRACER),
            beh("GroundProjectile", Speed=70, LifeTime=1.2, Damage=3, IgnoreTag=["Enemy"]),
        ], scale=[0.18, 0.18, 0.18]),
        obj("EnemyShell", [
            mesh("Sphere", [0.7, 0.2, 0.9]),
            beh("GroundProjectile", Speed=40, LifeTime=2.2, Damage=12, Explosive=True,
                IgnoreTag=["Enemy"], ExplosionRadius=3, ExplosionForce=200, HitRadius=0.3,
                Effect="Blast"),
        ], scale=[0.45, 0.45, 0.45]),
    ]
    if mode == 3:
        # The gunboats come in numbers: each of their shots does less.
        out.append(obj("BoatBullet", [
            mesh("Sphere", TRACER),
            beh("GroundProjectile", Speed=70, LifeTime=1.2, Damage=BOAT_DAMAGE, IgnoreTag=["Enemy"]),
        ], scale=[0.18, 0.18, 0.18]))
    if mode == 2:
        out.append(obj("JetBullet", [
            mesh("Sphere", TRACER),
            beh("FlightProjectile", Speed=120, LifeTime=JET_RANGE / 120 + 0.2, Damage=JET_DAMAGE,
                IgnoreTag=["Enemy"], HitRadius=0.5, TurnSpeed=JET_TURN),
        ], scale=[0.25, 0.25, 0.25]))
    return out


def enemy_launcher(variant, shot, muzzle, seeker=False, **fields):
    # An enemy's weapon shows no crosshair and no lock-on markers: those are the player's.
    return beh(variant + "Launcher", Missile=shot, MissilePoint=muzzle, ShowCrosshair=False,
               ShowHUD=False, Seeker=seeker, **fields)


# ---- on foot ------------------------------------------------------------------------------------

def figure(path, suit, helmet, visor, weapon_name, weapon):
    """A fighter's body around an origin at the chest (seeking shots home on an enemy's origin),
    the feet 0.95 below it."""
    return [
        shape_piece("LegL", "Capsule", [-0.14, -0.56, 0], [0.2, 0.4, 0.22], OLIVE),
        shape_piece("LegR", "Capsule", [0.14, -0.56, 0], [0.2, 0.4, 0.22], OLIVE),
        box_piece("Torso", [0, 0.05, 0], [0.56, 0.62, 0.34], suit, solid=False),
        box_piece("Belt", [0, -0.24, 0], [0.58, 0.08, 0.36], DARK, solid=False),
        shape_piece("ArmL", "Capsule", [-0.36, 0.02, 0.08], [0.16, 0.3, 0.16], suit,
                    rotation=[-30, 0, 0]),
        shape_piece("ArmR", "Capsule", [0.36, 0.02, 0.12], [0.16, 0.3, 0.16], suit,
                    rotation=[-60, 0, 0]),
        shape_piece("Head", "Sphere", [0, 0.56, 0], [0.3, 0.32, 0.3], SKIN),
        shape_piece("Helmet", "Sphere", [0, 0.64, -0.01], [0.36, 0.24, 0.38], helmet),
        box_piece("Visor", [0, 0.57, 0.14], [0.26, 0.07, 0.06], visor, solid=False),
        obj(weapon_name, [weapon], [
            box_piece("Barrel", [0, 0, 0.3], [0.08, 0.1, 0.7], DARK, solid=False),
            box_piece("Stock", [0, -0.06, 0], [0.1, 0.16, 0.22], GUNMETAL, solid=False),
            obj("Muzzle", position=[0, 0, 0.7]),
        ], position=[0.24, 0.06, 0.3]),
    ]


def fighter(name, path, x, z, points, seeker, patrol, range_, scale, hp, speed, radius,
            suit, helmet, visor, weapon_name, weapon, yaw=180):
    states = ["Walk", "Idle", "Fire", "StandFire"] + (["Jump"] if patrol == "BossPatrolling" else [])
    """A soldier or the boss: the seeker picks the hero within its range, the patrol walks the
    waypoints until then, aim-and-fire (off until an attack) turns it and fires its weapon."""
    return obj(name, [
        beh("CapsuleCollider", radius=0.45, height=1.9),
        beh("GroundDamageReceiver", HP=hp, Effect="Blast"),
        # The death takes the whole fighter: the receiver's controller is on its root.
        beh("GroundWeaponController", WeaponLists=[f"{path}/{weapon_name}"]),
        beh("NavAgent", speed=speed, stoppingDistance=0, radius=radius, height=2 * scale),
        beh("AnimationController", states=states, startState="Idle"),
        beh(patrol, points=points, AiDelayMin=1.5, AiDelayMax=6),
        beh(seeker, range=range_, attackerTag=HERO),
        beh("AimAndFire", enabled=False, TargetTag=HERO, Distance=range_ + 5, TurnSpeed=4,
            FireAngle=12),
    ], figure(path, suit, helmet, visor, weapon_name, weapon),
        tag="Enemy", position=[x, 0.95 * scale, z], rotation=[0, yaw, 0],
        scale=[scale, scale, scale])


def soldier(name, path, x, z, points, yaw=180, hp=30, fire_rate=0.5, range_=SOLDIER_RANGE):
    rifle = enemy_launcher("Ground", "EnemyBullet", f"{path}/Rifle/Muzzle", FireRate=fire_rate,
                           Ammo=6, AmmoMax=6, ReloadTime=2.5)
    return fighter(name, path, x, z, points, "CheckEnemyDistance", "EnemyPatrolling",
                   range_, 1.0, hp, 3.2, 0.5, ENEMY_RED, [0.42, 0.08, 0.07], DARK,
                   "Rifle", rifle, yaw)


def boss(name, path, x, z, points, hp, yaw=180):
    cannon = enemy_launcher("Ground", "EnemyShell", f"{path}/Cannon/Muzzle", FireRate=1.2, Ammo=4,
                            AmmoMax=4, ReloadTime=3)
    o = fighter(name, path, x, z, points, "CheckBossDistance", "BossPatrolling", BOSS_RANGE, 2.2,
                hp, 2.4, 1.1, BOSS_ARMOUR, DARK, GOLD, "Cannon", cannon, yaw)
    for b in o["behaviours"]:
        if b["type"] == "BossPatrolling":
            b["fields"]["JumpPose"] = "Jump"
    o["children"] += [
        shape_piece("PadL", "Sphere", [-0.36, 0.34, 0], [0.3, 0.2, 0.34], GOLD),
        shape_piece("PadR", "Sphere", [0.36, 0.34, 0], [0.3, 0.2, 0.34], GOLD),
        shape_piece("Crest", "Cylinder", [0, 0.8, -0.02], [0.06, 0.08, 0.3], ENEMY_RED,
                    rotation=[90, 0, 0]),
    ]
    return o


def patrol_points(center, spots):
    """Waypoints as children of a "Patrol" object, in local (x, z) around `center`."""
    cx, cz = center
    return obj("Patrol", children=[obj(f"Point{i + 1}", position=[cx + x, 0, cz + z])
                                   for i, (x, z) in enumerate(spots)])


def point_paths(group, count):
    return [f"{group}/Patrol/Point{i + 1}" for i in range(count)]


def spawner(group, templates, spots, count, every=4):
    """Reinforcements: a copy of a soldier at one of the spawn points whenever fewer than `count`
    enemies are alive, until it has sent `count`."""
    return obj("Reinforcements", [
        beh("MyEnemySpawner", Objectman=templates,
            positions=[f"{group}/Reinforcements/Spawn{i + 1}" for i in range(len(spots))],
            timeSpawn=every, enemyCount=count),
    ], [obj(f"Spawn{i + 1}", position=[x, 0.95, z]) for i, (x, z) in enumerate(spots)])


# ---- fixed guns ---------------------------------------------------------------------------------

def turret(name, path, position, variant="Ground", shot="EnemyBullet", range_=TURRET_RANGE, hp=40):
    """A gun on a post: its head turns to the nearest hero within range and fires while it points
    at him. The origin sits at the head, where seeking shots home."""
    gun = obj("Head", [
        beh("AILookUpdated", TargetTag=HERO, Distance=range_),
        enemy_launcher(variant, shot, f"{path}/Head/Muzzle", FireRate=0.35, Ammo=5, AmmoMax=5,
                       ReloadTime=3),
    ], [
        box_piece("Housing", [0, 0, 0], [0.9, 0.6, 0.9], ENEMY_RED, solid=False),
        box_piece("BarrelL", [-0.16, 0, 0.75], [0.1, 0.1, 1.1], DARK, solid=False),
        box_piece("BarrelR", [0.16, 0, 0.75], [0.1, 0.1, 1.1], DARK, solid=False),
        obj("Muzzle", position=[0, 0, 1.4]),
    ])
    return obj(name, [
        beh("BoxCollider", size=[1.2, 2.6, 1.2], center=[0, -0.9, 0]),
        beh("GroundDamageReceiver", HP=hp, Effect="Blast"),
        beh("GroundWeaponController", WeaponLists=[f"{path}/Head"]),
    ], [
        shape_piece("Post", "Cylinder", [0, -1.2, 0], [0.45, 0.9, 0.45], GUNMETAL),
        shape_piece("Base", "Cylinder", [0, -2.05, 0], [1.2, 0.08, 1.2], DARK),
        gun,
    ], tag="Enemy", position=list(position))


# ---- on the water -------------------------------------------------------------------------------

def boat_body(path, big, gun_range, fire_rate=0.6):
    hull = ENEMY_RED
    return [
        box_piece("Hull", [0, 0, 0], [2.6, 1, 6], hull, solid=False),
        box_piece("Bow", [0, 0, 3], [1.84, 1, 1.84], hull, rotation=[0, 45, 0], solid=False),
        box_piece("Deck", [0, 0.55, -0.4], [2.2, 0.1, 4.4], [0.35, 0.08, 0.06], solid=False),
        box_piece("Cabin", [0, 1.0, -1.2], [1.6, 0.9, 1.6], [0.9, 0.9, 0.86], solid=False),
        box_piece("Windows", [0, 1.15, -0.39], [1.4, 0.25, 0.04], [0.2, 0.3, 0.4], solid=False),
        obj("Radar", [beh("AILookBoat", TargetTag=HERO, Distance=gun_range + 20)], [
            box_piece("Mast", [0, 0.3, 0], [0.08, 0.6, 0.08], DARK, solid=False),
            box_piece("Dish", [0, 0.6, 0.1], [0.7, 0.3, 0.06], [0.85, 0.85, 0.9], solid=False),
        ], position=[0, 1.45, -1.2]),
        obj("Cannon", [
            beh("AILookUpdated", TargetTag=HERO, Distance=gun_range),
            enemy_launcher("Ground", "BoatBullet", f"{path}/Cannon/Muzzle", FireRate=fire_rate,
                           Ammo=5, AmmoMax=5, ReloadTime=3),
        ], [
            shape_piece("Mount", "Cylinder", [0, -0.1, 0], [0.6, 0.12, 0.6], DARK),
            box_piece("Barrel", [0, 0.05, 0.6], [0.18, 0.18, 1.2], DARK, solid=False),
            obj("Muzzle", position=[0, 0.05, 1.25]),
        ], position=[0, 0.85, 1.3]),
    ]


def boat(name, path, x, z, route, big=False, yaw=180, hp=None, fire_rate=0.6):
    """A gunboat on its escort route: the seeker stops the route and hands the boat to its agent
    to chase the hero within range, and sends it back onto the route when he gets away."""
    s = 1.8 if big else 1.0
    return obj(name, [
        beh("BoxCollider", size=[2.6, 1.6, 6], center=[0, 0.3, 0]),
        beh("GroundDamageReceiver", HP=hp or (60 if big else 30), Effect="Blast"),
        beh("GroundWeaponController", WeaponLists=[f"{path}/Cannon"]),
        # The route moves the boat until an attack: the agent would hold it in its place.
        beh("NavAgent", enabled=False, speed=7, acceleration=6, angularSpeed=90,
            stoppingDistance=0, radius=1.6 * s, height=2),
        beh("PathFollower", route=route, speed=6 if big else 8, travelOntoPath=True),
        beh("CheckBoatDistance", range=BOAT_RANGE, attackerTag=HERO),
    ], boat_body(path, big, BOAT_RANGE, fire_rate), tag="Enemy", position=[x, -0.25, z],
        rotation=[0, yaw, 0], scale=[s, s, s])


def escort(name, path, x, z, offset, hp=30, fire_rate=0.6):
    """A patrol boat that shadows the hero at `offset`, facing him, its gun on him."""
    return obj(name, [
        beh("BoxCollider", size=[2.6, 1.6, 6], center=[0, 0.3, 0]),
        beh("GroundDamageReceiver", HP=hp, Effect="Blast"),
        beh("GroundWeaponController", WeaponLists=[f"{path}/Cannon"]),
        beh("AIBoat", offset=list(offset)),
    ], boat_body(path, False, 40, fire_rate), tag="Enemy", position=[x, -0.25, z])


def route(name, center, radii, points=8, y=-0.25):
    cx, cz = center
    rx, rz = radii
    return obj(name, children=[
        obj(f"P{i + 1}", position=[cx + rx * math.sin(2 * math.pi * i / points), y,
                                   cz + rz * math.cos(2 * math.pi * i / points)])
        for i in range(points)])


# ---- in the air ---------------------------------------------------------------------------------

def jet(name="Jet", hp=30):
    """The enemy jet of the air levels' jet spawners: copied 150 units up, it dives onto the
    jets' route and circles the levels, its gun on the hero whenever he comes within reach."""
    gun = obj("Gun", [
        beh("AILookUpdated", TargetTag=HERO, Distance=JET_RANGE),
        enemy_launcher("Flight", "JetBullet", f"{name}/Gun/Muzzle", seeker=True, TargetTag=HERO,
                       DistanceLock=JET_RANGE, TimeToLock=0.3, FireRate=0.45, Ammo=6, AmmoMax=6,
                       ReloadTime=2.5),
    ], [
        box_piece("Barrel", [0, 0, 0.5], [0.12, 0.12, 1], DARK, solid=False),
        obj("Muzzle", position=[0, 0, 1.1]),
    ], position=[0, -0.55, 1.4])
    return obj(name, [
        beh("SphereCollider", radius=2.2),
        beh("FlightDamageReceiver", HP=hp, Effect="Blast"),
        beh("PooledObject"),
        beh("PathFollower", route="JetRoute", speed=24, travelOntoPath=True),
    ], [
        shape_piece("Fuselage", "Capsule", [0, 0, 0], [0.9, 2.2, 0.9], [0.42, 0.45, 0.5],
                    rotation=[90, 0, 0]),
        shape_piece("Nose", "Sphere", [0, 0, 2.1], [0.7, 0.7, 1.2], ENEMY_RED),
        shape_piece("Canopy", "Sphere", [0, 0.42, 0.9], [0.55, 0.45, 1.2], [0.2, 0.3, 0.45]),
        box_piece("Wings", [0, -0.1, -0.2], [6, 0.12, 1.6], [0.3, 0.33, 0.38], solid=False),
        box_piece("WingTipL", [-3, -0.1, -0.2], [0.3, 0.14, 1.7], ENEMY_RED, solid=False),
        box_piece("WingTipR", [3, -0.1, -0.2], [0.3, 0.14, 1.7], ENEMY_RED, solid=False),
        box_piece("Tailplane", [0, 0, -1.9], [2.4, 0.1, 0.8], [0.3, 0.33, 0.38], solid=False),
        box_piece("Fin", [0, 0.6, -1.9], [0.1, 1.1, 0.9], ENEMY_RED, solid=False),
        shape_piece("Exhaust", "Cylinder", [0, 0, -2.25], [0.55, 0.12, 0.55], [1, 0.55, 0.15],
                    rotation=[90, 0, 0]),
        gun,
    ], tag="Enemy")


def jet_route(center, radius, height, points=12):
    cx, cz = center
    return obj("JetRoute", children=[
        obj(f"P{i + 1}", position=[cx + radius * math.sin(2 * math.pi * i / points),
                                   height + 6 * math.sin(4 * math.pi * i / points),
                                   cz + radius * math.cos(2 * math.pi * i / points)])
        for i in range(points)])
