#!/usr/bin/env bash
# Builds the release configuration, installs it, and measures the installed game as a whole process,
# printing each figure beside its bound (exit status 1 if one is over):
#   start-up  exec -> the main menu's first frame presented (400 ms); exec -> the drink scene
#             interactive with 1,000 saved drinks (1 s). 10 runs each, headless: to the point (the
#             startup benchmark) and the whole process with its exit (hyperfine)
#   memory    peak resident memory minus that of an empty SDL2 + GL ES window (40 MB): the menu, the
#             drink scene with 1,000 drinks, the demo tour through every scene
#   package   the installed game's size: binary and assets, as built and stripped
#   bash bench/release.sh                      the default preset (build/default)
#   FIZZ_BUILD=build/mine bash bench/release.sh   a build folder configured already
set -euo pipefail
cd "$(dirname "$0")/.."
runs=10
build=${FIZZ_BUILD:-build/default}
for tool in hyperfine python3; do
  command -v "$tool" >/dev/null || { echo "release.sh: $tool is missing (bash tools/setup.sh installs it)" >&2; exit 2; }
done
if [ "$build" = build/default ]; then cmake --preset default >/dev/null; fi
cmake --build "$build" -j "$(nproc)" --target fizzworks release_empty_window release_startup_bench release_saved_drinks

tmp=$(mktemp -d /tmp/fizz-release-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

# The installed game: as built (line tables kept) and stripped.
cmake --install "$build" --prefix "$tmp/game" >/dev/null
cmake --install "$build" --prefix "$tmp/stripped" --strip >/dev/null
game=$tmp/game/bin/fizzworks
mb() { du -sb "$@" | awk '{s += $1} END {printf "%.1f MB", s / 1048576}'; }
assets=$tmp/game/share/fizzworks/assets
{
  echo "binary: $(mb "$game") as built, $(mb "$tmp/stripped/bin/fizzworks") stripped"
  echo "assets: $(mb "$assets") (sounds $(mb "$assets/sounds"), atlas pages $(mb "$assets/atlas"), scenes, templates and the rest $(mb "$assets/scenes" "$assets/templates" "$assets/demo"))"
  echo "installed game: $(mb "$tmp/game") ($(mb "$tmp/stripped") stripped), $(find "$tmp/game" -type f | wc -l) files"
} >"$tmp/package.txt"

# Saved drinks as players make them, and the scripts that stop at each point.
"$build/bench/release/release_saved_drinks" "$tmp/drinks1000" 1000
printf 'frames 2\nstats\nquit\n' >"$tmp/menu.script"  # the second present waits for the first frame
printf 'frames 1\nscene GameScene\nframes 1\nstats\nquit\n' >"$tmp/game.script"
printf 'frames 1\nscene GameScene\nwait 2\nstats\nquit\n' >"$tmp/game-play.script"

echo "== start-up: to the point ($runs runs each)"
FIZZ_GAME=$game "$build/bench/release/release_startup_bench" --benchmark_display_aggregates_only=true \
  --benchmark_out="$tmp/startup.json" --benchmark_out_format=json
run=$tmp/run
echo "== start-up: whole process ($runs runs each)"
hyperfine --runs "$runs" --warmup 1 --style basic --export-json "$tmp/hyperfine-menu.json" \
  --prepare "rm -rf $run && mkdir $run" "$game --headless --data-dir $run --script $tmp/menu.script"
hyperfine --runs "$runs" --warmup 1 --style basic --export-json "$tmp/hyperfine-game.json" \
  --prepare "rm -rf $run && cp -r $tmp/drinks1000 $run" "$game --headless --data-dir $run --script $tmp/game.script"

echo "== peak resident memory"
measure() { python3 bench/release/measure.py memory "$tmp/memory.json" "$@"; }
measure "$runs" "empty window" -- "$build/bench/release/release_empty_window"
FIZZ_DATA_DIR=$run measure "$runs" "the menu" -- "$game" --headless --data-dir "$run" --script "$tmp/menu.script"
FIZZ_DATA_DIR=$run FIZZ_DATA_TEMPLATE=$tmp/drinks1000 measure "$runs" "drink scene with 1,000 drinks, 2 s" -- \
  "$game" --headless --data-dir "$run" --script "$tmp/game-play.script"
FIZZ_DATA_DIR=$run measure 3 "the demo tour, every scene" -- \
  "$game" --headless --data-dir "$run" --demo-dir "$tmp/demo" --pictures-dir "$tmp/pictures"

python3 bench/release/measure.py report "$tmp"
