#!/usr/bin/env bash
# Sets up the machine, builds the game and plays it: in a window when there is a display, otherwise
# the headless demo, which tours every scene and saves screenshots to ./fizzworks-demo.
# Extra arguments go to the game (see: bash tools/play.sh --help).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
exec ./build/default/game/fizzworks "$@"
