#!/usr/bin/env python3
"""Finds an autopilot plan for a boss level by flying it: a greedy search with look-ahead that runs
the headless game for every candidate move and keeps the first one after which, a few seconds on,
no passenger has been lost and the ship is unhurt. Candidates are tried nearest the preferred x
first (under the boss's body), so the guns keep hitting it. Prints the plan as the level file's
"autopilot" entries of the boss wave.

    python3 tools/content/plan_boss.py LEVEL WAVE PREFER [--step S] [--ahead A] [--until T]

PREFER is a list of "time:x" pairs (the body's x from that time on), e.g. "0:0,11:1.2,14:0".
The runs use the script the level's autopilot generator writes, so the plan found is the plan flown."""
import json, math, os, subprocess, sys, tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, HERE)
import gen_autopilot as ga  # noqa: E402

BINARY = os.path.join(ROOT, "build", "release", "nebula-ferry")
XS = [-2.3, -1.9, -1.5, -1.1, -0.7, -0.3, 0.0, 0.3, 0.7, 1.1, 1.5, 1.9, 2.3]


def run(level, doc, wave, plan, until):
    starts = {w["name"]: w["at"] for w in doc["waves"]}
    moves = [(wave, t, x) for t, x in plan]
    steps = ga.script(level, doc, moves, starts, [])
    if not any("wait_wave" in s for s in steps):
        steps.append({"wait_wave": wave, "timeout": 60})
    done = plan[-1][0] if plan else 0
    steps += [{"wait": round(max(0.0, until - done), 3)}, {"log": "plan: horizon"}, {"quit": 0}]
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "plan.json")
        with open(path, "w") as f:
            json.dump(steps, f)
        out = subprocess.run([BINARY, "--headless", "--scene", level, "--script", path, "--data-dir", d,
                              "--log-level", "debug"], capture_output=True, text=True, timeout=600).stdout
    lost = out.count("Cargo data controller")
    health = [int(l.split()[-1]) for l in out.splitlines() if "PLAYER HEALTH" in l]
    won = next((l for l in out.splitlines() if "Won level" in l), None)
    hurt = bool(health) and min(health) < max(health)
    return lost == 0 and not hurt and "Level lost" not in out, won


def prefer_at(prefer, t):
    x = 0.0
    for when, px in prefer:
        if t >= when:
            x = px
    return x


def main():
    level, wave, prefer_text = sys.argv[1], sys.argv[2], sys.argv[3]
    opt = lambda k, d: float(sys.argv[sys.argv.index(k) + 1]) if k in sys.argv else d
    step, ahead, until = opt("--step", 0.5), opt("--ahead", 2.5), opt("--until", 120)
    prefer = [tuple(float(v) for v in p.split(":")) for p in prefer_text.split(",")]
    doc = ga.read_level(level)
    plan, x, t = [], 0.0, 0.0
    tried = {}  # decision time -> candidates already refused there
    while t < until:
        want = prefer_at(prefer, t)
        cands = sorted(XS, key=lambda c: (abs(c - want), abs(c - x)))
        if all(abs(c - x) > 0.05 for c in cands):
            cands.insert(0, x)
        cands = [c for c in cands if c not in tried.get(t, [])]
        ok = None
        for c in cands:
            trial = plan + ([(t, c)] if abs(c - x) > 0.05 else [])
            safe, won = run(level, doc, wave, trial, t + ahead)
            if safe:
                ok = (c, trial, won)
                break
            tried.setdefault(t, []).append(c)
        if ok is None:
            # Nothing survives from here: undo the last move and try its next candidate.
            if not plan:
                sys.exit("no safe start")
            bt, bx = plan.pop()
            tried.setdefault(bt, []).append(bx)
            for k in [k for k in tried if k > bt]:
                del tried[k]
            t = bt
            x = plan[-1][1] if plan else 0.0
            print(f"back to {bt}", file=sys.stderr)
            continue
        x, plan, won = ok[0], ok[1], ok[2]
        print(f"t={t:.1f} x={x} ({len(plan)} moves){' ' + won if won else ''}", file=sys.stderr)
        if won:
            break
        t = round(t + step, 3)
    print(json.dumps([{"wave": wave, "at": at, "x": px} for at, px in plan]))


if __name__ == "__main__":
    main()
