"""Regenerates the level scenes into a scratch folder and compares them, byte for byte, with the
scene files kept in the tree: a hand edit of a generated scene would be lost on the next run.
    python3 tools/levelgen/check.py SCENES_DIR SCRATCH_DIR
Exits 1, naming each file and its first differing line, when they differ."""
import os
import sys

from gen import SCENES, write_scenes


def first_difference(kept, made):
    kept_lines, made_lines = kept.splitlines(), made.splitlines()
    for number, (a, b) in enumerate(zip(kept_lines, made_lines), start=1):
        if a != b:
            return f"line {number}: kept {a.strip()[:80]!r}, generated {b.strip()[:80]!r}"
    return f"kept {len(kept_lines)} lines, generated {len(made_lines)}"


def main(scenes_dir, scratch_dir):
    os.makedirs(scratch_dir, exist_ok=True)
    write_scenes(scratch_dir)
    stale = []
    for name, _, _ in SCENES:
        kept_path = os.path.join(scenes_dir, f"{name}.json")
        with open(kept_path, encoding="utf-8") as f:
            kept = f.read()
        with open(os.path.join(scratch_dir, f"{name}.json"), encoding="utf-8") as f:
            made = f.read()
        if kept != made:
            stale.append(f"  {kept_path}: {first_difference(kept, made)}")
    if stale:
        print("scene files differ from what tools/levelgen writes (change the generator and run"
              " `python3 tools/levelgen/gen.py scenes`; never edit these by hand):")
        print("\n".join(stale))
        return 1
    print(f"{len(SCENES)} scene files match the generator")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
