#!/usr/bin/env bash
# Usage: drag_streak.sh DEMO_STREAK PIXEL_PROBE WORK_DIR
# Starts a virtual X display, opens the streak demo in a 360 x 640 window, drags the mouse along a
# horizontal line with the left button held, and lets go; the demo ends on the release and writes its
# last frame. The streak must show on the dragged line and nowhere near a point off it.
set -euo pipefail
demo=$1
probe=$2
work=$3

rm -rf "$work"
mkdir -p "$work"
shot="$work/window.png"

source "$(dirname "$0")/virtual_display.sh" "$work"

# 1800 frames (30 s) is only the safety net; the release ends the demo.
"$demo" --window-size 360x640 --frames 1800 --exit-on-release --screenshot "$shot" >"$work/demo.log" 2>&1 &
app_pid=$!

window=$(game_window) || {
  echo "e2e: the demo window did not appear"; cat "$work/demo.log"; exit 1
}
sleep 0.5
# Window y 490 is design y 300 (half scale, y up), well below the demo's own circling trace.
# One xdotool run for the whole drag, so a busy machine does not stretch it past the streak's fade.
drag=(mousemove --window "$window" 40 490 sleep 0.1 mousedown 1)
for x in $(seq 50 10 320); do
  drag+=(mousemove --window "$window" "$x" 490 sleep 0.02)
done
drag+=(sleep 0.1 mouseup 1)
xdotool "${drag[@]}"

if ! timeout 20 tail --pid="$app_pid" -f /dev/null; then
  echo "e2e: the demo did not end after the release"; cat "$work/demo.log"; exit 1
fi
wait "$app_pid" || { echo "e2e: the demo failed"; cat "$work/demo.log"; exit 1; }
app_pid=""
[ -s "$shot" ] || { echo "e2e: no screenshot was written"; cat "$work/demo.log"; exit 1; }

# Late on the path (the freshest part of the streak), and the same column well off it.
read -r pr pg pb _ < <("$probe" "$shot" 280 490)
read -r br bg bb _ < <("$probe" "$shot" 280 600)
echo "e2e: on the path ($pr $pg $pb), off the path ($br $bg $bb)"
difference=$(( (pr > br ? pr - br : br - pr) + (pg > bg ? pg - bg : bg - pg) + (pb > bb ? pb - bb : bb - pb) ))
if [ "$difference" -lt 60 ]; then
  echo "e2e: the drag left no streak in the picture"; cat "$work/demo.log"; exit 1
fi
echo "e2e: the drag reached the game"
