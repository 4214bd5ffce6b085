#!/usr/bin/env bash
# The main job: installs what is missing, builds Brindle, the stand-in game and the example mods,
# then plays a script through the game's screens with Brindle loaded and writes screenshots. The run
# works on a copy of the game folder, so every run starts from the same mods and settings; the mod
# menu's screenshot also becomes the README's picture (docs/mod-menu.png).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh" "$root/build"

out="$root/build/demo"
rm -rf "$out"
mkdir -p "$out"
cp -r "$root/build/karstwell" "$out/game"
# A fresh start: no list files yet, so every example mod is enabled.
rm -f "$out/game/mods/selected.json" "$out/game/mods/.modsList.json"
cd "$out"
bash "$root/tools/with-display.sh" "$root/build/standin/karstwell" --game-dir "$out/game" \
  --brindle "$root/build/entry/Brindle-Core.so" --script "$root/standin/scripts/demo.txt" \
  --trace "$out/trace.jsonl" | tee "$out/game-output.txt"

mkdir -p "$root/docs"
cp "$out/demo-2-mod-menu.png" "$root/docs/mod-menu.png"

echo
echo "Screenshots of the run are in $out:"
ls -1 "$out"/*.png
