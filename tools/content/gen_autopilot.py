#!/usr/bin/env python3
"""Writes the autopilot scripts assets/autopilot/Level-N.json: timed arrow-key presses that fly the
ship under each wave of the level (the guns fire on their own), through its pick-up points, and end
the run once the level is won. A plan is a list of (level time in seconds, target x); the ship starts at x = 0.

The ship's horizontal speed is engine power x horizontal speed (8 x 0.6 = 4.8 units/s at full
axis); a press of d seconds moves it about 4.8 (d + 0.025) units."""
import json, math, os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
SPEED, LAG = 4.8, 0.025
FRAME = 1.0 / 60


def press_time(distance):
    # Measured under a window: the ship covers SPEED x (press + LAG) per press, the axis ramp being
    # too short to show at these speeds.
    return max(FRAME, distance / SPEED - LAG)


# Past the bounds of the ship's strip (maxDistanceX 2.3): a move to a wall presses on until the ship
# is held there, which also wipes out the small error every timed press leaves.
WALL = 2.35
WALL_PUSH = 0.35  # extra seconds of pressing against a wall


def script(level, duration, plan):
    steps = [{"wait_log": "REGULAR LEVEL", "timeout": 30},
             {"log": f"autopilot: {level}, {len(plan)} moves over {duration} s"}]
    t, x = 0.0, 0.0
    for when, target in plan:
        if when > t:
            steps.append({"wait": round(when - t, 3)})
            t = when
        steps.append({"log": f"autopilot: t={when} x={target}"})
        dist = target - x
        if abs(dist) < 0.05:
            continue
        key = "Right" if dist > 0 else "Left"
        d = press_time(abs(dist)) + (WALL_PUSH if abs(target) >= WALL else 0)
        steps += [{"key_down": key}, {"wait": round(d, 3)}, {"key_up": key}]
        t += d + 2 * FRAME
        x = target
    # The level ends when its time is up; the win's fly-out follows, and the run ends once the win
    # has been recorded (a loss leaves the wait to time out: the run fails).
    if duration > t:
        steps.append({"wait": round(duration - t, 3)})
    steps += [{"wait_log": "Won level", "timeout": 15}, {"log": f"autopilot: {level} flown"}, {"quit": 0}]
    return steps


def write(level, plan):
    with open(os.path.join(ROOT, "settings", "levels", f"{level}.json")) as f:
        text = "\n".join(l for l in f.read().splitlines() if not l.lstrip().startswith("//"))
    duration = json.loads(text)["duration"]
    path = os.path.join(ROOT, "autopilot", f"{level}.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f"// Autopilot for {level}: flies the ship under every wave for the level's {duration} s and waits for the win.\n")
        f.write("// Written by tools/content/gen_autopilot.py; run it with --scene " + level + " --script.\n")
        f.write("[\n" + ",\n".join("  " + json.dumps(s) for s in script(level, duration, plan)) + "\n]\n")


def write_loss(level, plan):
    # A flight that ends in the ship's destruction: the loss pays the coins collected at once, and
    # the level is declared lost a second of game time later.
    steps = script(level, 0, plan)[:-3]
    steps += [{"wait_log": "Current coins", "timeout": 60}, {"log": f"autopilot: {level} lost, coins paid"},
              {"wait": 0.9}, {"log": "autopilot: 0.9 s after the payment"},
              {"wait_log": "Level lost", "timeout": 5}, {"quit": 0}]
    path = os.path.join(ROOT, "autopilot", f"{level}-loss.json")
    with open(path, "w") as f:
        f.write(f"// A lost {level}: the autopilot's first moves, then the ship stays in the mines' lane.\n")
        f.write("// Written by tools/content/gen_autopilot.py; run it with --scene " + level + " --script.\n")
        f.write("[\n" + ",\n".join("  " + json.dumps(s) for s in steps) + "\n]\n")


L, R = -WALL, WALL
LEVEL0 = [
    (4.0, -1.2), (5.2, 1.2),                                    # first row, centre first
    (6.6, 0), (8.8, -0.8), (9.8, -1.6), (10.8, L), (11.4, 0.8), (12.6, 1.6),  # the V
    (13.6, -1.7), (14.6, L),                                    # left column, from the wall
    (17.5, R),                                                  # right column; the pick-up comes down the wall
    (24.0, L), (25.2, 0),                                       # freighter's escorts, then the freighter
    (32.0, L), (32.8, -1.0), (33.6, 1.0), (34.4, R),            # mines
    (35.2, 1.4), (37.2, -1.4),                                  # strikers
    (40.6, 0), (41.4, -1.0), (42.2, L), (43.2, 1.0), (44.2, R),  # finale (its x = -1 drone falls to the strikers' fire)
]

LEVEL1 = [
    (2.4, 1.5), (3.9, -1.5), (5.2, -0.6), (6.0, 0.6), (6.8, 0),  # strikers, then the drones between them
    # the S curve passes overhead, the hunters come at the ship, the zigzag group crosses above it;
    # the first pick-up drifts onto the ship here (23 to 25 s); 24.3 s only marks the moment it is
    # being boarded, with its ring showing
    (24.3, 0),
    (27.2, -0.7), (28.4, 0.7),                                   # the laserer's pods: its beam goes off
    (30.8, 1.5), (33.0, -1.5), (34.8, 0),                        # the laserer; the second pick-up at 35 s
    # strikers and mines: hold under the right striker until its lunge has been shot down, so the
    # rows never sweep through its path, then clear the mines
    (38.4, 1.8), (40.0, 0.8), (42.0, 0),
    (48.8, L), (49.8, R), (51.0, 0),                             # last hunt
]

# Loses Level-0: the first pick-up is boarded, then the ship waits in the mines' lane.
LEVEL0_LOSS = [p for p in LEVEL0 if p[0] <= 17.5] + [(30.0, -1.0)]

if __name__ == "__main__":
    write("Level-0", LEVEL0)
    write("Level-1", LEVEL1)
    write_loss("Level-0", LEVEL0_LOSS)
