#!/usr/bin/env bash
# Fails when a file of Brindle includes a header of a higher layer. The layers, lowest first:
# platform <- game <- core <- ui <- entry. core/api/ (the header for mods) belongs to core;
# Brindle's layers include nothing of standin/, tests/ or bench/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

rank() {
  case $1 in
  platform/*) echo 0 ;;
  game/*) echo 1 ;;
  core/*) echo 2 ;;
  ui/*) echo 3 ;;
  entry/*) echo 4 ;;
  *) echo 99 ;;
  esac
}

status=0
while IFS= read -r file; do
  own=$(rank "$file")
  while IFS=: read -r line header; do
    if [ "$(rank "$header")" -gt "$own" ]; then
      echo "$file:$line: includes \"$header\" from a higher layer" >&2
      status=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
    sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/')
done < <(git ls-files 'platform/*' 'game/*' 'core/*' 'ui/*' 'entry/*' | grep -E '\.(cpp|hpp|h)$')
if [ "$status" -eq 0 ]; then
  echo "layers: every include follows platform <- game <- core <- ui <- entry"
fi
exit "$status"
