#!/usr/bin/env bash
# Usage: drag_streak.sh DEMO_STREAK PIXEL_PROBE WORK_DIR
# Starts a virtual X display, opens the streak demo in a 360 x 640 window, drags the mouse along a
# horizontal line with the left button held, and lets go; the demo ends on the release and writes its
# last frame. The streak must show on the dragged line and nowhere near a point off it.
set -euo pipefail
demo=$1
probe=$2
work=$3

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "e2e: $tool is not installed; skipped"
    exit 77
  fi
done

rm -rf "$work"
mkdir -p "$work"
shot="$work/window.png"

# A display number nobody uses: the server picks it and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 800x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
demo_pid=""
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "e2e: Xvfb did not start"; cat "$work/xvfb.log"; exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
# The X and GL libraries keep allocations until exit; they are not the game's leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# 1800 frames (30 s) is only the safety net; the release ends the demo.
"$demo" --window-size 360x640 --frames 1800 --exit-on-release --screenshot "$shot" >"$work/demo.log" 2>&1 &
demo_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Brakkmarch' | head -n1) || {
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

if ! timeout 20 tail --pid="$demo_pid" -f /dev/null; then
  echo "e2e: the demo did not end after the release"; cat "$work/demo.log"; exit 1
fi
wait "$demo_pid" || { echo "e2e: the demo failed"; cat "$work/demo.log"; exit 1; }
demo_pid=""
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
