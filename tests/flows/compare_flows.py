#!/usr/bin/env python3
"""Plays the title, configuration, opening, slot-load and ending flows with
two builds of the game and compares them frame by frame: every screenshot
byte for byte, and every value the two state dumps have in common.

Usage: compare_flows.py BEFORE_GAME_DIR AFTER_GAME_DIR [--keep DIR]
A game directory holds brasswillow-replay and Brasswillow/. Every flow is
compared, whatever scene it reaches; every snapshot that differs is
reported. Exit status 0 when the flows match apart from the differences
expected_difference names (each a deliberate change, counted in the
report), 1 otherwise."""
import argparse, json, os, shutil, subprocess, sys, tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# Settings for every flow: decide keys Z and Enter, volume 153, story speed 0,
# walking speed 0, nothing seen yet.
SETTINGS = bytes([0, 0, 0, 0, 153, 0, 0, 0] + [0] * 10)
SETTINGS_SEEN = bytes([0, 0, 0, 0, 153, 0, 0, 0] + [0] * 8 + [1, 1])


def sample(steps, every, total):
    """Commands that take a shot and a state dump every `every` frames."""
    out = []
    for _ in range(total // every):
        out.append(f"wait {every}")
        out.append("SNAP")
    return out


FLOWS = {
    "title": (SETTINGS, [], ["wait 1", "SNAP", "wait 30", "SNAP", "press Down", "SNAP", "press Down", "SNAP",
                             "press Down", "SNAP", "press Up", "SNAP"]),
    "config": (SETTINGS, [], ["wait 5", "press Down", "press Down", "SNAP", "press Z", "SNAP",
                              "press Right", "SNAP", "press Right", "SNAP", "press Left", "SNAP",
                              "press Down", "press Right", "SNAP", "press Right", "SNAP",
                              "press Down", "press Left", "SNAP", "press Down", "press Right", "SNAP",
                              "press Up", "press Up", "press Up", "press Up", "SNAP",
                              "press X", "SNAP", "wait 3", "SNAP"]),
    "opening": (SETTINGS, [], ["wait 5", "press Z"] + sample(None, 4, 3200)),
    "opening-skip": (SETTINGS_SEEN, [], ["wait 5", "press Z", "wait 40", "SNAP", "press Z"] + sample(None, 2, 60)),
    "slot-load": (SETTINGS, ["Slot1.bin"], ["wait 5", "press Down", "SNAP", "press Z", "SNAP", "press Down",
                                            "SNAP", "press Up", "SNAP", "press X", "SNAP", "press Z",
                                            "SNAP", "press Z", "SNAP", "press Z"] + sample(None, 1, 30)),
    "ending": (SETTINGS, [], ["story story/movie02.csv"] + sample(None, 4, 3200)),
}


def expected_difference(flow, before, after, why):
    """The reason a snapshot may differ, or None. Each rule is a deliberate
    change of what the game does, named in the change that made it."""
    keys = {w.split(":")[0] for w in why}
    story_b, story_a = before.get("story", {}), after.get("story", {})
    # A story line is taken once: after a picture has faded in, the player
    # no longer takes the same line again and restarts its fade.
    if keys <= {"picture", "story.pictureFadePhase"} and story_b.get("pictureFadePhase") == 2:
        return "story line taken twice"
    # A story started by a map event fades in once instead of again and
    # again; its last fade-out then starts from tick 0 and takes its full ten
    # frames, so the title comes a few frames later.
    timing = {"picture", "fade.phase", "fade.tick", "scene", "settings.storySeen[1]"}
    if flow == "ending" and all(k in timing or k.startswith(("story.", "bgmPlaying")) for k in keys):
        return "ending fades in once"
    # The slot screen no longer copies a slot's play time into the game's.
    if keys == {"playSeconds"}:
        return "slot summary leaked into the play time"
    return None


def write_script(path, commands, outdir):
    n = 0
    with open(path, "w") as f:
        for c in commands:
            if c == "SNAP":
                f.write(f"shot {outdir}/{n:04d}.png\nstate {outdir}/{n:04d}.json\n")
                n += 1
            else:
                f.write(c + "\n")
    return n


def run_flow(game_dir, name, work):
    settings, fixtures, commands = FLOWS[name]
    run = os.path.join(work, name)
    os.makedirs(run)
    os.symlink(os.path.join(os.path.abspath(game_dir), "Brasswillow"), os.path.join(run, "Brasswillow"))
    with open(os.path.join(run, "SystemFile.dat"), "wb") as f:
        f.write(settings)
    for fixture in fixtures:
        shutil.copy(os.path.join(HERE, fixture), run)
    out = os.path.join(run, "out")
    os.makedirs(out)
    snaps = write_script(os.path.join(run, "script.txt"), commands, out)
    result = subprocess.run([os.path.join(os.path.abspath(game_dir), "brasswillow-replay"), "script.txt"],
                            cwd=run, capture_output=True, text=True)
    if result.returncode != 0:
        print(f"{name}: the flow failed with {game_dir}: {result.stderr.strip()}")
        return None, snaps
    return out, snaps


def flatten(value, prefix=""):
    if isinstance(value, dict):
        out = {}
        for k, v in value.items():
            out.update(flatten(v, f"{prefix}.{k}" if prefix else k))
        return out
    if isinstance(value, list):
        out = {prefix + ".length": len(value)}
        for i, v in enumerate(value):
            out.update(flatten(v, f"{prefix}[{i}]"))
        return out
    return {prefix: value}


def compare(before, after, keep):
    work = keep or tempfile.mkdtemp(prefix="bw-flows-")
    failures = 0
    for name in FLOWS:
        b_out, snaps = run_flow(before, name, os.path.join(work, "before"))
        a_out, _ = run_flow(after, name, os.path.join(work, "after"))
        if b_out is None or a_out is None:
            failures += 1
            continue
        differing = []
        explained = {}
        for i in range(snaps):
            why = []
            jb = ja = {}
            with open(f"{b_out}/{i:04d}.png", "rb") as fb, open(f"{a_out}/{i:04d}.png", "rb") as fa:
                if fb.read() != fa.read():
                    why.append("picture")
            with open(f"{b_out}/{i:04d}.json") as fb, open(f"{a_out}/{i:04d}.json") as fa:
                raw_b, raw_a = json.load(fb), json.load(fa)
            jb, ja = flatten(raw_b), flatten(raw_a)
            for key in sorted(set(jb) & set(ja)):
                if jb[key] != ja[key]:
                    why.append(f"{key}: {jb[key]!r} -> {ja[key]!r}")
            if why:
                reason = expected_difference(name, raw_b, raw_a, why)
                if reason:
                    explained[reason] = explained.get(reason, 0) + 1
                    continue
                differing.append((i, why))
        status = "same" if not differing else f"{len(differing)} of {snaps} snapshots differ"
        print(f"{name}: {snaps} snapshots, {status}")
        for reason, count in explained.items():
            print(f"  {count} differ as intended: {reason}")
        for i, why in differing[:10]:
            print(f"  snapshot {i}: {'; '.join(why[:6])}")
        if len(differing) > 10:
            print(f"  ... and {len(differing) - 10} more")
        failures += bool(differing)
    if not keep:
        shutil.rmtree(work)
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--keep", help="keep the runs in this directory")
    args = parser.parse_args()
    sys.exit(1 if compare(args.before, args.after, args.keep) else 0)


if __name__ == "__main__":
    main()
