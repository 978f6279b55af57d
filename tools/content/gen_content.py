#!/usr/bin/env python3
"""Writes the first playable content: ship, bullet and enemy prefabs, their animations, the "Game"
scene and the levels "Level-0" and "Level-1". The JSON files it writes are the assets the game
loads; edit the tables here and run it again (python3 tools/content/gen_content.py) rather than
editing the outputs by hand."""
import json, os, sys

# --out DIR writes the files below DIR instead of assets/ (the generator check compares them).
ROOT = sys.argv[sys.argv.index("--out") + 1] if "--out" in sys.argv else \
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
WRITTEN_BY = "Written by tools/content/gen_content.py: edit the generator and run it, not this file."
PLAYERS_OBJECTS, ENEMIES, ALLIES = 1 << 8, 1 << 10, 1 << 16   # layer masks (assets/settings/Physics.json)


def write(rel, header, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    lines = [l for l in header.strip().splitlines() if not l.startswith("Written by tools/content/gen_content.py")]
    with open(path, "w") as f:
        for line in [WRITTEN_BY] + lines:
            f.write("// " + line + "\n")
        f.write(json.dumps(doc, indent=1) + "\n")


def sprite(name, layer, order=0, **extra):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingLayerName": layer, "sortingOrder": order}
    c.update(extra)
    return c


def body(kind="Dynamic", **extra):
    c = {"type": "Rigidbody2D", "bodyType": kind, "gravityScale": 0, "freezeRotation": True}
    c.update(extra)
    return c


# ---------------------------------------------------------------- bullets
def bullet(name, art, layer, speed, mask, radius):
    return {"objects": [{
        "name": name, "layer": layer,
        "components": ([sprite(art, "Bullets")] if art else []) + [
            body("Kinematic"),
            {"type": "CircleCollider2D", "isTrigger": True, "radius": radius},
            {"type": "Bullet", "velocityY": speed, "collideWith": mask},
        ]}]}


# The ship's shot wears one look per fire-rate (Weapon) level, 0 to the maximum of 4; the bullet
# changer switches on the look of the saved level on the template before the guns copy it.
player_bullet = bullet("PlayerBullet", None, "PlayerBullets", 10, ENEMIES, 0.09)
player_bullet["objects"][0]["components"].append(
    {"type": "BulletChanger", "bulletGraphics": [f"PlayerBullet/Look {i}" for i in range(5)]})
player_bullet["objects"][0]["children"] = [
    {"name": f"Look {i}", "active": i == 0, "components": [sprite("player/bullet" + (f"_{i}" if i else ""), "Bullets")]}
    for i in range(5)]
write("prefabs/Bullets/PlayerBullet.json",
      "The ship's shot: flies up its own axis and hits enemies only; looks grow with the fire-rate upgrade.",
      player_bullet)
write("prefabs/Bullets/EnemyBullet.json",
      "An enemy shot: slow enough to dodge, hits the player's objects only.",
      bullet("EnemyBullet", "enemies/enemy_bullet", "EnemyBullets", 3.2, PLAYERS_OBJECTS, 0.09))


# ---------------------------------------------------------------- ship
def gun(name, pos, rot=0, rate=3, pool=10):
    return {"name": name, "position": pos, "rotation": rot, "components": [
        {"type": "Gun", "bullet": {"prefab": "Bullets/PlayerBullet"}, "fireRate": rate, "initialObjectPool": pool}]}


# Passenger rows: three chains trailing behind the ship (left, centre, right), three seats each, front
# to back. The row objects sit at the ship's centre and their seats carry the column's x, so a
# passenger's x in its row says which side of the ship it drifts off to when it comes loose.
ROW_X = [-0.42, 0.0, 0.42]
SEAT_Y = [-0.66, -0.96, -1.26]


def cargo_rows():
    rows = []
    for r, x in enumerate(ROW_X):
        seats = [{"name": f"Seat {s}", "layer": "PlayersObjects", "position": [x, y, 0]} for s, y in enumerate(SEAT_Y)]
        rows.append({"name": f"Row {r}", "layer": "PlayersObjects", "components": [
            {"type": "CargoRow", "cargoPositions": [f"Ship/Cargo/Row {r}/Seat {s}" for s in range(len(SEAT_Y))]}],
            "children": seats})
    return {"name": "Cargo", "layer": "PlayersObjects", "components": [
        {"type": "CargoController", "rows": [f"Ship/Cargo/Row {r}#CargoRow" for r in range(len(ROW_X))],
         "basicCargoTemplate": {"prefab": "Passengers/Economy"},
         "lastCargoTemplate": {"prefab": "Passengers/FirstClass"}}], "children": rows}


# Five shield generators along the hull, lit one per level of the power-up upgrade.
GENERATORS = [[-0.3, -0.22], [-0.16, -0.1], [0, 0.02], [0.16, -0.1], [0.3, -0.22]]

ship = {"objects": [{
    "name": "Ship", "layer": "PlayersObjects", "tag": "Player", "position": [0, -3, 0],
    "components": [
        sprite("player/ship", "Player"),
        {"type": "DropShadow"},
        body("Dynamic", mass=1, collisionDetection="Continuous"),
        {"type": "PolygonCollider2D", "paths": [[[0, 0.46], [0.14, 0.18], [0.38, -0.2], [0.36, -0.3],
                                                 [-0.36, -0.3], [-0.38, -0.2], [-0.14, 0.18]]]},
        {"type": "Player", "hp": 3, "spriteRenderers": ["Ship#SpriteRenderer"], "isExplosive": True,
         "soundType": "LargeExplosion", "engine": {"power": 8}, "polygonCollider": "Ship#PolygonCollider2D"},
        {"type": "PlayerMovement", "playerBody": "Ship#Rigidbody2D", "player": "Ship#Player",
         "horizontalSpeed": 0.6, "verticalSpeed": 0.5, "maxDistanceX": 2.3, "maxDistanceY": 1.5},
        {"type": "PlayerGunController", "guns": ["Ship/Guns/Left#Gun", "Ship/Guns/Right#Gun"],
         "powerUpGunsParent": "Ship/PowerUpGuns"},
        {"type": "ShieldController", "shieldCollider": "Ship/ShieldBubble#CircleCollider2D"},
        {"type": "EngineFireSwitcher", "idleEngine": "Ship/Flames/Idle", "activeEngine": "Ship/Flames/Active"},
        # The pulse while the backdrop is dimmed: fast enough to read as a warning blink.
        {"type": "ShipFader", "spritesToFade": ["Ship#SpriteRenderer"], "minimumAlpha": 0.35, "duration": 1.6},
    ],
    "children": [
        {"name": "Guns", "children": [gun("Left", [-0.14, 0.3, 0]), gun("Right", [0.14, 0.3, 0])]},
        # The engine flame below the hull: small while holding still, large flying up (and for the
        # level-end flight), none flying down.
        {"name": "Flames", "position": [0, -0.36, 0], "children": [
            {"name": "Idle", "position": [0, -0.06, 0], "components": [sprite("player/flame_small", "Player", -1)]},
            {"name": "Active", "active": False, "position": [0, -0.16, 0],
             "components": [sprite("player/flame_large", "Player", -1)]}]},
        # The support drone's two hover points; the drone itself flies free (the "Game" scene).
        {"name": "DroneLeft", "position": [-0.55, -0.2, 0]},
        {"name": "DroneRight", "position": [0.55, -0.2, 0]},
        {"name": "PowerUpGuns", "children": [gun("WingLeft", [-0.3, 0.05, 0], 12, 4),
                                              gun("WingRight", [0.3, 0.05, 0], -12, 4)]},
        # The bubble touches nothing (its layer meets no other): the protection is the layer change
        # of the ship and its rows; the bubble only marks the shielded area.
        {"name": "ShieldBubble", "layer": "InvulnerablePlayer", "components": [
            {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.8}]},
        {"name": "Shield", "components": [
            sprite("player/shield", "Player", 3, enabled=False),
            {"type": "ShieldGraphics", "spriteRenderer": "Ship/Shield#SpriteRenderer",
             "shieldGraphics": "player/shield", "brokenShieldGraphics": "player/shield_broken"}]},
        {"name": "Generators", "components": [
            {"type": "ShieldGeneratorView",
             "shieldGeneratorGraphics": [f"Ship/Generators/Generator {i}" for i in range(len(GENERATORS))]}],
         "children": [
            {"name": f"Generator {i}", "active": False, "position": [x, y, 0],
             "components": [sprite("player/shield_generator", "Player", 1)]}
            for i, (x, y) in enumerate(GENERATORS)]},
        cargo_rows(),
    ]}]}
write("prefabs/Player/Ship.json",
      "The ferry: ship, movement, two permanent guns and the power-up wing guns (off until a power-up),\n"
      "the shield with its picture and generators, and the three passenger rows trailing behind.",
      ship)


# ---------------------------------------------------------------- passengers
def passenger(name, art, first_class):
    # Its own kinematic body with a trigger circle: hits name the passenger, not the ship it rides.
    return {"objects": [{"name": name, "layer": "PlayersObjects", "active": False, "components": [
        sprite(art, "Player", 2),
        {"type": "DropShadow"},
        body("Kinematic"),
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.15},
        {"type": "Cargo", "hp": 1, "spriteRenderers": [f"{name}#SpriteRenderer"], "isFirstClass": first_class}]}]}


write("prefabs/Passengers/Economy.json", "An economy passenger seated on a row: dies from any hit.",
      passenger("Economy", "passengers/economy", False))
write("prefabs/Passengers/FirstClass.json",
      "The first-class passenger that takes the last seat of a row: pays the premium fare.",
      passenger("FirstClass", "passengers/first_class", True))


def loose(name, art):
    return {"objects": [{"name": name, "active": False, "components": [
        sprite(art, "Effects", 0), {"type": "LooseCargo"}]}]}


write("prefabs/Passengers/LooseEconomy.json", "An economy passenger adrift after coming loose from its row.",
      loose("LooseEconomy", "passengers/loose_economy"))
write("prefabs/Passengers/LooseFirstClass.json", "A first-class passenger adrift after coming loose from its row.",
      loose("LooseFirstClass", "passengers/loose_first_class"))



# ---------------------------------------------------------------- enemies
# An enemy's root faces where it flies (its up axis, so rotation 180 = down the screen); its art sits
# on the "Graphics" child turned by 180 degrees, because enemy sprites are drawn facing down. MoveY
# moves in world axes (negative speedY = down the screen).
def enemy(name, art, kind, radius, hp, fields, score=10, coins=1, extra=(), children=(), bodykind="Dynamic",
          bodyextra=None, sound="SmallExplosion", order=0, graphics_extra=()):
    comps = [body(bodykind, **(bodyextra or {"mass": 1})),
             {"type": "CircleCollider2D", "radius": radius}]
    e = {"type": kind, "hp": hp, "spriteRenderers": [name + "/Graphics#SpriteRenderer"],
         "scoreForDestruction": score, "isExplosive": True, "soundType": sound,
         "collideWith": PLAYERS_OBJECTS, "coinsToDrop": coins}
    e.update(fields)
    comps.append(e)
    comps.extend(extra)
    kids = [{"name": "Graphics", "rotation": 180,
             "components": [sprite(art, "Enemies", order), {"type": "DropShadow"}] + list(graphics_extra)}]
    kids.extend(children)
    return {"objects": [{"name": name, "layer": "Enemies", "rotation": 180, "components": comps,
                         "children": kids}]}


def enemy_gun(pos, rate, rot=0, pool=5):
    return {"name": "Gun", "position": pos, "rotation": rot, "components": [
        {"type": "Gun", "bullet": {"prefab": "Bullets/EnemyBullet"}, "fireRate": rate, "initialObjectPool": pool}]}


write("prefabs/Enemies/Drone.json",
      "Drone: flies straight ahead (down the screen) at a steady speed; two hits. With speed 0 it is\n"
      "the body that path followers carry.",
      enemy("Drone", "enemies/drone", "ForwardMovingEnemy", 0.27, 2,
            {"movingBody": "Drone#Rigidbody2D", "speed": 1.3}))
write("prefabs/Enemies/Striker.json",
      "Striker: drifts in while it turns its nose and gun on the ship, then lunges along its last aim.",
      enemy("Striker", "enemies/striker", "AimAndFireEnemy", 0.3, 3,
            {"movingBody": "Striker#Rigidbody2D", "timeAiming": 2.2, "initialVelocity": 0.7, "force": 220},
            score=20, coins=2, children=[enemy_gun([0, 0.4, 0], 0.7)]))
write("prefabs/Enemies/Hunter.json",
      "Hunter: keeps turning toward the ship and pushes after it; drag caps its speed.",
      enemy("Hunter", "enemies/hunter", "PlayerFollowingEnemy", 0.27, 2,
            {"enemyBody": "Hunter#Rigidbody2D", "speed": 2.2}, score=15,
            bodyextra={"mass": 1, "drag": 1.6}))
write("prefabs/Enemies/Freighter.json",
      "Freighter: an unarmed hauler that drifts through slowly and soaks up shots.",
      enemy("Freighter", "enemies/freighter", "PassiveShip", 0.5, 10,
            {"shipBody": "Freighter#Rigidbody2D"}, score=40, coins=5, sound="LargeExplosion",
            extra=[{"type": "MoveY", "speedX": 0, "speedY": -0.45}], bodykind="Kinematic", bodyextra={}))
write("prefabs/Enemies/Mine.json",
      "Mine: a spinning charge that drifts down; one hit clears it, touching it costs a hit point.",
      enemy("Mine", "enemies/mine", "DamagableEnemy", 0.22, 1, {}, score=5, coins=0,
            extra=[{"type": "MoveY", "speedX": 0, "speedY": -0.7}], graphics_extra=[{"type": "RotateZ", "rotateSpeed": 2}],
            bodykind="Kinematic", bodyextra={}))
write("prefabs/Enemies/Pod.json",
      "Pod: a power pod that drifts down the screen; destroying it switches off the object it feeds\n"
      "(objectToDeactivate, set where it is placed: a laserer's beam).",
      enemy("Pod", "enemies/pod", "ObjectTiedEnemy", 0.28, 4, {"objectToDeactivate": None}, score=25, coins=2,
            extra=[{"type": "MoveY", "speedX": 0, "speedY": -0.3}], bodykind="Kinematic", bodyextra={}))

laser = {"name": "Emitter", "active": False, "children": [{
    "name": "Laser", "layer": "EnemyBullets", "position": [0, 5.3, 0],
    "components": [
        body("Kinematic"),
        {"type": "BoxCollider2D", "isTrigger": True, "size": [0.22, 10]},
        {"type": "Laser"},
    ], "children": [{"name": "Beam", "scale": [1, 25, 1], "components": [sprite("enemies/laser_beam", "Bullets")]}]}]}
write("prefabs/Enemies/Laserer.json",
      "Laserer: a gunship that slides in, then hovers from side to side and fires its beam straight\n"
      "down from each end of its sweep (animation Enemies/Laserer). Its beam is the Emitter/Laser child.",
      enemy("Laserer", "enemies/laserer", "PassiveShip", 0.45, 14, {"shipBody": "Laserer#Rigidbody2D"},
            score=60, coins=6, sound="LargeExplosion", bodykind="Kinematic", bodyextra={},
            extra=[{"type": "Animator", "controller": "Enemies/Laserer"}], children=[laser]))

# laserer animation: enter from above, then an 8 s loop of charge / fire / slide
write("anim/Enemies/LasererEnter.json", "The laserer slides in from above the view.",
      {"length": 2.0, "tracks": [{"property": "position", "keys": [[0, [-1.5, 6.2]], [2.0, [-1.5, 3.2]]]},
                                 {"path": "Emitter", "property": "active", "keys": [[0, False]]}]})
write("anim/Enemies/LasererHover.json",
      "The laserer's attack loop: holds, fires for 1.2 s, slides across with the beam off, fires again.",
      {"length": 8.0, "loop": True, "tracks": [
          {"property": "position", "keys": [[0, [-1.5, 3.2]], [3.0, [-1.5, 3.2]], [4.8, [1.5, 3.2]],
                                            [7.0, [1.5, 3.2]], [8.0, [-1.5, 3.2]]]},
          {"path": "Emitter", "property": "active",
           "keys": [[0, False], [1.6, True], [2.8, False], [5.6, True], [6.8, False]]},
          {"path": "Graphics", "property": "scale",
           "keys": [[0, 1], [1.2, 1], [1.6, 1.12], [2.8, 1], [5.2, 1], [5.6, 1.12], [6.8, 1], [8.0, 1]]}]})
write("anim/Enemies/Laserer.controller.json", "The laserer: enters, then loops its attack.",
      {"default": "Enter", "states": [{"name": "Enter", "clip": "Enemies/LasererEnter", "next": "Hover"},
                                      {"name": "Hover", "clip": "Enemies/LasererHover"}]})

# ---------------------------------------------------------------- linked enemies and meteors
def line(name, art, width, pos=(0, 0), order=0):
    # A two-point line drawn in world space; its owner sets both points every frame.
    return {"name": name, "position": [pos[0], pos[1], 0], "components": [{
        "type": "LineRenderer", "sprite": art, "textureMode": "Tile", "startWidth": width, "endWidth": width,
        "sortingLayerName": "Bullets", "sortingOrder": order, "positions": []}]}


write("prefabs/Enemies/Binder.json",
      "Binder: one end of a bound pair (Enemies/BoundPair); it only holds its end of the beam and\n"
      "soaks up a few shots.",
      enemy("Binder", "enemies/binder", "PassiveShip", 0.28, 4, {"shipBody": "Binder#Rigidbody2D"}, score=20,
            coins=2, bodykind="Kinematic", bodyextra={}, graphics_extra=[{"type": "RotateZ", "rotateSpeed": -1.5}]))
# A bound pair drifts down the screen on its carrier (MoveY) and may spin about its middle (RotateZ, a
# sweep); the beam between the two binders hurts the ship, its passengers and allies, and goes when
# either binder is shot down. The beam sits beside the binders, never above them: it removes its own
# object. The carrier removes the whole pair once it has long left the view.
beam = line("Beam", "enemies/binding_beam", 0.2)
beam["components"].append({"type": "EnemyBinding", "enemy1": "BoundPair/Left#PassiveShip",
                           "enemy2": "BoundPair/Right#PassiveShip", "lineRenderer": "BoundPair/Beam#LineRenderer",
                           "whatCanBeHit": PLAYERS_OBJECTS | ALLIES})
bound_pair = {"objects": [{"name": "BoundPair", "components": [
    {"type": "MoveY", "speedX": 0, "speedY": -0.6},
    {"type": "RotateZ", "rotateSpeed": 0},
    {"type": "DestroyObjectAfterDelay", "delay": 40}], "children": [
    {"prefab": "Enemies/Binder", "name": "Left", "position": [-1.2, 0, 0]},
    {"prefab": "Enemies/Binder", "name": "Right", "position": [1.2, 0, 0]},
    beam]}]}
write("prefabs/Enemies/BoundPair.json",
      "Bound pair: two binders joined by a beam that hurts whatever of the player's side it crosses,\n"
      "every frame; shooting down either binder breaks the beam. The carrier drifts down (MoveY) and can\n"
      "sweep the beam round its middle (RotateZ, degrees per frame).",
      bound_pair)

write("prefabs/Enemies/Gunship.json",
      "Gunship: a heavy raider with two guns firing away from its middle; placed in a carrier with\n"
      "buffers that circle it and hold their bubbles over it.",
      enemy("Gunship", "enemies/gunship", "PassiveShip", 0.5, 12, {"shipBody": "Gunship#Rigidbody2D"}, score=60,
            coins=6, sound="LargeExplosion", bodykind="Kinematic", bodyextra={},
            # the guns point away from the middle, so the lane under the gunship is the safe one
            children=[dict(enemy_gun([-0.42, 0.3, 0], 0.6, rot=22), name="Gun Left"),
                      dict(enemy_gun([0.42, 0.3, 0], 0.6, rot=-22), name="Gun Right")]))

# A buffer circles its path (in its carrier's space) and holds a bubble over the enemy it shields:
# the bubble has a body of its own, so shots stop on it without hurting anyone. Shoot the buffer
# and its bubble goes with it; destroy the shielded enemy and the buffer goes too.
buffer = enemy("Buffer", "enemies/buffer", "BufferEnemy", 0.24, 3, {
    "speed": 1.2, "pathCreator": {"points": [[0, 1.3], [1.3, 0], [0, -1.3], [-1.3, 0]], "closed": True,
                                  "controls": "auto"}}, score=15, coins=1, bodykind="Kinematic", bodyextra={},
    extra=[{"type": "BufferLink", "linkedEnemy": None, "lineRendererLeft": "Buffer/Tether Left#LineRenderer",
            "lineRendererRight": "Buffer/Tether Right#LineRenderer"},
           {"type": "BufferShield", "spaceObject": None, "shield": "Buffer/Bubble", "buffer": "Buffer#BufferEnemy"}],
    children=[line("Tether Left", "enemies/buffer_tether", 0.07, (0.16, 0), -1),
              line("Tether Right", "enemies/buffer_tether", 0.07, (-0.16, 0), -1),
              {"name": "Bubble", "layer": "Enemies", "components": [
                  body("Kinematic"), {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.74},
                  sprite("enemies/buffer_shield", "Enemies", 5)]}])
write("prefabs/Enemies/Buffer.json",
      "Buffer: a shield tender that loops round its path and holds its bubble over the enemy it shields\n"
      "(BufferShield.spaceObject and BufferLink.linkedEnemy, set where it is placed). Its path is in its\n"
      "carrier's space: the default circles the carrier's origin at 1.3 units.",
      buffer)

# A compound enemy: the core keeps its last point while either side part lives; each part powers
# the plate on its side of the core, which goes dark with it.
def compound_part(name, x, plate):
    p = enemy(name, "enemies/compound_part", "ObjectTiedEnemy", 0.26, 3,
              {"objectToDeactivate": f"Compound/{plate}"}, score=20, coins=2, bodykind="Kinematic", bodyextra={})
    o = p["objects"][0]
    o["position"] = [x, 0, 0]
    o["rotation"] = 0  # the core already faces down
    o["components"][2]["spriteRenderers"] = [f"Compound/{name}/Graphics#SpriteRenderer"]
    return o


compound = enemy("Compound", "enemies/compound_core", "LastDestructableEnemy", 0.45, 4, {
    "enemyParts": ["Compound/Part Left#ObjectTiedEnemy", "Compound/Part Right#ObjectTiedEnemy"],
    "lastDestructableCollider": "Compound#CircleCollider2D"}, score=80, coins=6, sound="LargeExplosion",
    bodykind="Kinematic", bodyextra={}, extra=[{"type": "MoveY", "speedX": 0, "speedY": -0.4}],
    children=[{"name": "Plate Left", "position": [0.56, 0, 0], "rotation": 180,
               "components": [sprite("enemies/compound_plate", "Enemies", 1)]},
              {"name": "Plate Right", "position": [-0.56, 0, 0],
               "components": [sprite("enemies/compound_plate", "Enemies", 1)]},
              # the core faces down (rotation 180), so its left (on screen) is its local +x
              compound_part("Part Left", 0.95, "Plate Left"),
              compound_part("Part Right", -0.95, "Plate Right")])
write("prefabs/Enemies/Compound.json",
      "Compound enemy: an armoured core with two side parts; the core cannot lose its last point while\n"
      "a part lives (hits on it go to the first living part), so clear the parts, then the core.",
      compound)

write("prefabs/Enemies/Meteor.json",
      "Meteor: a rock launched along its facing at a tumble; shot down it breaks into pieces (the\n"
      "level's BrokenMeteorSpawner, at most 10 a level). Removed once it has long left the view.",
      enemy("Meteor", "enemies/meteor", "Meteor", 0.34, 3,
            {"meteorBody": "Meteor#Rigidbody2D", "speed": 1.4, "maxRotationSpeed": 5}, score=10, coins=1,
            bodyextra={"mass": 1, "freezeRotation": False, "angularDrag": 0},
            extra=[{"type": "DestroyObjectAfterDelay", "delay": 25}]))


def meteor_piece(name, art, pos, radius):
    return {"name": name, "layer": "Enemies", "position": [pos[0], pos[1], 0], "components": [
        body("Dynamic", mass=0.3, freezeRotation=False, angularDrag=0),
        {"type": "CircleCollider2D", "radius": radius},
        {"type": "MeteorPart", "hp": 1, "spriteRenderers": [f"BrokenMeteor/{name}#SpriteRenderer"],
         "scoreForDestruction": 5, "isExplosive": False, "soundType": "SmallExplosion",
         "collideWith": PLAYERS_OBJECTS, "coinsToDrop": 0},
        sprite(art, "Enemies", 0), {"type": "DropShadow"}]}


# The two halves are thrown out to the sides, clear of the lane of the guns that broke the meteor.
pieces = [("Piece 1", "enemies/meteor_piece_1", (-0.16, 0.04), 0.17),
          ("Piece 2", "enemies/meteor_piece_2", (0.16, -0.04), 0.16)]
write("prefabs/Enemies/BrokenMeteor.json",
      "The pieces of a destroyed meteor, pooled by the level's BrokenMeteorSpawner: put where the meteor\n"
      "was, given its velocity and thrown apart by the explosion force (enabled by the broken meteor,\n"
      "so it is off here). Each piece is a one-hit enemy that hurts on contact and drops no coins.",
      {"objects": [{"name": "BrokenMeteor", "components": [
          {"type": "BrokenMeteor", "meteorParts": [f"BrokenMeteor/{n}#Rigidbody2D" for n, _, _, _ in pieces],
           "explosionForce": "BrokenMeteor#ExplosionForce"},
          {"type": "ExplosionForce", "enabled": False, "radius": 0.6, "power": 25, "maxTorque": 0.4,
           "affectedBodies": [f"BrokenMeteor/{n}#Rigidbody2D" for n, _, _, _ in pieces]}],
          "children": [meteor_piece(*p) for p in pieces]}]})

write("anim/Enemies/MeteorWarning.json", "The meteor-shower warning blinks while it shows.",
      {"length": 0.6, "loop": True, "tracks": [{"property": "alpha", "keys": [[0, 1], [0.3, 0.25], [0.6, 1]]},
                                               {"property": "scale", "keys": [[0, 1], [0.3, 0.92], [0.6, 1]]}]})
write("anim/Enemies/MeteorWarning.controller.json", "The meteor-shower warning: one blinking state.",
      {"default": "Blink", "states": [{"name": "Blink", "clip": "Enemies/MeteorWarning"}]})
write("prefabs/Enemies/MeteorShower.json",
      "A meteor shower's opening: the MeteorShower mark (one debug line) and its warning sign at the top\n"
      "of the view, which hides itself after hideAfter seconds. Place it in the wave before the meteors.",
      {"objects": [{"name": "MeteorShower", "components": [{"type": "MeteorShower"}], "children": [
          {"name": "Warning", "position": [0, 3.9, 0], "components": [
              sprite("game/meteor_warning", "Effects", 8),
              {"type": "Animator", "controller": "Enemies/MeteorWarning"},
              {"type": "MeteorShowerIndicator", "hideAfter": 3}]}]}]})

write("prefabs/Enemies/BrokenMeteorSpawner.json",
      "Breaks every meteor destroyed in the level into pieces from a pool of ten broken meteors. One per\n"
      "level with meteors.",
      {"objects": [{"name": "BrokenMeteorSpawner", "components": [
          {"type": "BrokenMeteorSpawner", "brokenMeteorPrefab": {"prefab": "Enemies/BrokenMeteor"}}]}]})

# A friendly beacon drifting down the screen; only a bound pair's beam can burn it out.
write("prefabs/Allies/Beacon.json",
      "A friendly beacon: drifts down the view; enemy beams destroy it (nothing else touches it).",
      {"objects": [{"name": "Beacon", "layer": "Allies", "components": [
          body("Kinematic"), {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.36},
          {"type": "Ally", "hp": 1, "spriteRenderers": ["Beacon/Graphics#SpriteRenderer"], "scoreForDestruction": 0,
           "isExplosive": True, "soundType": "SmallExplosion"},
          {"type": "MoveY", "speedX": 0, "speedY": -0.5}],
          "children": [{"name": "Graphics", "components": [sprite("allies/beacon", "Enemies", 2),
                                                            {"type": "DropShadow"}]}]}]})


# explosion
write("anim/Effects/Explosion.json", "A blast: grows fast and fades out.",
      {"length": 0.55, "tracks": [{"property": "scale", "keys": [[0, 0.35], [0.15, 1.1], [0.55, 1.4]]},
                                  {"property": "alpha", "keys": [[0, 1], [0.2, 1], [0.55, 0]]},
                                  {"property": "rotation", "keys": [[0, 0], [0.55, 40]]}]})
write("anim/Effects/Explosion.controller.json", "One blast, played each time the explosion is placed.",
      {"default": "Blast", "states": [{"name": "Blast", "clip": "Effects/Explosion"}]})
# The magnetic coin an enemy leaves behind. Its motion record, each value's reason:
#   spreadVelocity 1.6       the burst spreads about a ship's width around the wreck, inside the lane
#   spreadVelocityDrag 0.06  at 50 physics steps a second the burst has died down after half a second
#   constantSpeedY -0.9      coins sink towards the ship's row a little faster than the backdrop flows
#   acceleration 0.004       once pulled, a coin is at 6 units/s after half a second: a quick swoop
#   collectDistance 0.3      about half the ship's width: touching the hull collects
#   magnetDistance 1.4       about three ship widths before the magnet upgrade adds its reach
#   lifespan 8               a coin dropped at the top of the view still sinks to the ship's row
# Its scale pops in, holds, and shrinks over the last quarter of its life as a warning.
coin = {"objects": [{
    "name": "MagneticCoin", "active": False,
    "components": [
        sprite("coins/magnetic_coin", "Effects", 1),
        {"type": "MagneticCoin", "settings": {
            "spreadVelocity": 1.6, "spreadVelocityDrag": 0.06, "constantSpeedX": 0, "constantSpeedY": -0.9,
            "acceleration": 0.004, "collectDistance": 0.3, "magnetDistance": 1.4, "lifespan": 8}},
        {"type": "ScaleCoinAnimation", "magneticCoin": "MagneticCoin#MagneticCoin",
         "scaleCurve": {"keys": [[0, 0.4, 0, 12], [0.05, 1, 0, 0], [0.75, 1, 0, 0], [1, 0.3, -2.8, 0]]}},
    ]}]}
write("prefabs/Effects/MagneticCoin.json",
      "A coin scattered by a destroyed enemy; pooled by the game scene's magnetic-coin controller, which\n"
      "moves it and collects it at the ship.", coin)

write("prefabs/Effects/Explosion.json",
      "A pooled blast placed by the game scene's explosion spawner; parks itself after 0.6 s.",
      {"objects": [{"name": "Explosion", "active": False, "components": [
          sprite("effects/explosion", "Effects"),
          {"type": "Animator", "controller": "Effects/Explosion"},
          {"type": "ExplosionAnimDelay", "deactivationDelay": 0.6}]}]})


# The skull mark of an objective enemy: placed in a level beside its enemy, with enemySpaceObject
# pointing at it; it follows the enemy from above and stays behind, switched off, once it is destroyed.
write("prefabs/Enemies/ObjectiveTarget.json",
      "An objective mark: destroy every marked enemy of a level for its third star. Set enemySpaceObject\n"
      "where it is placed; offset puts the skull above its enemy.",
      {"objects": [{"name": "ObjectiveTarget", "components": [
          sprite("game/objective_target", "Effects", 5),
          {"type": "ObjectiveTarget", "enemySpaceObject": None, "offset": [0, 0.5, 0]}]}]})


# ---------------------------------------------------------------- the game scene
def rect(amin, amax, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def button(name, amin, amax, pos, size, icon, iconsize):
    return {"name": name, "components": [
        rect(amin, amax, pos, size),
        {"type": "Image", "sprite": "button_background", "color": "#ffffffff"},
        {"type": "Button"}, {"type": "UIButton"}],
        "children": [{"name": "Icon", "components": [
            rect((0.5, 0.5), (0.5, 0.5), (0, 4), (iconsize, iconsize)),
            {"type": "Image", "sprite": icon, "raycastTarget": False, "preserveAspect": True}]}]}


def text(name, s, amin, amax, pos, size, fs, color="#fdfffc", bold=True):
    return {"name": name, "components": [rect(amin, amax, pos, size),
                                         {"type": "Text", "text": s, "fontSize": fs, "bold": bold,
                                          "alignment": "MiddleCenter", "color": color, "raycastTarget": False}]}


# pick-up point: a rescue buoy; staying on it boards one more passenger
write("anim/Passengers/PickupIdle.json", "The rescue buoy bobs gently while it waits.",
      {"length": 1.6, "loop": True, "tracks": [{"path": "Graphics", "property": "scale",
                                                "keys": [[0, 1], [0.8, 1.08], [1.6, 1]]}]})
write("anim/Passengers/Pickup.json", "Boarded: the buoy swells and fades out before the point is removed.",
      {"length": 0.45, "tracks": [{"path": "Graphics", "property": "scale", "keys": [[0, 1], [0.45, 1.6]]},
                                  {"path": "Graphics", "property": "alpha", "keys": [[0, 1], [0.45, 0]]}]})
write("anim/Passengers/PickupPoint.controller.json", "A pick-up point: bobs until boarded, then \"Pickup\".",
      {"default": "Idle", "states": [{"name": "Idle", "clip": "Passengers/PickupIdle"},
                                     {"name": "Pickup", "clip": "Passengers/Pickup"}]})
write("prefabs/Passengers/PickupPoint.json",
      "A pick-up point: stranded passengers the ship boards by staying on the buoy for pickupTime seconds\n"
      "(on the Pickups layer, which only the ship and its passengers touch); the countdown and the ring\n"
      "show while in contact.",
      {"objects": [{"name": "PickupPoint", "layer": "Pickups", "components": [
          {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.45},
          {"type": "Animator", "controller": "Passengers/PickupPoint"},
          # 2 s on the buoy: long enough that a rescue under fire is a choice, short enough for a wave gap
          {"type": "PickupableCargo", "animator": "PickupPoint#Animator", "pickupTime": 2.0},
          {"type": "PickupableCargoView", "canvasGo": "PickupPoint/Progress",
           "pickupableCargo": "PickupPoint#PickupableCargo", "timeLeftText": "PickupPoint/Progress/Time#Text",
           "filledImage": "PickupPoint/Progress/Ring#Image"}],
          "children": [
              {"name": "Graphics", "components": [sprite("passengers/pickup", "Enemies", 0)]},
              # world-space display at 100 canvas units per world unit
              {"name": "Progress", "active": False, "scale": [0.01, 0.01, 1], "components": [
                  {"type": "RectTransform", "sizeDelta": [110, 110]},
                  {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 4}],
               "children": [
                   {"name": "Ring", "components": [
                       rect((0.5, 0.5), (0.5, 0.5), (0, 0), (110, 110)),
                       {"type": "Image", "sprite": "passengers/pickup_ring", "imageType": "Filled",
                        "fillMethod": "Radial360", "fillAmount": 0, "raycastTarget": False}]},
                   text("Time", "", (0.5, 0.5), (0.5, 0.5), (0, 0), (100, 60), 40)]}]}]})

# ---------------------------------------------------------------- power-ups
# Each prefab is the spawner (its object decides at Start whether the power-up exists in this run,
# by the PowerupSpawnRate upgrade) with the power-up under it, on the Pickups layer that only the ship
# and its passengers touch. Levels place them with a "drift" so they float down into reach.
write("anim/Pickups/PowerUpIdle.json", "A power-up pulses gently until it is collected.",
      {"length": 1.2, "loop": True, "tracks": [{"path": "Graphics", "property": "scale",
                                                "keys": [[0, 1], [0.6, 1.12], [1.2, 1]]}]})
write("anim/Pickups/PopAndHide.json", "The rainbow collected: it pops and fades, then hides.",
      {"length": 0.4, "tracks": [{"path": "Graphics", "property": "scale", "keys": [[0, 1], [0.15, 1.4], [0.4, 0.2]]},
                                 {"path": "Graphics", "property": "alpha", "keys": [[0, 1], [0.4, 0]]},
                                 {"path": "Graphics", "property": "active", "keys": [[0, True], [0.4, False]]}]})
write("anim/Pickups/PowerUp.controller.json", "A power-up: pulses until collected.",
      {"default": "Idle", "states": [{"name": "Idle", "clip": "Pickups/PowerUpIdle"}]})
write("anim/Pickups/Rainbow.controller.json", "The rainbow: pulses until collected, then \"PopAndHide\".",
      {"default": "Idle", "states": [{"name": "Idle", "clip": "Pickups/PowerUpIdle"},
                                     {"name": "PopAndHide", "clip": "Pickups/PopAndHide"}]})


def power_up(name, kind, art, radius, fields=None, controller="Pickups/PowerUp"):
    c = {"type": kind, "collectedAudio": ""}
    c.update(fields or {})
    return {"objects": [{"name": name, "components": [{"type": "PowerupSpawner"}], "children": [
        {"name": "PowerUp", "layer": "Pickups", "components": [
            {"type": "CircleCollider2D", "isTrigger": True, "radius": radius},
            {"type": "Animator", "controller": controller}, c],
         "children": [{"name": "Graphics", "components": [sprite(art, "Enemies", 1)]}]}]}]}


write("prefabs/Pickups/Shield.json", "The shield power-up: the ship's shield switches on.",
      power_up("Shield", "ShieldPowerUp", "pickups/shield", 0.26))
write("prefabs/Pickups/FireRate.json", "The fire-rate power-up: the wing guns join in for a while.",
      power_up("FireRate", "FireRatePowerUp", "pickups/fire_rate", 0.26))
write("prefabs/Pickups/Regen.json", "The regeneration power-up: one hit point back, up to the maximum.",
      power_up("Regen", "RegenPowerUp", "pickups/regen", 0.26))
write("prefabs/Pickups/Rainbow.json",
      "The rainbow: collected it unlocks the candy level once the level is won; it pops and hides.",
      power_up("Rainbow", "RainbowPickup", "pickups/rainbow", 0.3, {"animator": "Rainbow/PowerUp#Animator"},
               "Pickups/Rainbow"))

write("prefabs/Effects/CargoExplosion.json",
      "A passenger's blast: the explosion at half size, placed by the passenger explosion spawner.",
      {"objects": [{"name": "CargoExplosion", "active": False, "scale": [0.45, 0.45, 1], "components": [
          sprite("effects/explosion", "Effects"),
          {"type": "Animator", "controller": "Effects/Explosion"},
          {"type": "ExplosionAnimDelay", "deactivationDelay": 0.6}]}]})

def star_layer(name, art, speed, order, y0):
    tiles = []
    for i, y in enumerate((y0, y0 + 10)):
        tiles.append({"name": f"Tile {i}", "position": [0, y, 0], "components": [
            sprite(art, "Background", order, drawMode="Tiled", size=[6, 10])]})
    return {"name": name, "components": [
        {"type": "BackgroundPartSimpleController", "backgroundGraphics": [f"Backdrop/{name}/Tile 0",
                                                                           f"Backdrop/{name}/Tile 1"],
         "maxDistance": 10, "movingSpeed": speed}], "children": tiles}


scenery = [("Nebula A", "backdrop/nebula", [-1.2, 2.0, 0], [1.6, 1.6, 1]),
           ("Planet", "backdrop/planet", [1.6, 6.5, 0], [1, 1, 1]),
           ("Nebula B", "backdrop/nebula", [1.4, 11.0, 0], [1.3, 1.3, 1])]
backdrop = {"name": "Backdrop", "position": [0, 0, 0], "components": [{"type": "BackgroundController"}],
            "children": [
                star_layer("Far Stars", "backdrop/stars_far", 0.35, 0, 0),
                {"name": "Scenery", "components": [
                    {"type": "BackgroundPartController",
                     "backgroundGraphics": [f"Backdrop/Scenery/{n}" for n, *_ in scenery],
                     "movingSpeed": 0.55, "maxPosX": 1.8, "maxDistance": 7, "maxPosYOffset": 4}],
                 "children": [{"name": n, "position": p, "scale": s,
                               "components": [sprite(a, "Background", 1)]} for n, a, p, s in scenery]},
                star_layer("Near Stars", "backdrop/stars_near", 1.1, 2, 3),
            ]}

hud = {"name": "Canvas", "components": [
    rect((0, 0), (1, 1), (0, 0), (0, 0)),
    {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 10, "scaleMode": "ScaleWithScreenSize",
     "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}],
    "children": [
        {"name": "TopBar", "components": [rect((0, 1), (1, 1), (0, -40), (0, 150), (0.5, 1))], "children": [
            button("MapButton", (0, 0.5), (0, 0.5), (110, 0), (150, 120), "ui/icon_map", 76),
            button("RestartButton", (1, 0.5), (1, 0.5), (-280, 0), (150, 120), "game/icon_restart", 76),
            # The intro level finds this button by its name and switches it off.
            button("PauseMenuBtn", (1, 0.5), (1, 0.5), (-110, 0), (150, 120), "levelend/icon_pause", 76)]},
    ]}

# ---------------------------------------------------------------- level end and HUD
# The win's fly-out: the ship eases to just below the centre (1.6 s, waited as 2 s), holds for the
# warp (0.5 s, waited as 1 s), then shoots out of the top (0.7 s, with 1 s after the warp).
fly_out = {"name": "FlyOut", "children": [
    {"name": "Center", "position": [0, -1, 0]},
    {"name": "OutOfSpace", "position": [0, 7, 0]},
    {"name": "ToCenterMover", "components": [
        {"type": "TransformMover", "moveTransform": "Ship", "targetTransform": "FlyOut/Center",
         "duration": 1.6, "movementSpeedCurve": "easeInOut"}]},
    {"name": "OutOfSpaceMover", "components": [
        {"type": "TransformMover", "moveTransform": "Ship", "targetTransform": "FlyOut/OutOfSpace",
         "duration": 0.7, "movementSpeedCurve": "easeIn"}]}]}
level_finisher_installer = {
    "type": "LevelFinisherInstaller", "levelFinisher": "LevelFinisher#LevelFinisher",
    "toCenterMover": "FlyOut/ToCenterMover#TransformMover", "outOfSpaceMover": "FlyOut/OutOfSpaceMover#TransformMover",
    "animatorSettings": {"delayBeforeWarp": 0.5, "delayAfterWarp": 0.6},
    "playerMovement": "Ship#PlayerMovement", "playerGunController": "Ship#PlayerGunController",
    "supportDroneGunController": "SupportDrone#SupportDroneGunController",
    "magneticCoinsController": "MagneticCoinsController#MagneticCoinsController"}

# The floating coin texts rise and fade in their 0.66 s (one each 0.4 s, so two never overlap); a
# passenger notice drifts up and fades in 1 s.
write("anim/UI/CoinFlow.json", "A floating coin change: rises and fades out.",
      {"length": 0.66, "tracks": [{"property": "position", "keys": [[0, [0, 0]], [0.66, [0, 120]]]},
                                  {"property": "alpha", "keys": [[0, 1], [0.4, 1], [0.66, 0]]}]})
write("anim/UI/CoinFlow.controller.json", "One rise, played each time a coin text is shown.",
      {"default": "Rise", "states": [{"name": "Rise", "clip": "UI/CoinFlow"}]})
write("anim/UI/CargoNotice.json", "A passenger notice: pops in, drifts up and fades out.",
      {"length": 1.0, "tracks": [{"property": "position", "keys": [[0, [0, 0]], [1.0, [0, 90]]]},
                                 {"property": "scale", "keys": [[0, 0.6], [0.15, 1.1], [0.3, 1]]},
                                 {"property": "alpha", "keys": [[0, 1], [0.7, 1], [1.0, 0]]}]})
write("anim/UI/CargoNotice.controller.json", "One notice, played each time a notice is shown.",
      {"default": "Show", "states": [{"name": "Show", "clip": "UI/CargoNotice"}]})


def image(name, art, amin, amax, pos, size, **extra):
    c = {"type": "Image", "sprite": art, "raycastTarget": False, "preserveAspect": True}
    c.update(extra)
    return {"name": name, "components": [rect(amin, amax, pos, size), c]}


# One icon per hit point: defaultHealth 3 + the durability upgrade's 3 steps.
HEALTH_ICONS = 6
player_hud = {"name": "HUD", "components": [
    rect((0, 0), (1, 1), (0, 0), (0, 0)),
    {"type": "PlayerUI", "healthParts": [f"Canvas/HUD/Health/Icon {i}" for i in range(HEALTH_ICONS)],
     "shieldImage": "Canvas/HUD/Shield/Fill#Image", "maxFillAmount": 1, "goldText": "Canvas/HUD/Coins/Count#Text",
     "coinFlowVisualizer": "Canvas/HUD/Coins/Flow#CoinFlowVisualizer"}],
    "children": [
        # Hearts and the shield bar share the strip just below the buttons, clear of the play area.
        {"name": "Health", "components": [rect((0, 1), (0, 1), (36, -216), (360, 52), (0, 0.5))],
         "children": [image(f"Icon {i}", "game/hud_health", (0, 0.5), (0, 0.5), (26 + 56 * i, 0), (50, 50))
                      for i in range(HEALTH_ICONS)]},
        {"name": "Coins", "components": [rect((0.5, 1), (0.5, 1), (0, -115), (420, 110))], "children": [
            image("Icon", "ui/icon_coin", (0.5, 0.5), (0.5, 0.5), (-110, 0), (80, 80)),
            {"name": "Count", "components": [
                rect((0.5, 0.5), (0.5, 0.5), (60, 0), (240, 100)),
                {"type": "Text", "text": "0", "fontSize": 72, "bold": True, "alignment": "MiddleLeft",
                 "color": "#fdfffc", "raycastTarget": False}]},
            {"name": "Flow", "components": [
                rect((0.5, 0.5), (0.5, 0.5), (60, -90), (240, 70)),
                {"type": "CoinFlowVisualizer", "coinTextTemplate": "Canvas/HUD/Coins/Flow/Template#Text",
                 "coinPlusColor": "#ff9f1c", "coinMinusColor": "#e71d36", "viewDelay": 0.4}],
             "children": [{"name": "Template", "active": False, "components": [
                 rect((0.5, 0.5), (0.5, 0.5), (0, 0), (240, 70)),
                 {"type": "Text", "text": "+0", "fontSize": 56, "bold": True, "alignment": "MiddleLeft",
                  "color": "#ff9f1c", "raycastTarget": False},
                 {"type": "Animator", "controller": "UI/CoinFlow"}]}]}]},
        {"name": "Shield", "components": [rect((0, 1), (0, 1), (400, -216), (290, 48), (0, 0.5))], "children": [
            image("Icon", "ui/icon_shield", (0, 0.5), (0, 0.5), (26, 0), (48, 48)),
            image("Back", "game/hud_bar_back", (0, 0.5), (0, 0.5), (170, 0), (230, 34), preserveAspect=False),
            image("Fill", "game/hud_bar_fill", (0, 0.5), (0, 0.5), (170, 0), (230, 34), preserveAspect=False,
                  imageType="Filled", fillMethod="Horizontal", fillOrigin=0, fillAmount=0)]},
        {"name": "CargoNotifier", "components": [
            rect((0, 0.5), (0, 0.5), (170, 260), (260, 100)),
            {"type": "CargoNotifierView", "cargoNotificationTemplate": "Canvas/HUD/CargoNotifier/Notice#CargoNotificationView",
             "notificationDelay": 1.0}],
         "children": [{"name": "Notice", "active": False, "components": [
             rect((0.5, 0.5), (0.5, 0.5), (0, 0), (260, 100)),
             {"type": "CanvasGroup", "alpha": 1, "interactable": False, "blocksRaycasts": False},
             {"type": "CargoNotificationView", "passangersAddedTextColor": "#2ec4b6ff",
              "passangersLostTextColor": "#e71d36ff", "numberOfPassengersText": "Canvas/HUD/CargoNotifier/Notice/Label#Text",
              "passangersAddedGO": "Canvas/HUD/CargoNotifier/Notice/Added",
              "passangersLostGO": "Canvas/HUD/CargoNotifier/Notice/Lost"},
             {"type": "Animator", "controller": "UI/CargoNotice"}],
             "children": [
                 image("Added", "game/passenger_added", (0, 0.5), (0, 0.5), (50, 0), (90, 90)),
                 image("Lost", "game/passenger_lost", (0, 0.5), (0, 0.5), (50, 0), (90, 90)),
                 {"name": "Label", "components": [
                     rect((0, 0.5), (0, 0.5), (170, 0), (150, 90)),
                     {"type": "Text", "text": "", "fontSize": 60, "bold": True, "alignment": "MiddleLeft",
                      "color": "#fdfffc", "raycastTarget": False}]}]}]},
    ]}
hud["children"].insert(0, player_hud)

# The boss health bar: hidden until a boss level's activator shows it (GameInstallers binds it). The
# coral instant bar drops at each hit; the orange slow bar behind it eases after, showing the last
# hits' share. Both slide left under the mask as the boss loses health.
write("anim/UI/BossHealthbarAppear.json", "The boss bar fades and swells in when the boss is announced.",
      {"length": 0.4, "tracks": [{"property": "alpha", "keys": [[0, 0], [0.4, 1]]},
                                 {"property": "scale", "keys": [[0, 0.9], [0.4, 1]]}]})
write("anim/UI/BossHealthbarDisappear.json", "The boss bar fades out once the boss is destroyed.",
      {"length": 0.8, "tracks": [{"property": "alpha", "keys": [[0, 1], [0.8, 0]]},
                                 {"property": "scale", "keys": [[0, 1], [0.8, 1.1]]}]})
write("anim/UI/BossHealthbar.controller.json", "The boss bar: appears when shown, \"Disappear\" when the boss falls.",
      {"default": "Appear", "states": [{"name": "Appear", "clip": "UI/BossHealthbarAppear"},
                                       {"name": "Disappear", "clip": "UI/BossHealthbarDisappear"}]})
BOSS_BAR = "Canvas/BossHealthbar"
hud["children"].append(
    {"name": "BossHealthbar", "active": False, "components": [
        rect((0.5, 1), (0.5, 1), (0, -300), (820, 76)),
        {"type": "CanvasGroup", "alpha": 1, "interactable": False, "blocksRaycasts": False},
        {"type": "Animator", "controller": "UI/BossHealthbar"},
        {"type": "BossHealthbar", "instantBar": f"{BOSS_BAR}/Mask/Instant#MaskedBar",
         "slowBar": f"{BOSS_BAR}/Mask/Slow#DelayedMaskedBar", "animator": f"{BOSS_BAR}#Animator"}],
     "children": [
         image("Back", "game/boss_bar_back", (0.5, 0.5), (0.5, 0.5), (0, 0), (820, 76), preserveAspect=False),
         {"name": "Mask", "components": [rect((0.5, 0.5), (0.5, 0.5), (34, 0), (720, 40)), {"type": "RectMask2D"}],
          "children": [
              {"name": "Slow", "components": [
                  rect((0.5, 0.5), (0.5, 0.5), (0, 0), (720, 40)),
                  {"type": "Image", "sprite": "game/boss_bar_slow", "raycastTarget": False},
                  {"type": "DelayedMaskedBar", "movableBar": f"{BOSS_BAR}/Mask/Slow", "speed": 2}]},
              {"name": "Instant", "components": [
                  rect((0.5, 0.5), (0.5, 0.5), (0, 0), (720, 40)),
                  {"type": "Image", "sprite": "game/boss_bar_fill", "raycastTarget": False},
                  {"type": "MaskedBar", "movableBar": f"{BOSS_BAR}/Mask/Instant"}]}]},
         image("Skull", "game/boss_bar_icon", (0.5, 0.5), (0.5, 0.5), (-362, 0), (64, 64))]})

# ---------------------------------------------------------------- level-end screens and pause menu
# Both screens and the pause panel sit over the play field on the game scene's canvas; each view
# stays switched on (it listens for its moment) and shows its "Screen" child. Paths here are named
# by play scripts and tests: keep them.
def label(name, s, pos, size, fs, align="MiddleCenter", color="#fdfffc", bold=True, wrap=True, amin=(0.5, 0.5)):
    return {"name": name, "components": [rect(amin, amin, pos, size),
                                         {"type": "Text", "text": s, "fontSize": fs, "bold": bold, "wrap": wrap,
                                          "alignment": align, "color": color, "raycastTarget": False}]}


def counter(name, pos, size, fs, align="MiddleRight", color="#fdfffc", delay=0.8, extra=()):
    node = label(name, "0", pos, size, fs, align, color)
    node["components"].append({"type": "ScoreTextUpdater", "scoreText": "#Text", "updateDelay": delay})
    node["components"].extend(extra)
    return node


def dim(alpha="b3"):
    # Darkens the frozen play field and takes the pointer, so nothing behind the screen is pressed.
    return {"name": "Dim", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                          {"type": "Image", "color": "#0b1026" + alpha}]}


def screen_button(name, x, y, icon, caption):
    b = button(name, (0.5, 0.5), (0.5, 0.5), (x, y), (240, 190), icon, 92)
    b["children"][0]["components"][0]["anchoredPosition"] = [0, 22]
    b["children"].append(label("Caption", caption, (0, -58), (230, 50), 34))
    return b


def row(name, y, icon, caption, value, active=False):
    return {"name": name, "active": active, "components": [rect((0.5, 0.5), (0.5, 0.5), (0, y), (780, 100))],
            "children": [image("Icon", icon, (0.5, 0.5), (0.5, 0.5), (-330, 0), (84, 84)),
                         label("Caption", caption, (-40, 0), (460, 80), 44, "MiddleLeft", wrap=False),
                         value]}


def with_path(node, path):
    # Fills "#Type" references of a node's components with the node's own path (colours are "#hex").
    for c in node["components"]:
        for k, v in list(c.items()):
            if isinstance(v, str) and len(v) > 1 and v[0] == "#" and v[1].isupper():
                c[k] = path + v
    return node


WON = "Canvas/LevelWon/Screen/Panel"
# The three star slots; the middle star sits higher and larger, as the player reads them left to
# right. Each earned star pops in over its slot.
star_slots = []
for i, (x, y, size) in enumerate([(-250, 330, 190), (0, 360, 230), (250, 330, 190)]):
    star_slots.append({"name": f"Slot {i}", "components": [rect((0.5, 0.5), (0.5, 0.5), (x, y), (size, size)),
                                                           {"type": "Image", "sprite": "levelend/star_empty",
                                                            "raycastTarget": False, "preserveAspect": True}],
                       "children": [{"name": "Star", "active": False, "components": [
                           rect((0, 0), (1, 1), (0, 0), (0, 0)),
                           {"type": "Image", "sprite": "levelend/star_filled", "raycastTarget": False,
                            "preserveAspect": True},
                           {"type": "Animator", "controller": "UI/StarPop"}]}]})

won_rows = [
    row("Coins", 150, "ui/icon_coin", "COINS COLLECTED",
        with_path(counter("Value", (250, 0), (260, 90), 56), f"{WON}/Earnings/Coins/Value"), active=False),
    row("Fares", 50, "levelend/passengers", "PASSENGER FARES",
        with_path(counter("Value", (250, 0), (260, 90), 56), f"{WON}/Earnings/Fares/Value"), active=False),
    row("Bonus", -50, "levelend/bonus", "ALL-STAR BONUS",
        with_path(label("Value", "25%", (250, 0), (260, 90), 56, "MiddleRight", "#ff9f1c"),
                  f"{WON}/Earnings/Bonus/Value"), active=False),
]
won_rows[0]["components"].append({"type": "CoinsCollectedView", "scoreTextUpdater": f"{WON}/Earnings/Coins/Value#ScoreTextUpdater"})
won_rows[1]["components"].append({"type": "DeliveredPassengersView", "scoreTextUpdater": f"{WON}/Earnings/Fares/Value#ScoreTextUpdater"})
won_rows[2]["components"].append({"type": "StarCoinBonusText", "text": f"{WON}/Earnings/Bonus/Value#Text"})

level_won = {"name": "LevelWon", "components": [
    rect((0, 0), (1, 1), (0, 0), (0, 0)),
    {"type": "LevelWonView", "activableLevelWon": "Canvas/LevelWon/Screen#ActivableObject",
     "starObjects": [f"{WON}/Stars/Slot {i}/Star" for i in range(3)],
     "coinsCollectedGO": f"{WON}/Earnings/Coins", "passengersDeliveredGO": f"{WON}/Earnings/Fares",
     "starBonusGo": f"{WON}/Earnings/Bonus", "totalScoreUpdater": f"{WON}/Total/Value#ScoreTextUpdater",
     "contractView": f"{WON}/Contract#LevelWonContractFinishedView", "rainbowGO": f"{WON}/Rainbow",
     "infoButton": f"{WON}/InfoButton#UIButton"}],
    "children": [{"name": "Screen", "active": False, "components": [
        rect((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "ActivableObject"}], "children": [
        dim(),
        {"name": "Panel", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 20), (940, 1320)),
                                         {"type": "Image", "sprite": "panel"},
                                         {"type": "Animator", "controller": "UI/PanelAppear"}],
         "children": [
             label("Title", "LEVEL COMPLETE", (0, 515), (820, 110), 72, color="#2ec4b6"),
             {"name": "Stars", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (940, 1320))],
              "children": star_slots},
             # Opens the application's window that explains the three stars.
             {"name": "InfoButton", "components": [
                 rect((0.5, 0.5), (0.5, 0.5), (-360, 232), (80, 80)),
                 {"type": "Image", "sprite": "levelend/icon_info", "preserveAspect": True},
                 {"type": "Button"}, {"type": "UIButton"}]},
             {"name": "Rainbow", "active": False, "components": [
                 rect((0.5, 0.5), (0.5, 0.5), (362, 232), (120, 68)),
                 {"type": "Image", "sprite": "levelend/rainbow", "raycastTarget": False, "preserveAspect": True}]},
             {"name": "Earnings", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (940, 1320))],
              "children": won_rows},
             {"name": "Total", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, -175), (780, 130)),
                                              {"type": "Image", "sprite": "ui/tile", "color": "#ffffff40"}],
              "children": [label("Caption", "TOTAL", (-200, 0), (320, 100), 60, "MiddleLeft", wrap=False),
                           image("Icon", "ui/icon_coin", (0.5, 0.5), (0.5, 0.5), (70, 0), (90, 90)),
                           with_path(counter("Value", (250, 0), (260, 110), 84, color="#ff9f1c", delay=0.8),
                                     f"{WON}/Total/Value")]},
             {"name": "Contract", "active": False, "components": [
                 rect((0.5, 0.5), (0.5, 0.5), (0, -300), (780, 80)),
                 {"type": "LevelWonContractFinishedView", "contractCoinsText": f"{WON}/Contract/Coins#Text"}],
              "children": [label("Caption", "CONTRACT FINISHED", (-120, 0), (520, 70), 40, "MiddleLeft", "#2ec4b6",
                                 wrap=False),
                           label("Coins", "0/0", (250, 0), (260, 70), 44, "MiddleRight", "#2ec4b6")]},
             screen_button("MapButton", -270, -500, "ui/icon_map", "MAP"),
             screen_button("HangarButton", 0, -500, "ui/icon_hangar", "HANGAR"),
             screen_button("RestartButton", 270, -500, "game/icon_restart", "AGAIN"),
         ]}]}]}

LOST = "Canvas/LevelLost/Screen/Panel"
lost_rows = [
    row("Deaths", -70, "levelend/skull", "DEATHS",
        with_path(counter("Value", (250, 0), (260, 90), 56, color="#e71d36", delay=1.0), f"{LOST}/Deaths/Value"),
        active=True),
    row("Passengers", -170, "game/passenger_lost", "PEOPLE LOST",
        with_path(label("Value", "0", (250, 0), (260, 90), 56, "MiddleRight"), f"{LOST}/Passengers/Value"),
        active=True),
    row("Coins", -270, "ui/icon_coin", "COINS COLLECTED",
        with_path(counter("Value", (250, 0), (260, 90), 56, color="#ff9f1c", delay=0.8), f"{LOST}/Coins/Value"),
        active=True),
]
lost_rows[1]["components"].append({"type": "PassangersLostText", "text": f"{LOST}/Passengers/Value#Text"})
lost_rows[2]["components"].append({"type": "LoseCoinsText", "totalScoreUpdater": f"{LOST}/Coins/Value#ScoreTextUpdater"})

level_lost = {"name": "LevelLost", "components": [
    rect((0, 0), (1, 1), (0, 0), (0, 0)),
    {"type": "LevelLostView", "activableLevelLost": "Canvas/LevelLost/Screen#ActivableObject",
     "deathCountText": f"{LOST}/Deaths/Value#ScoreTextUpdater",
     "blackScreenAnimator": "Canvas/LevelLost/Curtain#Animator", "deathText": f"{LOST}/DeathText#Text"}],
    "children": [
        {"name": "Screen", "active": False, "components": [
            rect((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "ActivableObject"}], "children": [
            dim("cc"),
            {"name": "Panel", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 20), (940, 1240)),
                                             {"type": "Image", "sprite": "panel"}],
             "children": [
                 label("Title", "SHIP DESTROYED", (0, 484), (820, 110), 72, color="#e71d36"),
                 image("Skull", "levelend/skull", (0.5, 0.5), (0.5, 0.5), (0, 310), (190, 206)),
                 label("DeathText", "", (0, 120), (820, 200), 48),
                 *lost_rows,
                 screen_button("MapButton", -270, -460, "ui/icon_map", "MAP"),
                 screen_button("HangarButton", 0, -460, "ui/icon_hangar", "HANGAR"),
                 screen_button("RestartButton", 270, -460, "game/icon_restart", "AGAIN"),
             ]}]},
        # The black curtain the loss fades in through; drawn over the screen while it plays.
        {"name": "Curtain", "active": False, "components": [
            rect((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Image", "color": "#05081aff"},
            {"type": "Animator", "controller": "UI/Curtain"}]},
    ]}

PAUSE = "Canvas/PauseMenu/Panel/Window"


def pause_button(name, y, icon, caption):
    b = button(name, (0.5, 0.5), (0.5, 0.5), (0, y), (600, 150), icon, 76)
    b["children"][0]["components"][0]["anchorMin"] = b["children"][0]["components"][0]["anchorMax"] = [0, 0.5]
    b["children"][0]["components"][0]["anchoredPosition"] = [90, 4]
    b["children"].append(label("Caption", caption, (60, 4), (400, 90), 56, "MiddleLeft", wrap=False))
    return b


SOUND = "Canvas/PauseMenu/Panel/SoundOptions"


def volume_slider(name, y, caption):
    # A caption on the left and a 0..1 slider on the right; the value is set at start from the saved
    # volume.
    at = f"{SOUND}/{name}"
    return {"name": name, "components": [rect((0.5, 0.5), (0.5, 0.5), (0, y), (720, 90))], "children": [
        label("Caption", caption, (-250, 0), (220, 80), 44, "MiddleLeft", wrap=False),
        {"name": "Slider", "components": [
            rect((0.5, 0.5), (0.5, 0.5), (110, 0), (460, 56)),
            {"type": "Slider", "fillRect": f"{at}/Slider/Fill Area/Fill", "handleRect": f"{at}/Slider/Handle Area/Handle",
             "minValue": 0, "maxValue": 1, "value": 1, "targetGraphic": f"{at}/Slider/Handle Area/Handle#Image"}],
         "children": [
             {"name": "Track", "components": [rect((0, 0.5), (1, 0.5), (0, 0), (0, 20)),
                                               {"type": "Image", "color": "#0b1026"}]},
             {"name": "Fill Area", "components": [rect((0, 0.5), (1, 0.5), (0, 0), (-40, 20))], "children": [
                 {"name": "Fill", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                                  {"type": "Image", "color": "#2ec4b6"}]}]},
             {"name": "Handle Area", "components": [rect((0, 0), (1, 1), (0, 0), (-40, 0))], "children": [
                 {"name": "Handle", "components": [rect((0, 0), (0, 1), (0, 0), (40, 0)),
                                                    {"type": "Image", "color": "#fdfffc"}]}]}]}]}


# Below the window: the effects and music volumes, stored as the sliders move.
sound_options = {"name": "SoundOptions", "components": [
    rect((0.5, 0.5), (0.5, 0.5), (0, -560), (800, 240)), {"type": "Image", "sprite": "panel"},
    {"type": "SoundOptions", "sfxSlider": f"{SOUND}/SoundVolume/Slider#Slider",
     "musicSlider": f"{SOUND}/MusicVolume/Slider#Slider"}],
    "children": [volume_slider("SoundVolume", 50, "SOUND"), volume_slider("MusicVolume", -50, "MUSIC")]}

pause_menu = {"name": "PauseMenu", "components": [
    rect((0, 0), (1, 1), (0, 0), (0, 0)),
    {"type": "PauseMenu", "pauseMenu": "Canvas/PauseMenu/Panel",
     "continueButton": f"{PAUSE}/ContinueButton#UIButton", "menuButton": f"{PAUSE}/MapButton#UIButton",
     "restartButton": f"{PAUSE}/RestartButton#UIButton"}],
    "children": [{"name": "Panel", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0))], "children": [
        dim("cc"),
        {"name": "Window", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 40), (800, 860)),
                                          {"type": "Image", "sprite": "panel"}],
         "children": [label("Title", "PAUSED", (0, 330), (700, 110), 84, color="#2ec4b6"),
                      pause_button("ContinueButton", 140, "levelend/icon_continue", "CONTINUE"),
                      pause_button("MapButton", -40, "ui/icon_map", "MAP"),
                      pause_button("RestartButton", -220, "game/icon_restart", "RESTART")]},
        sound_options]}]}

hud["children"].extend([level_won, level_lost, pause_menu])

write("anim/UI/StarPop.json", "An earned star pops in over its slot: overshoots and settles.",
      {"length": 0.3, "tracks": [{"property": "scale", "keys": [[0, 0.2], [0.18, 1.2], [0.3, 1]]},
                                 {"property": "alpha", "keys": [[0, 0], [0.1, 1]]}]})
write("anim/UI/StarPop.controller.json", "One pop each time a star is shown.",
      {"default": "Pop", "states": [{"name": "Pop", "clip": "UI/StarPop"}]})
write("anim/UI/PanelAppear.json", "A level-end panel grows into place as its screen shows.",
      {"length": 0.25, "tracks": [{"property": "scale", "keys": [[0, 0.85], [0.25, 1]]}]})
write("anim/UI/PanelAppear.controller.json", "One appearance each time the screen is shown.",
      {"default": "Appear", "states": [{"name": "Appear", "clip": "UI/PanelAppear"}]})
write("anim/UI/CurtainOpen.json", "The loss curtain falls: black fades in over the play field (0.8 s).",
      {"length": 0.8, "tracks": [{"property": "alpha", "keys": [[0, 0], [0.8, 1]]}]})
write("anim/UI/CurtainClose.json", "The loss curtain lifts off the loss screen (0.5 s).",
      {"length": 0.5, "tracks": [{"property": "alpha", "keys": [[0, 1], [0.5, 0]]}]})
write("anim/UI/Curtain.controller.json", "The loss curtain: \"Open\" fades it in, \"Close\" fades it out.",
      {"default": "Open", "states": [{"name": "Open", "clip": "UI/CurtainOpen"},
                                     {"name": "Close", "clip": "UI/CurtainClose"}]})

# The support drone: comes along at drone upgrade 1 (one gun, the small look) or 2 (three guns);
# otherwise it switches itself off. The gun controller reads the levels first, so its log line is
# written at every level. It lags behind the ship to the nearer hover point and wanders about it.
DRONE_GUNS = [("Gun 0", [0, 0.2, 0]), ("Gun 1", [-0.16, 0.08, 0]), ("Gun 2", [0.16, 0.08, 0])]
support_drone = {
    "name": "SupportDrone", "layer": "PlayersObjects", "position": [0.55, -3.2, 0], "components": [
        {"type": "SupportDroneGunController", "guns": [f"SupportDrone/Body/{n}#Gun" for n, _ in DRONE_GUNS]},
        {"type": "SupportDrone", "levelOneGraphics": "SupportDrone/Body/Level 1",
         "levelTwoGraphics": "SupportDrone/Body/Level 2", "leftTransform": "Ship/DroneLeft#Transform",
         "rightTransform": "Ship/DroneRight#Transform", "targetTransform": "Ship/DroneRight#Transform",
         "minSpeed": 0.01, "maxSpeed": 0.12, "speedGain": 0.8, "breakingDistance": 0.5}],
    "children": [{"name": "Body", "components": [{"type": "MovingDronePosition", "maxDistance": 0.12,
                                                   "easingCurve": "easeInOut"}],
                  "children": [
                      {"name": "Level 1", "active": False, "components": [sprite("player/support_drone_1", "Player")]},
                      {"name": "Level 2", "active": False, "components": [sprite("player/support_drone_2", "Player")]}]
                  + [gun(n, pos, 0, 1, 6) for n, pos in DRONE_GUNS]}]}

game = {
    "installers": ["SceneContext#GameInstallers", "SceneContext#LevelFinisherInstaller"],
    "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 4.8, "backgroundColor": "#0b1026"},
                        # a jolt the eye catches without losing the ship: 6 % of a unit
                        {"type": "ObjectShaker", "spread": 0.06},
                        {"type": "PlayerHitShaker", "objectShaker": "Main Camera#ObjectShaker", "shakeDuration": 0.3}]},
        {"name": "SceneContext", "components": [
            {"type": "GameInstallers", "player": "Ship#Player", "playerGunController": "Ship#PlayerGunController",
             "cargoController": "Ship/Cargo#CargoController", "looseCargoSpawner": "LooseCargoSpawner#LooseCargoSpawner",
             "shieldController": "Ship#ShieldController", "shipFader": "Ship#ShipFader",
             "materialHolder": "MaterialHolder#MaterialHolder",
             "shadowCasterController": "Shadows#ShadowCasterController",
             "explosionSpawner": "ExplosionSpawner#BigExplosionSpawner", "gameUiController": "GameUi#GameUiController",
             "playerUI": "Canvas/HUD#PlayerUI", "bossHealthbar": "Canvas/BossHealthbar#BossHealthbar"},
            level_finisher_installer]},
        {"name": "LevelFinisher", "components": [{"type": "LevelFinisher"}]},
        # Counts a loss into the all-time deaths as the loss is declared (before the loss screen counts up).
        {"name": "DeathCounterUpdater", "components": [{"type": "DeathCounterUpdater"}]},
        # The level's melody and every in-level effect.
        {"name": "Sound", "components": [
            {"type": "MelodyPlayer"},
            {"type": "GameSFXPlayer", "gunFireAudio": "sfx/gun_shot_1", "powerUpGunFireAudio": "sfx/powerup_shot_1",
             "warpAudio": "sfx/warp", "achievementAudio": "sfx/achievement", "levelLostAudio": "sfx/level_lost",
             "cargoPickedUp": "sfx/pickup", "coinCollected": "sfx/coin",
             "starsAudio": ["sfx/star_1", "sfx/star_2", "sfx/star_3"],
             "destroyedSmallExplosionAudio": ["sfx/explosion_small_1", "sfx/explosion_small_2", "sfx/explosion_small_3"],
             "destroyedMediumExplosionAudio": ["sfx/explosion_medium_1", "sfx/explosion_medium_2",
                                               "sfx/explosion_medium_3"],
             "destroyedLargeExplosionAudio": ["sfx/explosion_large_1", "sfx/explosion_large_2"],
             "destroyedCandyAudio": ["sfx/candy_1", "sfx/candy_2"], "damagedDonut": ["sfx/donut_1", "sfx/donut_2"],
             "louderVolume": 1.5}]},
        fly_out,
        # Gives the ship, the passengers and every enemy of the level its drop shadow once the level
        # scene is in place (the bootstrapper runs it).
        {"name": "GameBootstrapper", "components": [
            {"type": "GameBootstrapper", "shadowCasterController": "Shadows#ShadowCasterController"}]},
        {"name": "Shadows", "components": [
            {"type": "ShadowCasterController", "shadowOffset": [0.14, -0.16, 0], "shadowAlpha": 0.45}]},
        {"name": "MaterialHolder", "components": [
            {"type": "MaterialHolder", "targetMaterial": "HitFlash", "defaultMaterial": "Default"}]},
        {"name": "Bounds", "layer": "Bounds", "components": [
            {"type": "BoxCollider2D", "isTrigger": True, "size": [5.4, 9.6]}, {"type": "Bounds"}]},
        {"name": "BulletController", "components": [{"type": "BulletController"}]},
        {"name": "ExplosionSpawner", "components": [
            {"type": "BigExplosionSpawner", "explosionTemplate": {"prefab": "Effects/Explosion"}}]},
        {"name": "LooseCargoSpawner", "components": [
            {"type": "LooseCargoSpawner", "firstClassTemplate": {"prefab": "Passengers/LooseFirstClass"},
             "secondClassTemplate": {"prefab": "Passengers/LooseEconomy"}}]},
        {"name": "CargoExplosionSpawner", "components": [
            {"type": "CargoExplosionSpawner", "explosionTemplate": {"prefab": "Effects/CargoExplosion"}}]},
        {"name": "LostCargoCounter", "components": [{"type": "LostCargoCounter"}]},
        {"name": "PlayerDamager", "components": [{"type": "PlayerDamager"}]},
        # Twenty coins cover the densest wave's drops before the pool has to grow; a quarter unit of
        # magnet reach per Magnet level, so the full upgrade nearly doubles the reach.
        {"name": "MagneticCoinsController", "components": [
            {"type": "MagneticCoinsController", "defaultCoinPoolSize": 20,
             "coinTemplate": {"prefab": "Effects/MagneticCoin"}}]},
        {"name": "CoinSpawner", "components": [
            {"type": "CoinSpawner", "magneticCoinsController": "MagneticCoinsController#MagneticCoinsController",
             "magnetUpgradeEffectivenessMultiplier": 0.25}]},
        backdrop,
        {"prefab": "Player/Ship", "name": "Ship"},
        support_drone,
        hud,
        {"name": "GameUi", "components": [
            {"type": "GameUiController",
             "mapButtons": ["Canvas/TopBar/MapButton#UIButton"] + [f"{p}/MapButton#UIButton" for p in (WON, LOST)],
             "hangarButtons": [f"{p}/HangarButton#UIButton" for p in (WON, LOST)],
             "restartButtons": ["Canvas/TopBar/RestartButton#UIButton"] + [f"{p}/RestartButton#UIButton" for p in (WON, LOST)],
             "pauseMenuButton": "Canvas/TopBar/PauseMenuBtn#UIButton", "pauseMenu": "Canvas/PauseMenu#PauseMenu"}]},
        {"name": "AchievementUnlocker", "components": [{"type": "GameAchievementUnlocker"}]},
    ]}
write("scenes/Game.json",
      "The shared level scene: loaded as the only scene when a level starts; the level's own scene\n"
      "(\"Level-N\", \"CandyLevel\", \"IntroLevel\") is loaded on top of it and sees what it binds: the\n"
      "ship with its guns, shield and passenger rows, the material holder and the in-level buttons.",
      game)


# The economy bench (bench/economy.cpp): the game scene as it is, minus the level on top; the bench
# keeps its coins, passengers and loose figures coming.
write("scenes/BenchEconomy.json",
      "The economy bench: the game scene's ship, passenger rows, coins, loose figures and HUD with no\n"
      "waves, loaded alone by bench/economy.cpp.",
      json.loads(json.dumps(game)))


# ---------------------------------------------------------------- levels
# The levels themselves are written by hand, one file each: assets/levels/<Level>.level.json (see
# assets/levels/README.md); the game expands them when a level loads. Here only their name card.
def title_card(title, subtitle):
    # The level's name card, faded in and out by its animation when the level starts.
    return {"name": "LevelCanvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 5}],
            "children": [{"name": "TitleCard", "components": [
                rect((0.5, 0.5), (0.5, 0.5), (0, 380), (900, 300)),
                {"type": "Image", "sprite": "ui/card", "raycastTarget": False},
                {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
                {"type": "Animator", "controller": "Menus/LevelTitle"}],
                "children": [text("Title", title, (0.5, 0.5), (0.5, 0.5), (0, 40), (860, 140), 110),
                             text("Subtitle", subtitle, (0.5, 0.5), (0.5, 0.5), (0, -98), (860, 60), 40,
                                  color="#2ec4b6")]}]}


write("prefabs/UI/LevelTitleCard.json",
      "A level's name card, shown as the level starts; a level file's \"title\" and \"subtitle\" fill it in.",
      {"objects": [title_card("LEVEL", "")]})
