#!/usr/bin/env python3
"""Writes the three bosses: their prefabs (assets/prefabs/Bosses/), the animations of their parts
(assets/anim/Bosses/) and the boss levels' content. The JSON files it writes are the assets the game
loads; edit the tables here and run it again (python3 tools/content/gen_bosses.py) rather than
editing the outputs by hand.

Every boss prefab holds the whole fight: the anchors it glides between, the boss backdrop, the
health bar activator (the bar shows 3 s in) and the boss, which starts above the view and glides
in. Health: a Weapon-0 ship lands about 6 hits a second, so a boss of 210 to 360 points takes it
35 to 60 s; the boss levels last three minutes, far longer. Objective marks go on the parts, which
always fall before the body."""
import json, os, sys

# python3 tools/content/gen_bosses.py [--out DIR]   (DIR instead of assets/, for the generator check)
ROOT = sys.argv[sys.argv.index("--out") + 1] if "--out" in sys.argv else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
WRITTEN_BY = "Written by tools/content/gen_bosses.py: edit the generator and run it, not this file."
PLAYERS_OBJECTS = 1 << 8  # layer mask (assets/settings/Physics.json)
HIDDEN = "#ffffff00"      # a glow before its gun heats


def write(rel, header, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        for line in [WRITTEN_BY] + header.strip().splitlines():
            f.write("// " + line + "\n")
        f.write(json.dumps(doc, indent=1) + "\n")


def sprite(name, layer="Enemies", order=0, **extra):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingLayerName": layer, "sortingOrder": order}
    c.update(extra)
    return c


def body(kind="Dynamic", **extra):
    c = {"type": "Rigidbody2D", "bodyType": kind, "gravityScale": 0, "freezeRotation": True}
    c.update(extra)
    return c


def node(name, pos=(0, 0), components=(), children=(), rot=None, **extra):
    o = {"name": name, "position": [pos[0], pos[1], 0], "components": list(components), "children": list(children)}
    if rot is not None:
        o["rotation"] = rot
    o.update(extra)
    return o


def enemy_fields(kind, hp, graphics, score, coins, **extra):
    c = {"type": kind, "hp": hp, "spriteRenderers": [graphics + "#SpriteRenderer"], "scoreForDestruction": score,
         "isExplosive": True, "soundType": "LargeExplosion", "collideWith": PLAYERS_OBJECTS, "coinsToDrop": coins}
    c.update(extra)
    return c


def gun(path, name, pos, rate, rot=180, pool=8):
    # A gun silent until its boss switches it on; its glow (alpha 0) shows the heat-up.
    return node(name, pos, [{"type": "Gun", "bullet": {"prefab": "Bullets/EnemyBullet"}, "fireRate": rate,
                             "isSpawningBullets": False, "initialObjectPool": pool}],
                [node("Glow", (0, 0), [sprite("bosses/heat_glow", "Enemies", 5, color=HIDDEN)])], rot=rot)


def anchors(points):
    return node("Anchors", children=[node(n, p) for n, p in points])


def backdrop(root, layers):
    # Tiled layers hanging from the top of the view: they grow down slowly and pulse in width, out
    # of phase, once the boss is announced.
    kids, refs = [], []
    for name, art, speed, stretch, delay, size, order in layers:
        kids.append(node(name, (0, 4.8), [
            {"type": "BossBackgroundLayer", "verticalSpeed": speed, "stretchModifier": stretch, "delay": delay,
             "layers": [f"{root}/Backdrop/{name}#BossBackgroundLayerPart"]},
            sprite(art, "Background", order, drawMode="Tiled", size=size),
            {"type": "BossBackgroundLayerPart"}]))
        refs.append(f"{root}/Backdrop/{name}#BossBackgroundLayer")
    return node("Backdrop", components=[{"type": "BossBackgroundController", "layers": refs}], children=kids)


BACKDROP = [("Far", "bosses/boss_backdrop_far", 0.02, 0.5, 0.0, [6.4, 1.6], 3),
            ("Near", "bosses/boss_backdrop", 0.04, 0.3, 1.5, [6.0, 1.0], 4)]
ACTIVATOR = node("Activator", components=[{"type": "BossHealthBarActivator", "delay": 3}])


# ---------------------------------------------------------------- satellite
# Body 110 + two wings of 80: 270 points, about 45 s of Weapon-0 hits. The wings ride slider joints
# along the body's x axis (up to 0.75 out); the left wing's guns, the right wing's guns and the two
# rotor guns under the dish are the three gun groups, each with its heat glow. The rotors sweep the
# downward fan at +60 and -60 degrees a second, so their streams cross under the dish; each attack
# is announced by 1.5 s of glowing guns.
S = "Satellite"
SB = f"{S}/Body"


def wing(side):
    sign = -1 if side == "Left" else 1
    name = f"{side}Wing"
    path = f"{SB}/{name}"
    return node(name, (1.05 * sign, 0.05), [
        body("Dynamic", mass=1),
        {"type": "BoxCollider2D", "size": [1.2, 0.55]},
        {"type": "SliderJoint2D", "connectedBody": f"{SB}#Rigidbody2D", "angle": 0, "useMotor": False,
         "useLimits": True, "limits": {"min": -0.75, "max": 0} if sign < 0 else {"min": 0, "max": 0.75}},
        enemy_fields("BossPart", 80, f"{path}/Graphics", 300, 8),
        {"type": "GunHeater", "heatableGuns": [
            {"sprite": f"{path}/{g}/Glow#SpriteRenderer", "maxAlpha": 1, "heatUpDuration": 1.2} for g in ("GunA", "GunB")]}],
        [node("Graphics", (0, 0), [sprite("bosses/satellite_wing", "Enemies", 0), {"type": "DropShadow"}],
              scale=[1, 1, 1] if sign < 0 else [-1, 1, 1]),
         gun(path, "GunA", (-0.31, -0.45), 1.4), gun(path, "GunB", (0.31, -0.45), 1.4)],
        layer="Enemies")


def rotor(name, x, speed):
    path = f"{SB}/{name}"
    return node(name, (x, -0.62), [{"type": "RotateObjectsAround", "rotors": [path], "speed": speed}], [
        node("Graphics", (0, 0), [sprite("bosses/rotor", "Enemies", 2)], rot=180),
        gun(path, "Gun", (0, 0.35), 1.1, rot=0)], rot=180)


satellite = {"objects": [node(S, children=[
    anchors([("Left", (-1.2, 2.4)), ("Center", (0, 2.4)), ("Right", (1.2, 2.4))]),
    backdrop(S, BACKDROP),
    ACTIVATOR,
    node("Body", (0, 7.6), [
        body("Kinematic"),
        {"type": "BoxCollider2D", "size": [1.5, 1.0], "offset": [0, 0.1]},
        enemy_fields("Boss", 110, f"{SB}/Graphics", 1000, 30,
                     bossParts=[f"{SB}/LeftWing#BossPart", f"{SB}/RightWing#BossPart"]),
        {"type": "BossMover", "moveTransform": SB, "leftTransform": f"{S}/Anchors/Left",
         "rightTransform": f"{S}/Anchors/Right", "centerTransform": f"{S}/Anchors/Center", "duration": 2.4,
         "movementSpeedCurve": "easeInOut"},
        {"type": "BossGunController", "leftGuns": [f"{SB}/LeftWing/{g}#Gun" for g in ("GunA", "GunB")],
         "rightGuns": [f"{SB}/RightWing/{g}#Gun" for g in ("GunA", "GunB")],
         "centerGuns": [f"{SB}/RotorLeft/Gun#Gun", f"{SB}/RotorRight/Gun#Gun"]},
        {"type": "GunHeater", "heatableGuns": [
            {"sprite": f"{SB}/{r}/Gun/Glow#SpriteRenderer", "maxAlpha": 1, "heatUpDuration": 1.2}
            for r in ("RotorLeft", "RotorRight")]},
        {"type": "GunHeaterController", "leftGunHeaters": [f"{SB}/LeftWing#GunHeater"],
         "rightGunHeaters": [f"{SB}/RightWing#GunHeater"], "centerGunHeaters": [f"{SB}#GunHeater"]},
        {"type": "BossSatellite", "centralBody": f"{SB}#Rigidbody2D", "jointLeft": f"{SB}/LeftWing#SliderJoint2D",
         "jointRight": f"{SB}/RightWing#SliderJoint2D", "expandingSpeed": 0.9, "bossMover": f"{SB}#BossMover",
         "bossGunController": f"{SB}#BossGunController", "gunHeaterController": f"{SB}#GunHeaterController"}],
        [node("Graphics", (0, 0), [sprite("bosses/satellite_body", "Enemies", 1), {"type": "DropShadow"}]),
         wing("Left"), wing("Right"), rotor("RotorLeft", -0.32, 60), rotor("RotorRight", 0.32, -60)],
        layer="Enemies"),
])]}
write("prefabs/Bosses/Satellite.json",
      "The satellite boss, the whole fight: anchors, backdrop, bar activator and the boss gliding in from\n"
      "above. Place it at the origin.", satellite)


# ---------------------------------------------------------------- eye
# Body 100 + four eye pods of 45: 280 points, about 47 s of Weapon-0 hits. Each pod carries its eye
# (the eye fires only while its pod lives, so the beams thin out as pods fall). An eye shakes for
# 0.8 s before its beam comes on. The cycle, about 22 s, always leaves a lane:
#   at the centre: a 2.5 s pause; the outer eyes burn and sweep outwards (the middle stays clear);
#   glide right; the four eyes aim at a point low on the right and burn (the left half is clear);
#   glide left; the inner eyes burn and swing further left about the body (the right is clear); the
#   eyes glide home; glide back to the centre and pause 2 s.
E = "Eye"
EB = f"{E}/Body"
POD_X = [-1.05, -0.35, 0.35, 1.05]
POD_Y = -0.5
EYE_PATHS = [f"{EB}/Pod {i}/Eye" for i in range(4)]


def pod(i):
    path = f"{EB}/Pod {i}"
    beam = node("Beam", (0, 5.25), [
        body("Kinematic"),
        {"type": "BoxCollider2D", "isTrigger": True, "size": [0.16, 10]},
        {"type": "Laser"}], [node("Graphics", (0, 0), [sprite("bosses/eye_beam", "Bullets", 0)], scale=[0.8, 25, 1])],
        layer="EnemyBullets", active=False)
    return node(f"Pod {i}", (POD_X[i], POD_Y), [
        {"type": "CircleCollider2D", "radius": 0.3},
        enemy_fields("BossPart", 45, f"{path}/Graphics", 250, 5)], [
        node("Graphics", (0, 0), [sprite("bosses/eye_pod", "Enemies", 2), {"type": "DropShadow"}]),
        node("Home", (0, 0)),
        node("Eye", (0, 0), [{"type": "ObjectShaker", "spread": 0.06},
                             {"type": "BossEye", "laser": f"{path}/Eye/Beam#Laser", "objectShaker": f"{path}/Eye#ObjectShaker",
                              "startupDuration": 0.8}], [beam], rot=180)], layer="Enemies")


def eyes(ids):
    return [f"{EYE_PATHS[i]}#BossEye" for i in ids]


def eye_step(name, component):
    return node(name, components=[component])


EYE_STEPS = [
    eye_step("Pause", {"type": "BossEyesDelayStep", "duration": 2.5}),
    eye_step("Burst Outer", {"type": "BossEyesLaserActivationStep", "bossEyes": eyes([0, 3]), "duration": 2.8,
                             "releaseDuration": 1.0}),
    eye_step("Sweep Out", {"type": "BossEyesRotationStep", "bossEyesRotators": [f"{E}/Rotators/Outer Out#BossEyesRotatorToValue",
                                                                              f"{E}/Rotators/Outer Out Right#BossEyesRotatorToValue"]}),
    eye_step("Straighten Outer", {"type": "BossEyesRotationStep", "bossEyesRotators": [f"{E}/Rotators/Outer Down#BossEyesRotatorToValue"]}),
    eye_step("Breath", {"type": "BossEyesDelayStep", "duration": 1.0}),
    eye_step("Glide Right", {"type": "BossEyesMoveTriggerStep", "bossMover": f"{EB}#BossMover",
                             "targetTransform": f"{E}/Anchors/Right"}),
    eye_step("Arrive Right", {"type": "BossEyesDelayStep", "duration": 2.2}),
    eye_step("Aim", {"type": "BossEyesRotationStep", "bossEyesRotators": [f"{E}/Rotators/Aim Low Right#BossEyesRotatorToTarget"]}),
    eye_step("Burst All", {"type": "BossEyesLaserActivationStep", "bossEyes": eyes([0, 1, 2, 3]), "duration": 3.0,
                           "releaseDuration": 1.0}),
    eye_step("Burn", {"type": "BossEyesDelayStep", "duration": 2.0}),
    eye_step("Straighten All", {"type": "BossEyesRotationStep", "bossEyesRotators": [f"{E}/Rotators/All Down#BossEyesRotatorToValue"]}),
    eye_step("Glide Left", {"type": "BossEyesMoveTriggerStep", "bossMover": f"{EB}#BossMover",
                            "targetTransform": f"{E}/Anchors/Left"}),
    eye_step("Arrive Left", {"type": "BossEyesDelayStep", "duration": 2.2}),
    eye_step("Burst Inner", {"type": "BossEyesLaserActivationStep", "bossEyes": eyes([1, 2]), "duration": 2.6,
                             "releaseDuration": 1.0}),
    eye_step("Swing Left", {"type": "BossEyesRotateAroundStep", "rotateAroundTransform": EB,
                            "rotors": [EYE_PATHS[1], EYE_PATHS[2]], "speed": -0.6, "duration": 1.0}),
    eye_step("Eyes Home", {"type": "BossEyesMovementStep", "bossEyesMovers": [
        {"duration": 0.8, "moveTransforms": [EYE_PATHS[1], EYE_PATHS[2]],
         "targetTransforms": [f"{EB}/Pod 1/Home", f"{EB}/Pod 2/Home"], "movementSpeedCurve": "easeInOut"}]}),
    eye_step("Straighten Inner", {"type": "BossEyesRotationStep", "bossEyesRotators": [f"{E}/Rotators/Inner Down#BossEyesRotatorToValue"]}),
    eye_step("Glide Home", {"type": "BossEyesMoveTriggerStep", "bossMover": f"{EB}#BossMover",
                            "targetTransform": f"{E}/Anchors/Center"}),
]


def to_value(name, ids, angle, duration):
    return node(name, components=[{"type": "BossEyesRotatorToValue", "duration": duration,
                                   "moveTransforms": [EYE_PATHS[i] for i in ids], "targetRotation": angle}])


eye = {"objects": [node(E, children=[
    anchors([("Left", (-1.1, 2.4)), ("Center", (0, 2.4)), ("Right", (1.1, 2.4))]),
    node("Aim Point", (2.4, -6.0)),
    backdrop(E, BACKDROP),
    ACTIVATOR,
    node("Rotators", children=[
        # outwards by 15 degrees: the left beam swings left, the right one right
        to_value("Outer Out", [0], 165, 1.5), to_value("Outer Out Right", [3], 195, 1.5),
        to_value("Outer Down", [0, 3], 180, 0.8), to_value("All Down", [0, 1, 2, 3], 180, 0.8),
        to_value("Inner Down", [1, 2], 180, 0.5),
        node("Aim Low Right", components=[{"type": "BossEyesRotatorToTarget", "duration": 0.8,
                                           "moveTransforms": EYE_PATHS, "targetTransforms": [f"{E}/Aim Point"] * 4}])]),
    node("Runner", components=[{"type": "BossEyesController", "stepGroupParents": [f"{E}/Runner/Cycle"]}],
         children=[node("Cycle", children=EYE_STEPS)]),
    node("Body", (0, 7.6), [
        body("Kinematic"),
        {"type": "BoxCollider2D", "size": [2.6, 0.8], "offset": [0, 0.15]},
        enemy_fields("Boss", 100, f"{EB}/Graphics", 1200, 30, bossParts=[f"{EB}/Pod {i}#BossPart" for i in range(4)]),
        {"type": "BossMover", "moveTransform": EB, "leftTransform": f"{E}/Anchors/Left",
         "rightTransform": f"{E}/Anchors/Right", "centerTransform": f"{E}/Anchors/Center", "duration": 2.0,
         "movementSpeedCurve": "easeInOut"}],
        [node("Graphics", (0, 0), [sprite("bosses/eye_body", "Enemies", 1), {"type": "DropShadow"}])] +
        [pod(i) for i in range(4)], layer="Enemies"),
])]}
write("prefabs/Bosses/Eye.json",
      "The eye boss, the whole fight: anchors, backdrop, bar activator, its step cycle and the boss gliding\n"
      "in from above. Place it at the origin.", eye)


# ---------------------------------------------------------------- drill
# Body 120 + two arms of 85: 290 points, about 48 s of Weapon-0 hits. The cycle, about 29 s: move to
# the centre; charge (3 s: the arms draw in, the core flares); the saw (the right arm winds up and
# throws its saw straight down its own lane while the magnet glows); move left; throw the debris (a
# fan of six rocks down the left of the view, the right stays clear); move right; charge; saw; move
# to the centre; debris again. A saw lives 3 s, far less than the 14 s between two throws, so a
# throw never has to redirect a flying saw. The six debris drop no coins: they come back every throw.
D = "Drill"
DB = f"{D}/Body"
DEBRIS = 6
# Where each rock ends its throw, relative to the left arm, and how long it takes (s).
DEBRIS_ENDS = [(-1.4, -9.0), (-1.0, -9.2), (-0.6, -9.0), (-0.2, -8.8), (0.2, -9.1), (0.6, -8.9)]
THROW = 4.2


def drill_anims():
    A = "anim/Bosses/Drill"
    write(f"{A}Idle.json", "A drill part at rest.", {"length": 1.0, "loop": True, "tracks": []})
    write(f"{A}Compress.json", "An arm draws in while the drill charges.",
          {"length": 0.5, "tracks": [{"path": "Graphics", "property": "scale", "keys": [[0, [1, 1]], [0.5, [0.9, 0.78]]]}]})
    write(f"{A}Decompress.json", "An arm springs back out after the charge.",
          {"length": 0.4, "tracks": [{"path": "Graphics", "property": "scale", "keys": [[0, [0.9, 0.78]], [0.25, [1.05, 1.1]], [0.4, [1, 1]]]}]})
    write(f"{A}Charge.json", "The charger's core flares for the charge's 3 s.",
          {"length": 3.0, "tracks": [{"path": "Graphics", "property": "scale",
                                      "keys": [[0, 1], [0.5, 1.25], [1.0, 1.05], [1.5, 1.35], [2.0, 1.1], [2.6, 1.45], [3.0, 1]]},
                                     {"path": "Flare", "property": "alpha",
                                      "keys": [[0, 0], [0.5, 0.8], [1.0, 0.3], [1.5, 0.9], [2.0, 0.4], [2.6, 1], [3.0, 0]]}]})
    write(f"{A}LaunchSaw.json", "The right arm winds up and flings its saw down (the event throws it at 0.45 s).",
          {"length": 0.8, "tracks": [{"path": "Graphics", "property": "rotation", "keys": [[0, 0], [0.4, -18], [0.5, 8], [0.8, 0]]}],
           "events": [{"time": 0.45, "function": "TriggerShootFromAnimation"}]})
    write(f"{A}MagnetIn.json", "The magnet glows and pulses while it attracts.",
          {"length": 0.6, "loop": True, "tracks": [{"path": "Magnet Glow", "property": "alpha", "keys": [[0, 0.4], [0.3, 1], [0.6, 0.4]]}]})
    write(f"{A}MagnetOut.json", "The magnet's glow fades.",
          {"length": 0.4, "tracks": [{"path": "Magnet Glow", "property": "alpha", "keys": [[0, 0.6], [0.4, 0]]}]})
    tracks = [{"path": "Graphics", "property": "rotation", "keys": [[0, 0], [0.3, 25], [0.6, -10], [1.0, 0]]}]
    for i, (x, y) in enumerate(DEBRIS_ENDS):
        sx = -0.35 + 0.14 * i
        tracks.append({"path": f"DebrisField/Debris {i}", "property": "position",
                       "keys": [[0, [sx, -1.2]], [0.35, [sx, -1.5]], [THROW, [x, y]]]})
    write(f"{A}ThrowDebris.json", "The magnet arm swings and hurls its six rocks down in a fan.",
          {"length": THROW, "tracks": tracks})
    states = lambda extra: {"default": "Idle", "states": [{"name": "Idle", "clip": "Bosses/DrillIdle"}] + extra}
    write(f"{A}LeftArm.controller.json", "The magnet arm: charge, magnet and debris throw states.",
          states([{"name": "Compress", "clip": "Bosses/DrillCompress"},
                  {"name": "Decompress", "clip": "Bosses/DrillDecompress", "next": "Idle"},
                  {"name": "InMagnetAttracting", "clip": "Bosses/DrillMagnetIn"},
                  {"name": "OutMagnetAttracting", "clip": "Bosses/DrillMagnetOut", "next": "Idle"},
                  {"name": "ThrowDebris", "clip": "Bosses/DrillThrowDebris"}]))
    write(f"{A}RightArm.controller.json", "The saw arm: charge and launch states.",
          states([{"name": "Compress", "clip": "Bosses/DrillCompress"},
                  {"name": "Decompress", "clip": "Bosses/DrillDecompress", "next": "Idle"},
                  {"name": "LaunchSaw", "clip": "Bosses/DrillLaunchSaw", "next": "Idle"}]))
    write(f"{A}Charger.controller.json", "The charger's core: flares on \"Charge\".",
          states([{"name": "Charge", "clip": "Bosses/DrillCharge", "next": "Idle"}]))


def debris(i):
    path = f"{DB}/LeftArm/DebrisField/Debris {i}"
    return node(f"Debris {i}", (-0.35 + 0.14 * i, -1.2), [
        body("Kinematic"),
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.22},
        enemy_fields("DebrisEnemy", 2, f"{path}/Graphics", 5, 0, soundType="SmallExplosion", isExplosive=False)],
        [node("Graphics", (0, 0), [sprite("bosses/debris", "Enemies", 3), {"type": "DropShadow"}])], layer="Enemies")


def arm(side):
    sign = -1 if side == "Left" else 1
    name = f"{side}Arm"
    path = f"{DB}/{name}"
    comps = [{"type": "BoxCollider2D", "size": [0.8, 1.3], "offset": [0, -0.5]},
             enemy_fields("BossPart", 85, f"{path}/Graphics", 300, 8),
             {"type": "Animator", "controller": f"Bosses/Drill{side}Arm"}]
    kids = [node("Graphics", (0, -0.55), [sprite(f"bosses/drill_arm_{side.lower()}", "Enemies", 0), {"type": "DropShadow"}])]
    if side == "Left":
        comps.append({"type": "DrillLeftArmController", "animator": f"{path}#Animator"})
        kids.append(node("Magnet Glow", (0, -1.15), [sprite("bosses/heat_glow", "Enemies", 4, color=HIDDEN)]))
        kids.append(node("DebrisField", (0, 0), [{"type": "DebrisController"}], [debris(i) for i in range(DEBRIS)]))
    else:
        comps.append({"type": "DrillRightArmController", "animator": f"{path}#Animator"})
        launcher = f"{path}/Launcher"
        kids.append(node("Launcher", (0, -1.15), [
            {"type": "SawLauncher", "saw": f"{launcher}/Saw#Saw", "startVelocity": 4.5,
             "rightArmController": f"{path}#DrillRightArmController"}], [
            node("Saw", (0, 0), [
                body("Kinematic"),
                {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.3, "enabled": False},
                {"type": "Saw", "hp": 1, "spriteRenderers": [f"{launcher}/Saw/Graphics#SpriteRenderer"],
                 "collideWith": PLAYERS_OBJECTS, "rigidbody": f"{launcher}/Saw#Rigidbody2D",
                 "circleCollider": f"{launcher}/Saw#CircleCollider2D", "sawLauncher": launcher,
                 "angularVelocity": 540, "maxTimeAlive": 3}],
                [node("Graphics", (0, 0), [sprite("bosses/saw", "Enemies", 3)])], layer="Enemies")], rot=180))
    return node(name, (1.0 * sign, -0.1), comps, kids, layer="Enemies")


def drill_step(name, component):
    return node(name, components=[component])


def move(name, target, duration):
    return drill_step(name, {"type": "MoveStep", "duration": duration, "moveTransform": DB,
                             "targetTransform": f"{D}/Targets/{target}", "movementSpeedCurve": "easeInOut"})


ARMS = {"rightArm": f"{DB}/RightArm#DrillRightArmController", "leftArm": f"{DB}/LeftArm#DrillLeftArmController"}
CHARGE = {"type": "ChargeStep", **ARMS, "charger": f"{DB}/Charger#DrillCharger"}
SAW = {"type": "LaunchSawStep", **ARMS, "rightArmDelay": 0.2, "leftArmDelay": 0.0, "attractingDuration": 1.6,
       "timeToFinish": 2.0}
THROW_STEP = {"type": "ThrowDebrisStep", "debrisController": f"{DB}/LeftArm/DebrisField#DebrisController",
              "leftArm": ARMS["leftArm"]}
DRILL_STEPS = [move("Move Centre", "Center", 2.5), drill_step("Charge", CHARGE), drill_step("Saw", SAW),
               move("Move Left", "Left", 2.0), drill_step("Debris", THROW_STEP), move("Move Right", "Right", 2.5),
               drill_step("Charge Again", CHARGE), drill_step("Saw Again", SAW), move("Back To Centre", "Center", 2.0),
               drill_step("Debris Again", THROW_STEP)]

drill_anims()
drill = {"objects": [node(D, children=[
    node("Targets", children=[node("Left", (-1.2, 2.3)), node("Center", (0, 2.3)), node("Right", (1.2, 2.3))]),
    backdrop(D, BACKDROP),
    ACTIVATOR,
    node("Runner", components=[{"type": "BossEyesController", "stepGroupParents": [f"{D}/Runner/Cycle"]}],
         children=[node("Cycle", children=DRILL_STEPS)]),
    node("Body", (0, 7.6), [
        body("Kinematic"),
        {"type": "BoxCollider2D", "size": [1.8, 1.1], "offset": [0, 0.15]},
        enemy_fields("Boss", 120, f"{DB}/Graphics", 1500, 30, bossParts=[f"{DB}/LeftArm#BossPart", f"{DB}/RightArm#BossPart"])],
        [node("Graphics", (0, 0), [sprite("bosses/drill_body", "Enemies", 1), {"type": "DropShadow"}]),
         node("Charger", (0, 0.35), [{"type": "Animator", "controller": "Bosses/DrillCharger"},
                                     {"type": "DrillCharger", "animator": f"{DB}/Charger#Animator"}],
              [node("Graphics", (0, 0), [sprite("bosses/drill_charger", "Enemies", 2)]),
               node("Flare", (0, 0), [sprite("bosses/heat_glow", "Enemies", 3, color=HIDDEN)], scale=[1.6, 1.6, 1])]),
         arm("Left"), arm("Right")], layer="Enemies"),
])]}
write("prefabs/Bosses/Drill.json",
      "The drill boss, the whole fight: move targets, backdrop, bar activator, its step cycle and the boss\n"
      "gliding in from above. Place it at the origin.", drill)
