#!/usr/bin/env python3
"""The whole-process figures of bench/release.sh.

  measure.py memory OUT.json RUNS NAME -- COMMAND...   peak resident memory of RUNS runs of COMMAND
      (each from a fresh copy of $FIZZ_DATA_TEMPLATE, or an empty folder, at $FIZZ_DATA_DIR)
  measure.py report DIR                                every figure in DIR beside its bound; exit
      status 1 if one is over

Memory is what the kernel reports for the finished child (wait4's peak resident set, as
/usr/bin/time -v prints it). Times come from hyperfine's and the startup benchmark's JSON files.
"""

import json
import os
import shutil
import statistics
import subprocess
import sys

MENU_BOUND_MS = 400
GAME_BOUND_MS = 1000
MEMORY_BOUND_MB = 40


def fresh_data():
    folder = os.environ.get("FIZZ_DATA_DIR")
    if not folder:
        return
    shutil.rmtree(folder, ignore_errors=True)
    template = os.environ.get("FIZZ_DATA_TEMPLATE")
    if template:
        shutil.copytree(template, folder)
    else:
        os.makedirs(folder)


def memory(out, runs, name, command):
    peaks = []
    for _ in range(runs):
        fresh_data()
        child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"measure.py: {name}: {' '.join(command)} failed (status {os.waitstatus_to_exitcode(status)})")
        peaks.append(usage.ru_maxrss / 1024)  # kB -> MB
    figures = json.load(open(out)) if os.path.exists(out) else {}
    figures[name] = peaks
    json.dump(figures, open(out, "w"), indent=1)


def spread(values, unit, digits=0):
    m = statistics.median(values)
    return (f"median {m:.{digits}f} {unit} (mean {statistics.mean(values):.{digits}f}, "
            f"{min(values):.{digits}f} to {max(values):.{digits}f}, {len(values)} runs)")


def verdict(value, bound):
    return "within" if value <= bound else "OVER"


def report(folder):
    over = False
    print("\n== Start-up (headless; the machine's load moves these, see the spread)")
    bench = json.load(open(os.path.join(folder, "startup.json")))
    for name, label, bound in (("BM_StartToMainMenu", "exec -> the menu's first frame presented", MENU_BOUND_MS),
                               ("BM_StartToGameScene1000", "exec -> drink scene interactive, 1,000 drinks",
                                GAME_BOUND_MS)):
        runs = [b for b in bench["benchmarks"] if b["name"].startswith(name + "/") and b.get("run_type") == "iteration"]
        if not runs or any(b.get("error_occurred") for b in runs):
            print(f"{label}: did not run ({runs[0].get('error_message', '') if runs else 'missing'})")
            over = True
            continue
        to_point = [b["real_time"] for b in runs]
        whole = [b["whole process ms"] for b in runs]
        m = statistics.median(to_point)
        over = over or m > bound
        print(f"{label}\n  to the point:  {spread(to_point, 'ms')}  bound {bound} ms: {verdict(m, bound)}")
        print(f"  whole process: {spread(whole, 'ms')}  (exit included)")
    for name, label in (("menu", "the menu's first frame"), ("game", "drink scene, 1,000 drinks")):
        times = [t * 1000 for t in json.load(open(os.path.join(folder, f"hyperfine-{name}.json")))["results"][0]["times"]]
        print(f"hyperfine, {label}, whole process: {spread(times, 'ms')}")

    print("\n== Peak resident memory")
    mem = json.load(open(os.path.join(folder, "memory.json")))
    floor = statistics.median(mem["empty window"])
    print(f"empty SDL2 + GL ES window: {spread(mem['empty window'], 'MB', 1)}")
    for name in [n for n in mem if n != "empty window"]:
        m = statistics.median(mem[name])
        over = over or m - floor > MEMORY_BOUND_MB
        print(f"{name}: {spread(mem[name], 'MB', 1)}\n  minus the window: {m - floor:.1f} MB  "
              f"bound {MEMORY_BOUND_MB} MB: {verdict(m - floor, MEMORY_BOUND_MB)}")

    print("\n== Package (the installed game)")
    for line in open(os.path.join(folder, "package.txt")):
        print(line.rstrip())
    return 1 if over else 0


if __name__ == "__main__":
    if len(sys.argv) >= 6 and sys.argv[1] == "memory" and sys.argv[5] == "--":
        memory(sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[6:])
    elif len(sys.argv) == 3 and sys.argv[1] == "report":
        sys.exit(report(sys.argv[2]))
    else:
        sys.exit(__doc__)
