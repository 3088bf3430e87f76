#!/usr/bin/env python3
"""Pictures of the roadside in docs/screenshots/: an ambusher dropping, a
ground enemy's attack, the carnivorous plant, a shuttle (the mine cart) and
the ground chaser in view. The autopilot plays a seeded run once while the
character's place and the current piece are read every frame; the first frame
at which the character is the wanted distance short of a prop of each kind is
then played again (a seed and the same frames give the same run) and saved.

    scripts/roadside_shots.py [--runner build/app/runner]
"""
import argparse
import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SEED = 4
OPENING = ["store set Money.txt 0*5*10", "frames 300", "autoplay on"]
# kind, picture, how far short of the prop the character is when it is taken
SHOTS = [("Roadside_Ambusher", "roadside_ambusher", 70), ("Roadside_Enemy", "roadside_enemy", 110),
         ("Roadside_Plant", "roadside_plant", 150), ("Roadside_Cart", "roadside_cart", 130)]


def props(env):
    """Each piece's roadside props: {piece name: [(kind, local x)]}."""
    doc = json.loads((ROOT / "content/templates/track" / f"{env}.json").read_text())
    out = {}
    for name, piece in doc["templates"].items():
        for child in piece.get("children", []):
            if child.get("name") == "Roadside":
                out[name] = [(c["template"], c["position"][0]) for c in child.get("children", [])]
    return out


def play(runner, lines):
    with tempfile.TemporaryDirectory() as data:
        return subprocess.run([runner, "--headless", "--seed", str(SEED), "--data-dir", data, "--script", "-"],
                              input="\n".join(lines) + "\n", capture_output=True, text=True).stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runner", default=str(ROOT / "build/app/runner"))
    parser.add_argument("--frames", type=int, default=12000)
    args = parser.parse_args()
    lines = list(OPENING)
    for _ in range(args.frames):
        lines += ["frames 1", "get Player:Transform.position", "get PatchesRandomizer.goCurrentPatch",
                  "get PatchesRandomizer.goCurrentPatch:Transform.position"]
    out = play(args.runner, lines).splitlines()
    pieces = {**props("A"), **props("B")}
    vec = re.compile(r"= \(([-\d.e]+), ")
    found = {}
    frame = 0
    for i in range(0, len(out) - 2, 3):
        frame += 1
        px = float(vec.search(out[i]).group(1))
        piece = out[i + 1].split(" = ")[1].split("/")[-1]
        origin = float(vec.search(out[i + 2]).group(1))
        for kind, name, short in SHOTS:
            if name in found:
                continue
            for k, x in pieces.get(piece, []):
                if k == kind and 0 < origin + x - px <= short:
                    found[name] = frame
    found.setdefault("roadside_chaser", 130)  # the chaser closing in beside the character after the start
    out_dir = ROOT / "docs/screenshots"
    for name, frame in found.items():
        play(args.runner, OPENING + [f"frames {frame}", f"screenshot {out_dir / (name + '.png')}"])
        print(f"wrote docs/screenshots/{name}.png (frame {frame})")
    missing = [n for _, n, _ in SHOTS if n not in found]
    if missing:
        print("not met in the run:", ", ".join(missing), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
