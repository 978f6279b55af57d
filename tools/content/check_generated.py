#!/usr/bin/env python3
"""The generator check: reruns every generator of the repository into a temporary folder and
compares what it writes with the committed files. Prints one line per file that differs, is
missing, or says in its first comment that a generator writes it when that generator no longer
does; exit code 1 when there is any, 0 on a clean tree.

    python3 tools/content/check_generated.py [--assets DIR]   (DIR instead of assets/)
    python3 tools/content/check_generated.py --self-test      (a hand-edited copy must fail)

Both run with the tests (ctest -R GeneratedFiles).
"""
import os, shutil, subprocess, sys, tempfile

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(REPO, "assets")

# (the command as the files name it, how to run it into OUT, the folder below assets/ it writes to)
GENERATORS = [
    ("tools/content/gen_content.py", lambda out: ["--out", out], ""),
    ("tools/content/gen_autopilot.py", lambda out: ["--out", out], ""),
    ("tools/content/gen_bosses.py", lambda out: ["--out", out], ""),
    ("tools/content/gen_sound.py", lambda out: ["--out", out], ""),
    ("tools/make_midi.py", lambda out: [os.path.join(out, "music")], "music"),
]


def first_comment(path):
    # A JSON asset's first "//" line; a MIDI song's first text event (FF 01).
    try:
        with open(path, "rb") as f:
            data = f.read(4096)
    except OSError:
        return ""
    if data.startswith(b"MThd"):
        at = data.find(b"\xff\x01")
        if at < 0 or at + 3 > len(data):
            return ""
        return data[at + 3:at + 3 + data[at + 2]].decode("ascii", "replace")  # lengths below 128: one byte
    line = data.split(b"\n", 1)[0].decode("utf-8", "replace")
    return line[2:].strip() if line.startswith("//") else ""


def check(assets):
    problems = []
    ASSETS = assets
    with tempfile.TemporaryDirectory(prefix="nf-generated-") as tmp:
        for n, (command, args, _) in enumerate(GENERATORS):
            out = os.path.join(tmp, str(n))
            os.makedirs(out)
            run = subprocess.run([sys.executable, os.path.join(REPO, command)] + args(out), cwd=REPO,
                                 capture_output=True, text=True)
            if run.returncode != 0:
                problems.append(f"{command} failed (exit {run.returncode}): {run.stderr.strip() or run.stdout.strip()}")
                continue
            written = set()
            for root, _, files in os.walk(out):
                for name in files:
                    rel = os.path.relpath(os.path.join(root, name), out)
                    written.add(rel)
                    committed = os.path.join(ASSETS, rel)
                    with open(os.path.join(root, name), "rb") as f:
                        fresh = f.read()
                    if not os.path.exists(committed):
                        problems.append(f"assets/{rel}: missing (written by {command}; run it and commit the file)")
                        continue
                    with open(committed, "rb") as f:
                        if f.read() != fresh:
                            problems.append(f"assets/{rel}: differs from what {command} writes "
                                            "(edit the generator or its source, not the file, and run it)")
            # Files that claim this generator but that it no longer writes.
            for root, _, files in os.walk(ASSETS):
                for name in files:
                    rel = os.path.relpath(os.path.join(root, name), ASSETS)
                    if rel not in written and first_comment(os.path.join(root, name)).startswith(f"Written by {command}"):
                        problems.append(f"assets/{rel}: says it is written by {command}, which no longer writes it")
    return problems


def self_test():
    # A copy of the assets with one generated file edited by hand, and one committed file that a
    # generator no longer writes: the check names both and nothing else.
    with tempfile.TemporaryDirectory(prefix="nf-generated-copy-") as tmp:
        copy = os.path.join(tmp, "assets")
        shutil.copytree(ASSETS, copy)
        with open(os.path.join(copy, "prefabs", "Enemies", "Drone.json"), "a") as f:
            f.write("// tuned by hand\n")
        with open(os.path.join(copy, "prefabs", "Enemies", "Old.json"), "w") as f:
            f.write("// Written by tools/content/gen_content.py: edit the generator and run it, not this file.\n{}\n")
        problems = check(copy)
    expected = ["assets/prefabs/Enemies/Drone.json: differs", "assets/prefabs/Enemies/Old.json: says it is written"]
    ok = len(problems) == len(expected) and all(any(p.startswith(e) for p in problems) for e in expected)
    print("\n".join(problems))
    print("self-test: " + ("the check names the edited and the stale file" if ok else "the check missed them"))
    return 0 if ok else 1


def main():
    if "--self-test" in sys.argv:
        return self_test()
    assets = sys.argv[sys.argv.index("--assets") + 1] if "--assets" in sys.argv else ASSETS
    problems = check(os.path.abspath(assets))
    for p in problems:
        print(p)
    print(f"Checked {len(GENERATORS)} generators: " + (f"{len(problems)} problems" if problems else "every file matches"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
