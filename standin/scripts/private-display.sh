#!/usr/bin/env bash
# private-display.sh COMMAND [ARGS...]: runs the command on an X server of its own (Xvfb, 1280x1024),
# so that the pointer moves of scripted runs going on at the same time cannot meet. Exits with the
# command's status.
set -euo pipefail
fifo=$(mktemp -u "${TMPDIR:-/tmp}/private-display.XXXXXX")
mkfifo "$fifo"
# Xvfb picks a free display itself and writes its number to the given descriptor.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; rm -f "$fifo"' EXIT
display=""
read -r display <"$fifo" || true
if [ -z "$display" ]; then
  echo "private-display.sh: Xvfb did not start" >&2
  exit 125
fi
status=0
DISPLAY=":$display" "$@" || status=$?
exit "$status"
