"""The screen of a level: HUD, on-screen controls canvas, story and pause popups, end popups,
overlay, loading panels and the fade."""
from parts import (
    BACKDROP, BLUE, GOLD, GREEN, GREY, HUD_BACK, PANEL, RED, SOFT, WHITE, beh, call, image,
    label, obj, rect, stretch, text, ui_button)

GPS = "GamePlayScript"
BOSS_HP = 300


def gps(method):
    return [call(GPS, GPS, method)]


# Popups sit in the middle band of the screen: above the stick and the round buttons drawn at the
# bottom, below the top banner (320 x 50 at the top centre), right of the bottom-left banner.
POPUP_Y = 155  # centre 515: the panel spans y 365 to 665 at its full height of 300


def popup(name, title, body, buttons, title_color=GOLD, w=620, h=300, y=POPUP_Y):
    """A popup: a dimmed screen that takes every touch, with the panel and its pieces laid out
    over it (the pieces are children of the popup, so their paths stay short)."""
    top = y + h / 2
    children = [
        obj("Panel", [rect("Center", 0, y, w, h), image(PANEL)]),
        obj("Title", [rect("Center", 0, top - 46, w - 40, 56), text(title, 44, title_color)]),
        obj("Body", [rect("Center", 0, y + 22, w - 60, 110), text(body, 26, SOFT)]),
    ]
    children += buttons
    return obj(name, [stretch(), image([0, 0, 0], 0.55)], children, active=False)


BUTTON_Y = POPUP_Y - 150 + 26 + 36  # a popup's button row: 26 px above the panel's bottom edge


def row_button(name, caption, color, x, method, w=180):
    return ui_button(name, caption, color, rect("Center", x, BUTTON_Y, w, 72), gps(method))


HEALTH_BARS = {1: "LandHealthController", 2: "AirHealthController", 3: "WaterHealthController",
               4: "LandHealthController"}


def hud(mode):
    kids = [
        ui_button("Pause", "II", GREY, rect("TopLeft", 20, -20, 84, 84), gps("BtnPause"), 40),
        obj("Health", [rect("TopLeft", 124, -26, 340, 40), image(HUD_BACK, 0.75),
                       beh(HEALTH_BARS[mode], filling="HUD/Health/Filling")], [
            obj("Icon", [rect("Left", 4, 0, 32, 32), image(RED)], [label("+", 30)]),
            obj("Filling", [rect("Left", 42, 0, 290, 26), image([0, 1, 0])]),
            # Under the health bar, so it comes and goes with it.
            obj("Missile", [rect("Bottom", 0, -38, 340, 30), image(HUD_BACK, 0.75)], [
                obj("Caption", [rect("Left", 10, 0, 110, 30), text("MISSILE", 18, SOFT, "Left")]),
                obj("Bar", [rect("Left", 120, 0, 212, 14), image(GREY)], [
                    obj("Filling", [stretch(), image([1, 0.6, 0.15])]),
                ]),
            ]),
        ]),
        obj("Map", [rect("TopLeft", 20, -124, 200, 200),
                    beh("Minimap", target="Player", range=150)]),
        obj("KillsBack", [rect("TopRight", -20, -20, 290, 56), image(HUD_BACK, 0.75)], [
            obj("Caption", [rect("Left", 14, 0, 100, 56), text("KILLS", 22, SOFT, "Left")]),
        ]),
        obj("Kills", [rect("TopRight", -34, -20, 170, 56), text("0 / 0", 36, WHITE, "Right")]),
        obj("TimerBack", [rect("TopRight", -20, -84, 290, 48), image(HUD_BACK, 0.75)], [
            obj("Caption", [rect("Left", 14, 0, 100, 48), text("TIME", 22, SOFT, "Left")]),
        ]),
        obj("Timer", [rect("TopRight", -34, -84, 170, 48), text("00:30", 32, WHITE, "Right")]),
        obj("AdText", [rect("Top", 0, -64, 420, 50), text("", 34, GOLD)]),
    ]
    if mode == 4:
        kids.append(obj("BossHealth", [rect("Top", 0, -118, 420, 30), image(HUD_BACK, 0.75),
                                       beh("BossHealth", filling="HUD/BossHealth/Filling",
                                           m_Player_health="Boss", MaxHealth=BOSS_HP)], [
            obj("Caption", [rect("Left", 10, 0, 90, 30), text("BOSS", 18, SOFT, "Left")]),
            obj("Filling", [rect("Left", 80, 0, 332, 16), image([0.85, 0.15, 0.1])]),
        ]))
    if mode == 2:
        kids.append(obj("Fly", [rect("BottomRight", -180, 322, 240, 34),
                                text("FLY to suit up", 22, GOLD)]))
    return obj("HUD", [beh("Canvas")], kids)


def controls(mode):
    # The water hero's controls come on when his assembly hands over to play.
    return obj("Controls", [beh("Canvas", enabled=False if mode == 3 else None, sortOrder=1)],
               [obj("Joystick")])


STORIES = {
    1: ("CITY UNDER FIRE",
        "Enemy soldiers hold the roads to the city.\nTake them down, and keep out of the pond!"),
    2: ("SKY RAIDERS",
        "Enemy drones rule the sky over the valley.\nPress FLY to suit up and shoot them down."),
    3: ("HARBOUR WATCH",
        "Gunboats are closing in on the harbour.\nSink them all, and keep inside the floats!"),
    4: ("THE LAST STAND", "The enemy commander waits in the old town.\nThis is the final fight."),
}


def popups(mode):
    title, body = STORIES[mode]
    story = popup("Story", title, body, [
        ui_button("OK", "OK", BLUE, rect("Center", 0, BUTTON_Y, 220, 72), gps("BtnOk"), 36),
    ])
    pause = popup("PauseMenu", "PAUSED", "The fight waits for you.", [
        row_button("Menu", "Menu", GREY, -200, "BtnMenu"),
        row_button("Replay", "Replay", GREY, 0, "BtnReplay"),
        row_button("Resume", "Resume", BLUE, 200, "BtnResume"),
    ])
    return obj("Popups", [beh("Canvas", sortOrder=20)], [story, pause])


def end_canvas():
    failed = popup("Failed", "LEVEL FAILED", "The enemy got the better of you.\nTry again!", [
        row_button("Menu", "Menu", GREY, -110, "BtnMenu", 200),
        row_button("Replay", "Replay", BLUE, 110, "BtnReplay", 200),
    ], title_color=[1, 0.42, 0.36])
    won = popup("Won", "LEVEL COMPLETE", "Every target is down.\nThe next level is open.", [
        row_button("Menu", "Menu", GREY, -200, "BtnMenu"),
        row_button("Replay", "Replay", GREY, 0, "BtnReplay"),
        row_button("Next", "Next", GREEN, 200, "BtnNextLevel"),
    ])
    last = popup("LastWon", "MODE COMPLETE", "You beat all six levels.\nWell fought, soldier!", [
        row_button("Menu", "Menu", GREY, -110, "BtnMenu", 200),
        row_button("Replay", "Replay", BLUE, 110, "BtnReplay", 200),
    ])
    spare = obj("Spare", [stretch()], active=False)
    rate_y = POPUP_Y - 10
    rate = obj("RateUs", [stretch(), image([0, 0, 0], 0.45)], [
        obj("Panel", [rect("Center", 0, rate_y, 540, 250), image([0.2, 0.24, 0.34])]),
        obj("Title", [rect("Center", 0, rate_y + 84, 500, 50), text("Enjoying the game?", 38, GOLD)]),
        obj("Body", [rect("Center", 0, rate_y + 24, 500, 60),
                     text("A rating helps us make more levels.", 24, SOFT)]),
        ui_button("No", "No", GREY, rect("Center", -120, rate_y - 71, 200, 64), gps("BtnNo")),
        ui_button("RateUs", "Rate us", BLUE, rect("Center", 120, rate_y - 71, 200, 64),
                  gps("BtnRateUs")),
    ], active=False)
    return obj("EndCanvas", [beh("Canvas", enabled=False, sortOrder=21)],
               [failed, won, last, spare, rate])


def overlay():
    # Laid over the HUD once the outcome is decided: nothing can be pressed until the popup.
    return obj("ZeroAlpha", [beh("Canvas", sortOrder=15), image([0, 0, 0], 0)], active=False)


def loading(name, caption):
    return obj(name, [beh("Canvas", sortOrder=30), image(BACKDROP)], [
        obj("Caption", [rect("Center", 0, 40, 900, 120), text(caption, 40, WHITE)]),
    ], active=False)


def fade(mode):
    # Land and air reveal the level by fading this panel out at OK. The water level shows its
    # hero's assembly from OK and fades in on play at the hand-over; the boss stage has nothing
    # that would. Their panels start clear.
    shown = mode in (1, 2)
    return [
        obj("FadeCanvas", [beh("Canvas", sortOrder=10)], [
            obj("FadePanel", [stretch(), beh("CanvasGroup", alpha=1 if shown else 0,
                                             blocksInput=shown),
                              image([0.02, 0.02, 0.04], enabled=None if shown else False)]),
        ]),
        obj("Fade", [beh("FadeScript", fadeImg="FadeCanvas/FadePanel")]),
    ]


def screen(mode):
    return [hud(mode), controls(mode), popups(mode), end_canvas(), overlay(),
            loading("Loading", "Loading..."),
            loading("LoadingAd", "Loading...\nAn advertisement follows"), *fade(mode)]


POPUP_LIST = ["Popups/PauseMenu", "EndCanvas/Failed", "EndCanvas/Won", "EndCanvas/LastWon",
              "EndCanvas/Spare", "EndCanvas/RateUs"]


def gameplay_script():
    return obj(GPS, [beh(GPS, popups=POPUP_LIST, canvas="EndCanvas", ZeroAlphaImage="ZeroAlpha",
                         loading="Loading", storyPopup="Popups/Story", map="HUD/Map",
                         pause="HUD/Pause", health="HUD/Health", controllsCanvas="Controls",
                         loadingAd="LoadingAd", click="ClickSound")])
