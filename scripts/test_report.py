#!/usr/bin/env python3
"""Sums up a CTest run by test program: one line each (name, passed or
failed, the number of tests, their time), then every failed test's output
in full. Exits 1 when a test failed or did not run, 0 otherwise.

    test_report.py TESTS.json RESULTS.xml
TESTS.json is `ctest --show-only=json-v1`, RESULTS.xml `ctest --output-junit`.
"""
import collections
import json
import os
import sys
import xml.etree.ElementTree as ElementTree


def programs_by_test(listing):
    """Each test's name to the program that runs it, also by the name alone
    without the parameter's value (the results mangle unprintable values)."""
    tests = json.load(open(listing))["tests"]
    programs = {}
    for t in tests:
        if t.get("command"):
            program = os.path.basename(t["command"][0])
            programs[t["name"]] = program
            programs.setdefault(bare(t["name"]), program)
    return programs


def bare(name):
    return name.split("  # GetParam() = ")[0]


def main(listing, results):
    program_of = programs_by_test(listing)
    Program = collections.namedtuple("Program", "count failed skipped seconds")
    totals = collections.OrderedDict()
    failures = []
    for case in ElementTree.parse(results).getroot().iter("testcase"):
        name = case.get("name")
        program = program_of.get(name) or program_of.get(bare(name), "(unknown program)")
        failed = case.get("status") not in ("run", "disabled", "notrun") or case.find("failure") is not None
        skipped = case.get("status") == "notrun" and case.find("skipped") is not None
        if case.get("status") == "notrun" and not skipped:
            failed = True  # listed but never started: a crash or a missing binary
        p = totals.get(program, Program(0, 0, 0, 0.0))
        totals[program] = Program(p.count + 1, p.failed + failed, p.skipped + skipped,
                                  p.seconds + float(case.get("time") or 0))
        if failed:
            out = case.findtext("system-out") or ""
            failures.append((program, name, out))
    width = max((len(p) for p in totals), default=0)
    for program, p in sorted(totals.items()):
        verdict = f"FAILED {p.failed} of {p.count}" if p.failed else f"passed {p.count - p.skipped}"
        if p.skipped:
            verdict += f", {p.skipped} skipped"
        print(f"{program:<{width}}  {verdict:<20} {p.seconds:7.1f} s")
    for program, name, out in failures:
        print(f"\n==== {program}: {name} failed\n{out.rstrip()}")
    count = sum(p.count for p in totals.values())
    failed = sum(p.failed for p in totals.values())
    skipped = sum(p.skipped for p in totals.values())
    print(f"\n{count - failed - skipped} of {count} tests passed ({skipped} skipped) in {len(totals)} programs")
    return 1 if failed or not count else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
