"""The land levels' motorbike: the bike itself with its rider, its camera, the two cut-scenes of
the change and the two switches that play them."""
import math

from parts import GOLD, beh, box_piece, call, image, obj, rect, shape_piece, stretch, text
from world import (ARMS, GUNMETAL, HIP_Y, SHOULDERS, TRUNK, arms_ik, figure_pose,
                   hanging_arms, hero_figure, hero_gun, shifted)

BIKE_RED = [0.86, 0.16, 0.12]
TYRE = [0.1, 0.1, 0.11]
CHROME = [0.72, 0.74, 0.78]
LAMP = [1, 0.92, 0.55]

# Where the change is shown: a garage stage in the west, between the hills and the third
# level's start; scenery keeps clear of it.
STAGE_AT = (-128, 40)
STAGE_CLEAR = 16


def wheel(name, z):
    """A wheel rolled about its x axis: a tyre on its side and a spoke to show it turning."""
    return obj(name, children=[
        shape_piece("Tyre", "Cylinder", [0, 0, 0], [0.7, 0.06, 0.7], TYRE, rotation=[0, 0, 90]),
        box_piece("Spoke", [0, 0, 0], [0.14, 0.56, 0.06], CHROME, solid=False),
    ], position=[0, 0.35, z])


def front_half(name="Front", position=(0, 0, 0)):
    return obj(name, children=[
        wheel("FrontWheel", 0.8),
        box_piece("Fork", [0, 0.72, 0.72], [0.08, 0.74, 0.08], CHROME, rotation=[-18, 0, 0],
                  solid=False),
        box_piece("Handlebar", [0, 1.1, 0.62], [0.82, 0.06, 0.06], GUNMETAL, solid=False),
        shape_piece("Lamp", "Sphere", [0, 0.96, 0.86], [0.2, 0.2, 0.14], LAMP),
        box_piece("Fairing", [0, 0.98, 0.7], [0.44, 0.3, 0.16], BIKE_RED, solid=False),
    ], position=list(position))


def rear_half(name="Rear", position=(0, 0, 0)):
    return obj(name, children=[
        wheel("RearWheel", -0.75),
        box_piece("Chassis", [0, 0.64, 0], [0.3, 0.32, 1.3], BIKE_RED, solid=False),
        box_piece("Tank", [0, 0.92, 0.28], [0.42, 0.26, 0.5], BIKE_RED, solid=False),
        box_piece("Seat", [0, 0.9, -0.32], [0.34, 0.12, 0.62], TYRE, solid=False),
        box_piece("Engine", [0, 0.42, 0.05], [0.36, 0.3, 0.46], GUNMETAL, solid=False),
        shape_piece("Exhaust", "Cylinder", [0.24, 0.42, -0.55], [0.12, 0.4, 0.12], CHROME,
                    rotation=[80, 0, 0]),
    ], position=list(position))


# The hero's figure moved back and up from where he stands, so that his hips sit on the seat.
SADDLE = (0, 0.06, -0.25)
RIDER_PIVOT = [a + b for a, b in zip((0, HIP_Y, 0), SADDLE)]
RIDER_SHOULDERS = (SHOULDERS[0], SHOULDERS[1] + SADDLE[1])


def rider(path, seated=True):
    """The hero of a cut-scene, in the saddle (a foot down, as the bike stands still) or standing
    up out of it; his arms hang and lean with his trunk."""
    parts = hero_figure() + hanging_arms()
    pose = figure_pose(path, TRUNK + ARMS, "Riding" if seated else "Standing",
                       RIDER_PIVOT if seated else (0, HIP_Y, 0))
    return obj("Rider", [pose], shifted(parts, SADDLE) if seated else parts)


def rider_figure():
    """The hero on the bike: his figure in the saddle, his hands on the grips of the handlebar."""
    return shifted(hero_figure() + hanging_arms(), SADDLE) + [
        obj("GripR", position=[0.38, 1.1, 0.62]),
        obj("GripL", position=[-0.38, 1.1, 0.62]),
    ]


def frame_ik():
    # The IK and the pose sit on the leaning frame, so the rider leans with the handlebar.
    return arms_ik("Bike/Frame", ("GripR", "GripL"), RIDER_SHOULDERS,
                   figure_pose("Bike/Frame", stance="Riding", pivot=RIDER_PIVOT))


def bike(start):
    """The motorbike as a character of its own: ridden relative to its camera, with the hero's
    gun on its side; it comes on in the hero's place when the hero switches."""
    x, z, yaw = start
    frame = obj("Frame", frame_ik(),
                [front_half(), rear_half()] + rider_figure())
    gun = hero_gun(True, owner="Bike", position=(0.36, 1.0, 0.55))
    bs = [beh("CapsuleCollider", radius=0.5, height=1.9, center=[0, 0.95, 0]),
          beh("Body", mass=180, freezeRotation=True),
          beh("AnimationController"),
          beh("HeroMotionManager", playerCamera="Bike Camera", turnSmoothing=0.1, sprintFOV=90,
              sprintButton="Sprint"),
          beh("BikeRide", topSpeed=14, boostSpeed=22, acceleration=9, braking=18, turnRate=120,
              leanAngle=22, frame="Bike/Frame",
              wheels=["Bike/Frame/Front/FrontWheel", "Bike/Frame/Rear/RearWheel"],
              wheelRadius=0.35),
          beh("GroundDamageReceiver", HP=350, Effect="Blast"),
          beh("GroundWeaponController", WeaponLists=["Bike/Gun", "Bike/Gun/Missile"]),
          beh("GunHandleGround"),
          beh("ControlButtonCall", button="Switch", onPress=call("BikeSwitch", "Switching", "Switch")),
          beh("ControlButtonCall", button="Boost",
              onPress=call("Bike", "HeroMotionManager", "ToggleSprint"))]
    return obj("Bike", bs, [frame, gun], tag="Player", active=False, position=[x, 0, z],
               rotation=[0, yaw, 0])


BIKE_PIVOT = [0, 1.6, 0]
BIKE_CAM_OFFSET = [-1.0, 0.7, -7.5]  # over the left shoulder, as the hero's


def bike_camera(start):
    x, z, yaw = start
    return obj("Bike Camera", [
        beh("Camera", main=True, fieldOfView=60),
        beh("OrbitCamLand", player="Bike", pivotOffset=BIKE_PIVOT, camOffset=BIKE_CAM_OFFSET,
            horizontalAimingSpeed=120, verticalAimingSpeed=60),
    ], tag="MainCamera", active=False, position=[x, BIKE_PIVOT[1] + BIKE_CAM_OFFSET[1], z - 7.5],
        rotation=[0, yaw, 0])


def look_at(frm, to):
    dx, dy, dz = (t - f for t, f in zip(to, frm))
    return [-math.degrees(math.atan2(dy, math.hypot(dx, dz))), math.degrees(math.atan2(dx, dz)), 0]


def stage_camera(position, look):
    # Of a higher depth than the play cameras, so it is the view while the cut-scene runs.
    return obj("Cam", [beh("Camera", fieldOfView=42, depth=1)], position=position,
               rotation=look_at(position, look))


def stage_floor():
    return [shape_piece("Platform", "Cylinder", [0, 0.05, 0], [5, 0.05, 5], [0.32, 0.33, 0.36]),
            shape_piece("Ring", "Cylinder", [0, 0.06, 0], [4.2, 0.05, 4.2], [0.9, 0.7, 0.15])]


def caption(words):
    return obj("Caption", [beh("Canvas", sortOrder=12)], [
        obj("Text", [rect("Top", 0, -70, 700, 60), text(words, 40, GOLD)]),
    ])


def hero_to_bike():
    """The bike's two halves roll in from either side and close round the seated hero."""
    cam = stage_camera([5.5, 2.0, 3.0], [0, 0.9, 0])
    parts = [front_half("Front", (2.6, 0, 3.2)), rear_half("Rear", (-2.6, 0, -3.4)),
             obj("FrontMark"), obj("RearMark")]
    return obj("HeroToBike", [beh(
        "HeroToBike", newParts=["HeroToBike/Front", "HeroToBike/Rear"],
        oldParts=["HeroToBike/FrontMark", "HeroToBike/RearMark"], cam="HeroToBike/Cam",
        canvas="Controls")],
        [caption("Mount up!"), cam] + stage_floor() + [rider("HeroToBike/Rider")] + parts,
        active=False,
        position=[STAGE_AT[0], 0, STAGE_AT[1]])


def bike_to_hero():
    """The bike comes apart round the hero, who stands up out of it."""
    cam = stage_camera([5.0, 2.2, -3.5], [0, 0.9, 0])
    parts = [front_half(), rear_half(), obj("FrontMark", position=[2.8, 0, 3.4]),
             obj("RearMark", position=[-2.8, 0, -3.6])]
    return obj("BikeToHero", [beh(
        "BikeToHero", newParts=["BikeToHero/Front", "BikeToHero/Rear"],
        oldParts=["BikeToHero/FrontMark", "BikeToHero/RearMark"], cam="BikeToHero/Cam",
        canvas="Controls")],
        [caption("On foot!"), cam] + stage_floor() + [rider("BikeToHero/Rider", seated=False)] +
        parts, active=False,
        position=[STAGE_AT[0], 0, STAGE_AT[1]])


def switches():
    """SWITCH on the hero plays HeroSwitch, on the bike BikeSwitch: each hides one character with
    its camera and brings on the other with its camera and cut-scene."""
    return [
        obj("HeroSwitch", [beh("Switching", switchingObjects=["HeroToBike", "Bike", "Bike Camera"],
                               otherObjects=["Main Camera", "Player"], switchCanvas="SwitchCanvas",
                               otherCanvas="Controls")]),
        obj("BikeSwitch", [beh("Switching", switchingObjects=["BikeToHero", "Player", "Main Camera"],
                               otherObjects=["Bike Camera", "Bike"], switchCanvas="SwitchCanvas",
                               otherCanvas="Controls")]),
    ]


def switch_canvas():
    return obj("SwitchCanvas", [beh("Canvas", sortOrder=11),
                                beh("SwitchFadeScript", fadeImg="SwitchCanvas/Panel")], [
        obj("Panel", [stretch(), beh("CanvasGroup", alpha=0, blocksInput=False),
                      image([0.02, 0.02, 0.04], enabled=False)]),
    ])


def motorbike(start):
    """Everything the land level's motorbike needs."""
    return [bike(start), bike_camera(start), hero_to_bike(), bike_to_hero(), switch_canvas()] + \
        switches()
