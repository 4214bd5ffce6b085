#!/usr/bin/env bash
# The main job: installs what is missing, builds Brindle, the stand-in game and the example mods,
# then plays a script through the game's screens with Brindle loaded and writes screenshots.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh" "$root/build"

game_dir="$root/build/karstwell"
out="$root/build/demo"
rm -rf "$out"
mkdir -p "$out"
cd "$out"
bash "$root/tools/with-display.sh" "$root/build/standin/karstwell" --game-dir "$game_dir" \
  --brindle "$root/build/entry/Brindle-Core.so" --script "$root/standin/scripts/demo.txt" \
  --trace "$out/trace.jsonl" | tee "$out/game-output.txt"

echo
echo "Screenshots of the run are in $out:"
ls -1 "$out"/*.png
