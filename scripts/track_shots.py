#!/usr/bin/env python3
"""Pictures of what stands on the track, of a ground enemy's attack and of
the other camera views, in docs/screenshots/. Environment B lays its pieces
in order, so each run is sent from the first lesson piece straight to the
piece that holds what is pictured and played from the console (the
character runs down the middle lane, or where it is steered); the moment is
a number of game seconds into the run.

    scripts/track_shots.py [--runner build/app/runner]
"""
import argparse
import subprocess
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SEED = 4


# The lessons already learnt (the tutorial's prompts would cover the picture).
OPENING = ["store set Money.txt 0*5*10", "frames 1"]


def to_piece(piece):
    return OPENING + ["set PatchesRandomizer.ispatchtrue False", "call GameController.StartGame",
                      f"set PatchesRandomizer.indexMap2 {piece - 1}"]


# The free look stops the run and holds the picture while the camera is set.
def look(at, angles):
    return ["call MoveCamera.Toggle", f"set MainCamera:Transform.position {at}",
            f"set MainCamera:Transform.eulerAngles {angles}", "frames 1"]


SHOTS = {
    # Steered into the left lane beside the enemy at 450 on piece 24, over the
    # log and into the bar at 470: the enemy runs up to the fallen character
    # and strikes (its attack needs it within 5 units).
    "roadside_enemy_attack": to_piece(24) + ["seconds 9", "tilt -0.6", "seconds 2.35", "swipe up", "seconds 1.2",
                                             "frames 36"] + look("(2674, 18, 44)", "(24, 203, 0)"),
    # The door dropped 520 units ahead of the character, a bar to duck under.
    "track_door": to_piece(13) + ["seconds 10.9"],
    # The character's body strikes the plant's jaws: it falls with a burst.
    "track_plant_hit": to_piece(9) + ["seconds 11.45"],
    # The board rolling toward the character down the right-hand lane, sparking.
    "track_skateboard": to_piece(19) + ["seconds 10.75"],
    # The cart crossing the track on piece 10.
    "track_shuttle": to_piece(10) + ["seconds 11"],
    # The cube on piece 31 knocked loose by the character.
    "track_cube": to_piece(31) + ["seconds 11.55"],
    # The alternative run camera (V once) and the follow camera (V twice).
    "camera_alternative": to_piece(9) + ["seconds 3", "call CameraSwitch.Next", "seconds 3"],
    "camera_follow": to_piece(9) + ["seconds 3", "call CameraSwitch.Next", "call CameraSwitch.Next", "seconds 3"],
}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runner", default=str(ROOT / "build/app/runner"))
    args = parser.parse_args()
    out_dir = ROOT / "docs/screenshots"
    for name, lines in SHOTS.items():
        with tempfile.TemporaryDirectory() as data:
            # The start panel the opening flight leaves up and the lessons' prompts are put away.
            shot = ["call UIManager.HidePanelStart", "set Tutorial:SceneObject.active False", "frames 1", f"screenshot {out_dir / (name + '.png')}"]
            script = "\n".join(lines + shot) + "\n"
            subprocess.run([args.runner, "--headless", "--seed", str(SEED), "--data-dir", data, "--script", "-"],
                           input=script, capture_output=True, text=True, check=True)
        print(f"wrote docs/screenshots/{name}.png")
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
