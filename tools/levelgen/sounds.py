"""The level scenes' sounds: every launcher's shot, every fighter's hits and death. Given to a
finished scene in one pass, so the figures and the layout are built without them; a launcher of a
kind this table does not know stops the generator, so none is ever silent."""

HERO_SHOTS = {"Bullet": "shot.hero", "FlightBullet": "shot.flight", "Rocket": "missile",
              "FlightRocket": "missile"}
# The enemies' guns by the shot they fire and the object carrying them.
ENEMY_SHOTS = {("EnemyBullet", "Rifle"): "shot.rifle", ("BoatBullet", "Cannon"): "shot.boat",
               ("EnemyShell", "Cannon"): "shot.cannon", ("JetBullet", "Gun"): "shot.jet"}
RECEIVERS = ("GroundDamageReceiver", "FlightDamageReceiver")
HITS = {"Player": ("hit.hero", "death.hero"), "Enemy": ("hit.enemy", "death.enemy")}


def shot_sound(path, name, missile):
    """The clip a launcher on the object `name` (at `path`) fires with."""
    if missile == "Bullet" and path.startswith("Bike/"):
        return "shot.bike"
    if missile in HERO_SHOTS:
        return HERO_SHOTS[missile]
    if (missile, name) == ("EnemyBullet", "Head"):
        # A turret's head; on the air levels' rocks it is a flak gun.
        return "shot.flak" if "/Rock" in path else "shot.turret"
    if (missile, name) in ENEMY_SHOTS:
        return ENEMY_SHOTS[(missile, name)]
    raise ValueError(f"{path}: a launcher firing {missile} has no sound")


def give_object_sounds(o, path, tag):
    path = f"{path}/{o['name']}" if path else o["name"]
    tag = o.get("tag", tag)
    behaviours = o.get("behaviours", [])
    launchers = [b for b in behaviours if b["type"].endswith("Launcher")]
    for b in launchers:
        fields = b.setdefault("fields", {})
        fields["SoundFire"] = shot_sound(path, o["name"], fields["Missile"])
    if launchers and not any(b["type"] == "AudioSource" for b in behaviours):
        behaviours.append({"type": "AudioSource"})
    for b in behaviours:
        if b["type"] in RECEIVERS and tag in HITS:
            hit, death = HITS[tag]
            b.setdefault("fields", {}).update(HitSound=[hit], DeathSound=death)
    for child in o.get("children", []):
        give_object_sounds(child, path, tag)


def give_sounds(scene):
    for o in scene["objects"]:
        give_object_sounds(o, "", None)
    for t in scene.get("templates", []):
        give_object_sounds(t, "", None)
    return scene
