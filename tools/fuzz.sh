#!/usr/bin/env bash
# Fuzzes the game's readers of outside data with libFuzzer, under AddressSanitizer and
# UndefinedBehaviorSanitizer: scene and template files, the saved-drink loader, the preferences
# reader, the "PlayerSkin" file and the automation script reader. Every target runs at once (one
# core each), seeded with the shipped files and with stores the game itself writes; at the end one
# line per target: executions per second, crashes, leaks, time-outs, out-of-memory.
#
#   bash tools/fuzz.sh                 every target for 600 s
#   bash tools/fuzz.sh 60              every target for 60 s (or FUZZ_SECONDS=60)
#   bash tools/fuzz.sh 60 fuzz_scene_file fuzz_preferences    chosen targets
#
# Environment: FUZZ_SECONDS (default 600), FUZZ_TIMEOUT (seconds one input may take, default 10),
# FUZZ_JOBS (build jobs, default: every core).
# Everything stays in build/fuzz: the build, seeds/ (remade every run), corpus/ (what the fuzzer
# found, kept from run to run), artifacts/ (the inputs that failed), logs/. Replay a failing input
# with: build/fuzz/tests/fuzz/<target> build/fuzz/artifacts/<target>/<file>
# The exit status is 1 when any target found a fault.
set -euo pipefail
# In braces: bash reads the whole script before it starts, so a change to the file during the run
# (a pull) cannot garble its end.
{
cd "$(dirname "$0")/.."
root=$PWD

seconds=${FUZZ_SECONDS:-600}
if [ $# -gt 0 ] && [[ $1 =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
timeout=${FUZZ_TIMEOUT:-10}
all_targets=(fuzz_scene_file fuzz_saved_drinks fuzz_preferences fuzz_player_skin fuzz_script_reader)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then targets=("${all_targets[@]}"); fi
for t in "${targets[@]}"; do
  case " ${all_targets[*]} " in
    *" $t "*) ;;
    *)
      echo "fuzz: no target $t (targets: ${all_targets[*]})" >&2
      exit 2
      ;;
  esac
done

# What the build needs, then the compiler and libFuzzer (clang's runtime).
bash tools/setup.sh
fuzz_packages=(clang-14 libclang-rt-14-dev)
missing=()
for p in "${fuzz_packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then missing+=("$p"); fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  echo "fuzz: installing ${missing[*]}"
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The build: everything with coverage and the sanitizers (-O1, line tables, assertions on); only the
# fuzz targets link libFuzzer. The tests' folder holds the targets, so it is configured, but only
# the targets and the game are built.
out=$root/build/fuzz
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DFIZZ_FUZZ=ON -DFIZZ_BUILD_TESTS=ON -DFIZZ_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" >/dev/null
cmake --build "$out" -j "${FUZZ_JOBS:-$(nproc)}" --target fuzz_all

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

# Seeds, made afresh: the shipped files, and the stores of a short session of the game.
seeds=$out/seeds
rm -rf "$seeds"
mkdir -p "$seeds"/{fuzz_scene_file,fuzz_saved_drinks,fuzz_preferences,fuzz_player_skin,fuzz_script_reader}
find assets/scenes -name '*.json' -exec cp -t "$seeds/fuzz_scene_file" {} +
# Flattened names: two folders may hold files of the same name.
find assets/templates -name '*.json' | while read -r f; do cp "$f" "$seeds/fuzz_scene_file/$(echo "$f" | tr / -)"; done
find assets/demo tests bench -name '*.script' | while read -r f; do cp "$f" "$seeds/fuzz_script_reader/$(echo "$f" | tr / -)"; done
# The words of the shipped scenes (types, fields, names) as a dictionary for the scene target.
grep -rhoE '"[A-Za-z_][A-Za-z0-9_ ./-]{0,40}"' assets/scenes assets/templates | sort -u >"$seeds/fuzz_scene_file.dict"

store=$out/seed-store
rm -rf "$store"
mkdir -p "$store"
# Only its files are wanted here: the game's own leaks at exit are the sanitizer tests' business.
if ! ASAN_OPTIONS="detect_leaks=0" "$out/game/fizzworks" --headless --data-dir "$store" \
    --script tests/fuzz/seed-stores.script >"$out/seed-store.log" 2>&1; then
  echo "fuzz: the game failed to write the seed stores (see $out/seed-store.log)" >&2
  exit 1
fi
for f in save.db preferences.db Data/PlayerSkin; do
  if [ ! -s "$store/$f" ]; then
    echo "fuzz: the game wrote no $f (see $out/seed-store.log)" >&2
    exit 1
  fi
done
"$out/tests/fuzz/fuzz_rows_seed" "$store/save.db" "$seeds/fuzz_saved_drinks/save-rows" >/dev/null
cp "$store/save.db" "$seeds/fuzz_saved_drinks/save.db"
"$out/tests/fuzz/fuzz_rows_seed" "$store/preferences.db" "$seeds/fuzz_preferences/preferences-rows" >/dev/null
cp "$store/preferences.db" "$seeds/fuzz_preferences/preferences.db"
cp "$store/Data/PlayerSkin" "$seeds/fuzz_player_skin/PlayerSkin"

# The runs, side by side. A target stops at its first fault and leaves the input in artifacts/.
logs=$out/logs
mkdir -p "$logs"
stamp=$(date +%Y%m%d-%H%M%S)
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t" "$out/artifacts/$t"
  dict=()
  if [ -f "$seeds/$t.dict" ]; then dict=(-dict="$seeds/$t.dict"); fi
  (
    cd "$out/artifacts/$t"
    exec "$out/tests/fuzz/$t" "$out/corpus/$t" "$seeds/$t" -max_total_time="$seconds" -timeout="$timeout" \
      -detect_leaks=1 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/artifacts/$t/$stamp-" \
      "${dict[@]}" >"$logs/$t.log" 2>&1
  ) &
  pids+=($!)
done
echo "fuzz: ${targets[*]} for $seconds s each (logs in $logs)"
statuses=()
for pid in "${pids[@]}"; do
  if wait "$pid"; then statuses+=(0); else statuses+=($?); fi
  # The data folder of a target that stopped on a fault (FuzzWorld.cpp).
  rm -rf "/dev/shm/fizz-fuzz-$pid" "${TMPDIR:-/tmp}/fizz-fuzz-$pid"
done

# One line per target; faults are counted by the inputs libFuzzer kept for them this run.
stat() { grep -o "^stat::$1: *[0-9.]*" "$2" | tail -1 | awk '{print $2}'; }
kept() { find "$out/artifacts/$1" -maxdepth 1 -name "$stamp-$2-*" | wc -l; }
found=0
printf '%-20s %8s %11s %8s %6s %9s %5s %10s\n' target exec/s executions crashes leaks time-outs ooms new-inputs
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  log=$logs/$t.log
  crashes=$(kept "$t" crash)
  leaks=$(kept "$t" leak)
  timeouts=$(kept "$t" timeout)
  ooms=$(kept "$t" oom)
  # Any other way of stopping early (a failed start, a fault with no input kept) counts as a crash.
  if [ "${statuses[$i]}" -ne 0 ] && [ $((crashes + leaks + timeouts + ooms)) -eq 0 ]; then crashes=1; fi
  if [ $((crashes + leaks + timeouts + ooms)) -gt 0 ]; then found=1; fi
  printf '%-20s %8s %11s %8s %6s %9s %5s %10s\n' "$t" "$(stat average_exec_per_sec "$log")" \
    "$(stat number_of_executed_units "$log")" "$crashes" "$leaks" "$timeouts" "$ooms" "$(stat new_units_added "$log")"
done
if [ "$found" -ne 0 ]; then
  echo "fuzz: faults found: the inputs are in $out/artifacts, the reports in $logs" >&2
  exit 1
fi
echo "fuzz: no faults"
exit 0
}
