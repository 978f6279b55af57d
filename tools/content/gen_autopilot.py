#!/usr/bin/env python3
"""Writes the autopilot scripts assets/autopilot/<Level>.json from the "autopilot" plan of each level
file assets/levels/<Level>.level.json: timed arrow-key presses that fly the ship under each wave of
the level (the guns fire on their own), through its pick-up points, and end the run once the level
is won. A plan is a list of moves {"wave": NAME, "at": seconds after that wave starts, "x": target},
"x" being a number or "left" / "right" (pressed on against the wall); the ship starts at x = 0.

Each wave's moves follow a wait_wave step for that wave, so moving a wave in its level file moves
its moves, and a run started at a wave (--wave) skips the moves of the waves it leaves out.

    python3 tools/content/gen_autopilot.py [--out DIR]    (DIR instead of assets/, for the check)

The ship's horizontal speed is engine power x horizontal speed (8 x 0.6 = 4.8 units/s at full
axis); a press of d seconds moves it about 4.8 (d + 0.025) units."""
import json, math, os, sys

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
OUT = sys.argv[sys.argv.index("--out") + 1] if "--out" in sys.argv else ASSETS
WRITTEN_BY = "Written by tools/content/gen_autopilot.py from the level file's plan: edit the plan and run it."
SPEED, LAG = 4.8, 0.025
FRAME = 1.0 / 60
# Past the bounds of the ship's strip (maxDistanceX 2.3): a move to a wall presses on until the ship
# is held there, which also wipes out the small error every timed press leaves.
WALL = 2.35
WALL_PUSH = 0.35  # extra seconds of pressing against a wall
TARGETS = {"left": -WALL, "right": WALL}


def press_time(distance):
    # Measured under a window: the ship covers SPEED x (press + LAG) per press, the axis ramp being
    # too short to show at these speeds.
    return max(FRAME, distance / SPEED - LAG)


# A level with "autopilotPresses": "ramped" times its presses by the distance a press of d seconds
# carries the ship from rest, measured headless: the keyboard axis ramps up at 3 per second and back
# down after the release (engine::Input::kAxisSensitivity), so a short press covers much less than
# SPEED x d, and one longer than the table SPEED x d plus RAMP_TAIL.
RAMP = [(0.0, 0.0), (0.05, 0.07), (0.083, 0.14), (0.1, 0.19), (0.133, 0.33), (0.15, 0.40), (0.2, 0.67),
        (0.25, 1.03), (0.3, 1.44), (0.35, 1.76), (0.4, 2.00), (0.45, 2.24)]
RAMP_TAIL = 0.08


def ramped_press_time(distance):
    if distance >= RAMP[-1][1]:
        return (distance - RAMP_TAIL) / SPEED
    for (d0, x0), (d1, x1) in zip(RAMP, RAMP[1:]):
        if distance <= x1:
            return max(FRAME, d0 + (d1 - d0) * (distance - x0) / (x1 - x0))
    return FRAME


PRESSES = {None: press_time, "ramped": ramped_press_time}


def read_level(level):
    # Level files allow // comments on lines of their own, as every asset file does.
    with open(os.path.join(ASSETS, "levels", f"{level}.level.json")) as f:
        text = "\n".join(l for l in f.read().splitlines() if not l.lstrip().startswith("//"))
    return json.loads(text)


def plan_moves(level, doc):
    starts = {w["name"]: w["at"] for w in doc["waves"]}
    order = [w["name"] for w in doc["waves"]]
    moves = []
    for i, m in enumerate(doc.get("autopilot", [])):
        where = f"{level}.level.json: autopilot[{i}]"
        if m.get("wave") not in starts:
            sys.exit(f"{where}: wave {m.get('wave')!r} is not a wave of the level (its waves: {', '.join(order)})")
        if not isinstance(m.get("at"), (int, float)) or m["at"] < 0:
            sys.exit(f"{where}: at: expected seconds after the wave starts (0 or more)")
        x = TARGETS.get(m.get("x"), m.get("x"))
        if not isinstance(x, (int, float)):
            sys.exit(f"{where}: x: expected a number or \"left\" / \"right\"")
        moves.append((m["wave"], float(m["at"]), float(x)))
    # In the order the waves come, then by time within each wave.
    moves.sort(key=lambda m: (order.index(m[0]), m[1]))
    for (wa, aa, _), (wb, ab, _) in zip(moves, moves[1:]):
        if starts[wa] + aa > starts[wb] + ab + 1e-9:
            sys.exit(f"{level}.level.json: autopilot: the move at {wa} + {aa} s comes after the one at {wb} + {ab} s")
    return starts, moves


def frames(seconds):
    # A wait of `seconds` ends on the first frame at which that much game time has passed.
    return math.ceil((seconds - 1e-9) / FRAME - 1e-6)


def wait_for(n):
    # The wait that lasts exactly n frames (rounded down to the millisecond, never to the frame after).
    return math.floor(n * FRAME * 1000) / 1000


def script(level, doc, moves, starts, end_steps):
    # The runner takes one step per frame, a finished wait handing over at once: each move's log line
    # falls on the first frame at or after its wave's start plus "at".
    steps = [{"wait_log": "REGULAR LEVEL", "timeout": 30},
             {"log": f"autopilot: {level}, {len(moves)} moves over {doc['duration']} s"}]
    if doc.get("autopilotPresses") not in PRESSES:
        sys.exit(f"{level}.level.json: autopilotPresses: expected \"ramped\" or nothing")
    press = PRESSES[doc.get("autopilotPresses")]
    wave, frame, x = None, 0, 0.0  # frame: frames since the current wave started
    for name, at, target in moves:
        if name != wave:
            previous = starts[wave] if wave else 0
            steps.append({"wait_wave": name, "timeout": starts[name] - previous + 30})
            wave, frame = name, 0
        due = round(at / FRAME)
        if due > frame:
            steps.append({"wait": wait_for(due - frame)})
            frame = due
        when = round(starts[name] + at, 2)
        shown = int(target) if target == int(target) else target
        steps.append({"log": f"autopilot: t={when:g} x={shown} ({name} +{at:g} s)"})
        frame += 1
        dist = target - x
        if abs(dist) < 0.05:
            continue
        key = "Right" if dist > 0 else "Left"
        d = press(abs(dist)) + (WALL_PUSH if abs(target) >= WALL else 0)
        steps += [{"key_down": key}, {"wait": round(d, 3)}, {"key_up": key}]
        frame += 1 + frames(round(d, 3)) + 1
        x = target
    return steps + end_steps


def write(level, header, steps):
    path = os.path.join(OUT, "autopilot", f"{level}.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        for line in [WRITTEN_BY] + header:
            f.write(f"// {line}\n")
        f.write("[\n" + ",\n".join("  " + json.dumps(s) for s in steps) + "\n]\n")


def autopilot(level):
    doc = read_level(level)
    starts, moves = plan_moves(level, doc)
    last = starts[moves[-1][0]] if moves else 0
    # The level ends when its time is up; the win's fly-out follows, and the run ends once the win
    # has been recorded (a loss leaves the wait to time out: the run fails).
    end = [{"wait_log": "Won level", "timeout": doc["duration"] - last + 15}, {"log": f"autopilot: {level} flown"},
           {"quit": 0}]
    write(level, [f"Flies {level} under every wave for its {doc['duration']} s and waits for the win; run it with",
                  f"--scene {level} --script (add --wave NAME to start at a wave)."],
          script(level, doc, moves, starts, end))


def autopilot_loss(level, until_wave, then):
    # A flight that ends in the ship's destruction: the plan's moves up to `until_wave`, then the
    # moves `then`. The loss pays the coins collected at once, and the level is declared lost a
    # second of game time later.
    doc = read_level(level)
    starts, moves = plan_moves(level, doc)
    order = [w["name"] for w in doc["waves"]]
    for name in [until_wave] + [m[0] for m in then]:
        if name not in order:
            sys.exit(f"gen_autopilot.py: the {level} loss flight names wave {name!r}, which {level}.level.json "
                     f"does not have (its waves: {', '.join(order)})")
    kept = [m for m in moves if order.index(m[0]) <= order.index(until_wave)] + then
    end = [{"wait_log": "Current coins", "timeout": 60}, {"log": f"autopilot: {level} lost, coins paid"},
           {"wait": 0.9}, {"log": "autopilot: 0.9 s after the payment"},
           {"wait_log": "Level lost", "timeout": 5}, {"quit": 0}]
    write(f"{level}-loss", [f"A lost {level}: the autopilot's first moves, then the ship stays in the mines' lane;",
                            f"run it with --scene {level} --script."],
          script(level, doc, kept, starts, end))


if __name__ == "__main__":
    for name in sorted(os.listdir(os.path.join(ASSETS, "levels"))):
        if name.endswith(".level.json") and "autopilot" in read_level(name[:-len(".level.json")]):
            autopilot(name[:-len(".level.json")])
    # Loses Level-0: the first pick-up is boarded, then the ship waits in the mines' lane.
    autopilot_loss("Level-0", "Right Column", [("Mines", 0.0, -1.0)])
