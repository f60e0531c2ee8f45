#!/usr/bin/env bash
# Usage: stroke_burst.sh BRAKKMARCH WORK_DIR
# Plays the real windowed game under a virtual X display with the mouse as the finger: it starts
# straight in play, xdotool clicks the start button of the prop panel, and once the first orcs have come
# down into reach it drags a horizontal and a vertical line across the field (stage 1's balloons show one
# of the two) until the game says that a balloon burst. The game's own log lines on stderr tell what
# happened: "TOUCH" for each recognized stroke, "PLAY" for the start and each burst.
set -euo pipefail
game=$1
work=$2

rm -rf "$work"
mkdir -p "$work/save"

source "$(dirname "$0")/virtual_display.sh" "$work"

# The window is 360 x 640: half the design size, so design (x, y) is window (x / 2, (1280 - y) / 2).
START_X=115; START_Y=490  # the prop panel's start button, design (230, 300)
# Strokes in a hand-sized box in the middle of the field, design (210..510, 420..720), slightly tilted
# as a hand draws them.
HORIZONTAL=(110 352 250 344)
VERTICAL=(178 284 186 426)

# One drag from (x1, y1) to (x2, y2) with the button held, in 15 steps; one xdotool run, so that a busy
# machine does not split it.
drag() {
  local window=$1 x1=$2 y1=$3 x2=$4 y2=$5
  local moves=(mousemove --window "$window" "$x1" "$y1" sleep 0.05 mousedown 1)
  for i in $(seq 1 15); do
    moves+=(mousemove --window "$window" $((x1 + (x2 - x1) * i / 15)) $((y1 + (y2 - y1) * i / 15)) sleep 0.02)
  done
  moves+=(sleep 0.05 mouseup 1)
  xdotool "${moves[@]}"
}

log="$work/game.log"
# 7200 frames (2 min) is only the safety net; the script ends the game.
"$game" --window-size 360x640 --frames 7200 --start play --save-dir "$work/save" >"$log" 2>&1 &
app_pid=$!
window=$(game_window) || {
  echo "e2e: the game window did not appear"; cat "$log"; exit 1
}

# The prop panel drops in during its first half second; clicks before that meet nothing.
click_until "$window" "$START_X" "$START_Y" "D/PLAY: a run starts" 10 "$log" || {
  echo "e2e: the start button did not start a run"; cat "$log"; exit 1
}
echo "e2e: the start button started a run"

# The countdown, then the first orc needs some ten seconds to come down into reach.
sleep 8
for _ in $(seq 25); do
  drag "$window" "${HORIZONTAL[@]}"
  sleep 0.3
  drag "$window" "${VERTICAL[@]}"
  sleep 0.7
  grep -q "D/PLAY: a balloon showing symbol" "$log" && break
done
grep -q "D/TOUCH: stroke of .* recognized as symbol" "$log" || {
  echo "e2e: no drag was recognized as a stroke"; grep "TOUCH" "$log" || cat "$log"; exit 1
}
echo "e2e: the drags were recognized: $(grep -c 'D/TOUCH: stroke of' "$log") strokes"
grep -q "D/PLAY: a balloon showing symbol" "$log" || { echo "e2e: no stroke burst a balloon"; grep -E "TOUCH|PLAY" "$log"; exit 1; }
echo "e2e: a stroke burst a balloon: $(grep -m1 'D/PLAY: a balloon showing symbol' "$log")"
kill "$app_pid"
wait "$app_pid" || true
app_pid=""
