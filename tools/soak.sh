#!/usr/bin/env bash
# Long scripted play: tests/release/soak-session.script (one session from the menu: the creator, a
# pour, drinking by tilting, add-ins, a refill by shaking, the camera button, another backdrop, the
# carousel, the settings, the table, screenshots) played over and over in one headless run, then the
# figures and the bounds.
#
#   bash tools/soak.sh                     both runs below, one after the other
#   bash tools/soak.sh sanitize [MINUTES]  AddressSanitizer + UndefinedBehaviorSanitizer build, for
#                                          MINUTES of wall-clock time (60): sanitizer errors 0, leaks 0
#   bash tools/soak.sh release [MINUTES]   release build, for MINUTES of play (10, the game's own
#                                          clock): no frame's update over 16 ms, resident memory at
#                                          the end at most 1.05x the figure after 1 minute of play
#
# Every run also needs: no crash, exit status 0, no failed script command, no error in the game's log.
# Both clocks are reported. Build folders: build/soak-release and build/soak-sanitize
# (SOAK_RELEASE_DIR, SOAK_SANITIZE_DIR to use others; SOAK_NO_BUILD=1 to run what is built). The game
# reads the assets folder as it plays: leave it alone meanwhile. A run's logs, saved drinks and
# screenshots go to build/<its folder>/soak-run (SOAK_OUT to put them elsewhere); the exit status is
# 1 when a bound is broken. On a machine busy with other work the update's wall time includes waiting
# for a processor (the main thread's CPU time beside it shows how much): SOAK_NICE=-19 runs the game
# at that niceness.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

mode=${1:-both}
minutes=${2:-}
case "$mode" in
    both | sanitize | release) ;;
    -h | --help)
        sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    *)
        echo "usage: bash tools/soak.sh [sanitize|release|both] [MINUTES]" >&2
        exit 2
        ;;
esac
if [ "$mode" = both ] && [ -n "$minutes" ]; then
    echo "soak: MINUTES goes with 'sanitize' or 'release'" >&2
    exit 2
fi

jobs=${SOAK_JOBS:-$(($(nproc) > 4 ? 4 : $(nproc)))}

build() {  # build DIR KIND
    local dir=$1 kind=$2
    [ "${SOAK_NO_BUILD:-0}" = 1 ] && return 0
    if [ "$kind" = sanitize ]; then
        cmake -S "$root" -B "$dir" -G Ninja -DFIZZ_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
            -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DFIZZ_BUILD_BENCH=OFF >/dev/null
    else
        cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
    fi
    # The game and what its assets folder needs (the sounds and the atlas are made at build time).
    cmake --build "$dir" -j "$jobs" --target fizzworks sounds atlas
}

# The driver: the game reads its script from standard input, so each session is written to it once
# the last one has printed its frame statistics, until the time is up; then `quit`, and the logs.
read -r -d '' driver <<'PY' || true
import argparse, json, os, re, subprocess, sys, threading, time

ap = argparse.ArgumentParser()
ap.add_argument("--game", required=True)
ap.add_argument("--session", required=True)
ap.add_argument("--minutes", type=float, required=True)
ap.add_argument("--clock", choices=["wall", "play"], default="wall")
ap.add_argument("--out", required=True)
ap.add_argument("--label", required=True)
ap.add_argument("--max-update-ms", type=float)
ap.add_argument("--max-memory-ratio", type=float)
ap.add_argument("--stall-minutes", type=float, default=15)
a = ap.parse_args()

session = open(a.session).read()
if not session.endswith("\n"):
    session += "\n"
data = os.path.join(a.out, "data")
os.makedirs(data, exist_ok=True)
err_path = os.path.join(a.out, "game.err")
out_log = open(os.path.join(a.out, "game.out"), "w")
stats_log = open(os.path.join(a.out, "stats.jsonl"), "w")
with open(err_path, "w") as err:
    command = [os.path.abspath(a.game), "--headless", "--seed", "1", "--data-dir", os.path.abspath(data),
               "--pictures-dir", os.path.abspath(os.path.join(a.out, "pictures")), "--script", "-"]
    if os.environ.get("SOAK_NICE"):
        command = ["nice", "-n", os.environ["SOAK_NICE"]] + command
    game = subprocess.Popen(command, cwd=a.out, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=err,
                            text=True, bufsize=1)
start = time.monotonic()
duration = a.minutes * 60
# A session that stops printing (a hang, a deadlock) ends the run rather than the patience of CI.
progress, stalled = [start], []
def watch():
    while game.poll() is None:
        if time.monotonic() - progress[0] > a.stall_minutes * 60:
            stalled.append(True)
            game.kill()
            return
        time.sleep(5)
threading.Thread(target=watch, daemon=True).start()
sessions, script_errors, stats = 0, [], []
ended = False
while not ended:
    try:
        game.stdin.write(session)
        game.stdin.flush()
    except BrokenPipeError:
        break
    while True:
        line = game.stdout.readline()
        if not line:
            ended = True
            break
        out_log.write(line)
        try:
            j = json.loads(line)
        except ValueError:
            continue
        if isinstance(j, dict) and "error" in j:
            script_errors.append(j["error"])
        if isinstance(j, dict) and "update" in j and "frame" in j:
            sessions += 1
            j["wallSeconds"] = round(time.monotonic() - start, 2)
            j["session"] = sessions
            j["loadAverage"] = os.getloadavg()[0]
            stats.append(j)
            progress[0] = time.monotonic()
            stats_log.write(json.dumps(j) + "\n")
            stats_log.flush()
            break
    played = stats[-1]["gameSeconds"] if stats else 0
    if (played if a.clock == "play" else time.monotonic() - start) >= duration:
        break
try:
    game.stdin.write("quit\n")
    game.stdin.close()
except BrokenPipeError:
    pass
for line in game.stdout:
    out_log.write(line)
status = game.wait()
wall = time.monotonic() - start
log = open(err_path, errors="replace").read()

# What the sanitizers said (their reports go to standard error, as the game's log does).
sanitizer_errors = len(re.findall(r"^==\d+==ERROR: (?:Address|Undefined|Thread|Memory)Sanitizer", log, re.M))
sanitizer_errors += len(re.findall(r"runtime error:", log))
leak_summary = re.findall(r"SUMMARY: AddressSanitizer: (\d+) byte\(s\) leaked in (\d+) allocation", log)
leak_bytes = sum(int(b) for b, _ in leak_summary)
leaks = sum(int(n) for _, n in leak_summary)
if "ERROR: LeakSanitizer" in log and not leaks:
    leaks = 1
log_errors = [l for l in log.splitlines() if l.startswith("[error]")]

# Memory is compared at points of play (the game's own clock), however fast the machine runs it.
def rss_at(seconds):
    for s in stats:
        if s["gameSeconds"] >= seconds:
            return s
    return stats[-1] if stats else None

first = rss_at(60)
last = stats[-1] if stats else None
worst = max(stats, key=lambda s: s["update"]["maxMs"]) if stats else None
worst_cpu = max((s["updateCpu"]["maxMs"] for s in stats), default=0)
worst_load = max((s["sceneLoads"]["maxMs"] for s in stats), default=0)
frames = sum(s["frames"] for s in stats)
ratio = last["rssKB"] / first["rssKB"] if first and last and first.get("rssKB") else float("nan")

def fig(name, value):
    print(f"[figure] soak {a.label} {name}: {value}")

fig("wall minutes", f"{wall / 60:.1f} ({a.clock} clock; machine load average {sum(s['loadAverage'] for s in stats) / max(len(stats), 1):.1f} "
    f"on {os.cpu_count()} processors)")
fig("game minutes", f"{last['gameSeconds'] / 60:.1f}" if last else "0")
fig("sessions played", sessions)
fig("frames", frames)
fig("exit status", status)
fig("failed script commands", len(script_errors))
fig("game log errors", len(log_errors))
fig("sanitizer errors", sanitizer_errors)
fig("leaks", f"{leaks} ({leak_bytes} bytes)")
if worst:
    fig("worst frame update ms", f"{worst['update']['maxMs']:.2f} (session {worst['session']}; "
        f"main thread CPU {worst_cpu:.2f}; p99 over sessions at most "
        f"{max(s['update']['p99Ms'] for s in stats):.2f}; scene-load frames at most {worst_load:.2f})")
    fig("resident memory after 1 minute of play MB", f"{first['rssKB'] / 1024:.1f} (session {first['session']}, "
        f"{first['gameSeconds'] / 60:.1f} min of play)")
    fig("resident memory at the end MB", f"{last['rssKB'] / 1024:.1f} (session {last['session']}, "
        f"{last['gameSeconds'] / 60:.1f} min of play; peak {last.get('peakRssKB', 0) / 1024:.1f})")
    fig("memory ratio end / 1 minute of play", f"{ratio:.3f}")

broken = []
if stalled:
    broken.append(f"no session finished for {a.stall_minutes} minutes; the game was stopped")
if status != 0:
    broken.append(f"the game ended with status {status}" if status > 0 else f"the game was killed by signal {-status}")
if not sessions:
    broken.append("no session finished")
if script_errors:
    broken.append(f"{len(script_errors)} script commands failed, the first: {script_errors[0]}")
if log_errors:
    broken.append(f"{len(log_errors)} errors in the game's log, the first: {log_errors[0]}")
if sanitizer_errors:
    broken.append(f"{sanitizer_errors} sanitizer errors (see {err_path})")
if leaks:
    broken.append(f"{leaks} leaked allocations (see {err_path})")
if a.max_update_ms is not None and worst and worst["update"]["maxMs"] > a.max_update_ms:
    # Wall time is the bound; the main thread's CPU time tells a slow game from a busy machine.
    broken.append(f"a frame's update took {worst['update']['maxMs']:.2f} ms (bound {a.max_update_ms} ms; "
                  f"the main thread's CPU time at most {worst_cpu:.2f} ms)")
if a.max_memory_ratio is not None and not ratio <= a.max_memory_ratio:
    broken.append(f"resident memory grew {ratio:.3f}x after the first minute (bound {a.max_memory_ratio}x)")
for b in broken:
    print(f"soak {a.label}: FAILED: {b}")
if not broken:
    print(f"soak {a.label}: passed")
sys.exit(1 if broken else 0)
PY

run() {  # run KIND DIR MINUTES
    local kind=$1 dir=$2 mins=$3
    local out=${SOAK_OUT:-$dir/soak-run}
    rm -rf "$out"
    mkdir -p "$out"
    echo "soak: $kind build in $dir, $mins minutes; logs in $out" >&2
    local bounds=(--clock wall)
    # Mesa's software renderer draws on the main thread, inside the frame's render part: with its pool
    # of threads the previous frame is still being drawn while the next one updates, on the same
    # processors, and the leak checker's stop-the-world at exit is not safe against such a pool.
    export LP_NUM_THREADS="${LP_NUM_THREADS:-0}"
    if [ "$kind" = sanitize ]; then
        export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
        export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tools/lsan.supp:print_suppressions=0}"
        export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    else
        bounds=(--max-update-ms 16 --max-memory-ratio 1.05 --clock play)
    fi
    python3 -c "$driver" --game "$dir/game/fizzworks" --session "$root/tests/release/soak-session.script" \
        --minutes "$mins" --out "$out" --label "$kind" "${bounds[@]}"
}

status=0
if [ "$mode" = release ] || [ "$mode" = both ]; then
    dir=${SOAK_RELEASE_DIR:-$root/build/soak-release}
    build "$dir" release
    run release "$dir" "${minutes:-10}" || status=1
fi
if [ "$mode" = sanitize ] || [ "$mode" = both ]; then
    dir=${SOAK_SANITIZE_DIR:-$root/build/soak-sanitize}
    build "$dir" sanitize
    run sanitize "$dir" "${minutes:-60}" || status=1
fi
exit $status
