#!/usr/bin/env bash
# console_run.sh WINE_RUN KARSTWELL BRINDLE CONSOLE_MOD ASSETS: starts the Windows game from the Linux
# side, as a player starts it, with a mod that opens Brindle's console and types three lines into it;
# passes when the game's command queue got exactly those lines, in order. (A game started by a Wine
# program inherits that program's console under Wine, and AllocConsole then fails.)
set -euo pipefail
wine_run=$1 karstwell=$2 brindle=$3 mod=$4 assets=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game/mods/console"
cp -r "$assets" "$work/game/assets"
cp "$mod" "$work/game/mods/console/mod.dll"
cat >"$work/game/mods/console/info.json5" <<'JSON'
{ id: 'console', name: 'Console', author: 'tests', description: '', version: '1.0',
  gameVersion: '0.2.1.4', modDLL: 'mod.dll', dependencies: {} }
JSON
echo "frames 30" >"$work/script.txt"
"$wine_run" "$karstwell" --brindle "$brindle" --game-dir "$work/game" --script "$work/script.txt" \
  --trace "$work/trace.jsonl" >/dev/null 2>&1
echo "console mod: $(cat "$work/game/console-mod.txt" 2>/dev/null || echo 'no report')"
commands=$(grep -o '"command":"[^"]*"' "$work/trace.jsonl" || true)
expected='"command":"give wood 5"
"command":""
"command":"quit"'
if [ "$commands" != "$expected" ]; then
  echo "the game's queue got:"
  echo "${commands:-nothing}"
  exit 1
fi
echo "the three typed lines reached the game's queue in order"
