#!/usr/bin/env python3
"""How fair the game is to a good player: the autopilot plays a session of
SECONDS game seconds on each seed, on a fresh data folder, in one or both
environments, and every run of every session is tabled (distance, death kind,
whether the autopilot's own slip caused it), with the medians of first and
later runs, a tally of what the deaths ran into (the run line's killer) and,
for both environments, the median over all their runs.

    scripts/fairness.py [--runner build/app/runner] [--seeds 1-20] [--seconds 600] [--env A|B|both]
"""
import argparse
import json
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def seeds(text):
    lo, _, hi = text.partition("-")
    return list(range(int(lo), int(hi or lo) + 1))


def session(runner, seed, seconds, env):
    """The runs of one autoplay session: a list of dicts as the runner prints them."""
    with tempfile.TemporaryDirectory() as data:
        cmd = [runner, "--headless", "--data-dir", data, "--seed", str(seed), "--autoplay"]
        script = None
        if env == "B":
            # Environment B from the first run on, as the environment purchase leaves it.
            script = f"frames 1\nset PatchesRandomizer.ispatchtrue False\nseconds {seconds}\n"
            cmd += ["--script", "-"]
        else:
            cmd += ["--seconds", str(seconds)]
        out = subprocess.run(cmd, input=script, capture_output=True, text=True, check=True).stdout
    runs = []
    for line in out.splitlines():
        record = json.loads(line)
        if "run" in record:
            runs.append(record)
    return runs


def median(values):
    return statistics.median(values) if values else 0


def survival_median(runs):
    """The distance half the runs live past, counting a run that the session's
    end cut short as alive at its distance (Kaplan-Meier): later runs start
    with less of the session left, so their plain median is biased low."""
    at_risk = len(runs)
    alive = 1.0
    for r in sorted(runs, key=lambda r: r["distance"]):
        if r["death"] != "none":
            alive *= 1.0 - 1.0 / at_risk
            if alive <= 0.5:
                return r["distance"]
        at_risk -= 1
    return None


def report(env, sessions, short):
    print(f"## Environment {env}\n")
    print("| seed | runs (distance m, death; * = after the autopilot's slip) |")
    print("|---|---|")
    firsts, laters, unfair = [], [], []
    first_runs, later_runs = [], []
    for seed, runs in sessions:
        cells = []
        for r in runs:
            slip = "*" if r.get("slip") else ""
            cells.append(f"{r['distance']} {r['death']}{slip}")
            (firsts if r["run"] == 1 else laters).append(r["distance"])
            (first_runs if r["run"] == 1 else later_runs).append(r)
            if r["death"] != "none" and r["distance"] < short and not r.get("slip"):
                unfair.append((seed, r["run"], r["distance"], r["death"]))
        print(f"| {seed} | " + ", ".join(cells) + " |")
    everything = firsts + laters
    print()
    print(f"runs {len(everything)}; median {median(everything):.0f} m; first runs {median(firsts):.0f} m; "
          f"later runs {median(laters):.0f} m")
    def shown(m):
        return "beyond every death" if m is None else f"{m} m"
    print(f"survival medians (runs cut short by the session's end counted as alive): first runs "
          f"{shown(survival_median(first_runs))}; later runs {shown(survival_median(later_runs))}")
    print(f"deaths below {short} m not caused by a slip: {len(unfair)} {unfair}")
    killers = {}
    for r in first_runs + later_runs:
        if r["death"] != "none":
            key = r.get("killer") or "?"
            killers[key] = killers.get(key, 0) + 1
    print("what the deaths ran into: " + ", ".join(f"{k} {n}" for k, n in sorted(killers.items())) + "\n")
    return median(everything), median(firsts), median(laters), unfair, everything


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runner", default=str(ROOT / "build/app/runner"))
    parser.add_argument("--seeds", type=seeds, default=seeds("1-20"))
    parser.add_argument("--seconds", type=float, default=600)
    parser.add_argument("--env", choices=["A", "B", "both"], default="both")
    parser.add_argument("--short", type=int, default=300, help="a death below this distance is suspicious")
    args = parser.parse_args()
    envs = ["A", "B"] if args.env == "both" else [args.env]
    every_run = []
    for env in envs:
        with ThreadPoolExecutor() as pool:
            sessions = list(pool.map(lambda s: (s, session(args.runner, s, args.seconds, env)), args.seeds))
        every_run += report(env, sessions, args.short)[4]
    if len(envs) > 1:
        print(f"all environments: runs {len(every_run)}; median {median(every_run):.0f} m")
    return 0


if __name__ == "__main__":
    sys.exit(main())
