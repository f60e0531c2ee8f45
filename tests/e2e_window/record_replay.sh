#!/usr/bin/env bash
# Usage: record_replay.sh BRAKKMARCH WORK_DIR
# Records a run played in the real window under a virtual X display, on the real clock: xdotool
# clicks the start button, draws a stroke and presses Escape while the game records every touch and
# key with its frame. Escape asks whether to leave with the game's own dialog in the scene, which holds
# the play field while the window draws on to the run's last frame. The record then replays headless and in the window, and both
# replays must end in exactly the state the recorded run ended in (--final-state, compared byte for
# byte). Last, Escape and a click on the dialog's confirm end a window run long before its frames.
set -euo pipefail
game=$1
work=$2

rm -rf "$work"
mkdir -p "$work/save"

source "$(dirname "$0")/virtual_display.sh" "$work"

# The window is 360 x 640: half the design size, so design (x, y) is window (x / 2, (1280 - y) / 2).
START_X=115; START_Y=490  # the prop panel's start button, design (230, 300)
FRAMES=480                # 8 s of play at 60 frames a second

# The recorded run: a fresh save, the play screen, no --seed (the clock starts at the real time).
"$game" --window-size 360x640 --start play --frames "$FRAMES" --save-dir "$work/save" \
  --record "$work/window.record" --final-state "$work/window.json" >"$work/record.log" 2>&1 &
app_pid=$!
window=$(game_window) || { echo "e2e: the game window did not appear"; cat "$work/record.log"; exit 1; }
sleep 1.5  # the prop panel slides in
xdotool mousemove --window "$window" "$START_X" "$START_Y" click 1
sleep 1
xdotool mousemove --window "$window" 50 300 mousedown 1
for x in 80 110 140 170 200 230; do
  xdotool mousemove --window "$window" "$x" 320
  sleep 0.03
done
xdotool mouseup 1
xdotool key Escape
wait "$app_pid" || { echo "e2e: the recorded run failed"; cat "$work/record.log"; exit 1; }
app_pid=""

record="$work/window.record"
[ -s "$record" ] && [ -s "$work/window.json" ] || { echo "e2e: the run left no record or no state"; cat "$work/record.log"; exit 1; }
for event in " down 0 " " move 0 " " up 0 " " keydown back" " keyup back"; do
  grep -q -- "$event" "$record" || { echo "e2e: the record holds no '$event'"; cat "$record"; exit 1; }
done
grep -qx "end $FRAMES" "$record" || { echo "e2e: the record does not end at frame $FRAMES"; tail -n3 "$record"; exit 1; }
if grep -qx "seed 1767225600" "$record"; then
  echo "e2e: the window ran on the headless default clock, not the real time"; exit 1
fi
echo "e2e: the window run recorded $(grep -c '^[0-9]' "$record") events ($(grep '^seed' "$record"))"
# The question is open at the end: the window asked in the scene and drew on to its last frame.
grep -q '"leaveLayer/confirm"' "$work/window.json" || {
  echo "e2e: Escape showed no leave question in the scene"; head -c 2000 "$work/window.json"; exit 1
}

"$game" --headless --replay "$record" --final-state "$work/headless.json" >"$work/headless.log" 2>&1 || {
  echo "e2e: the headless replay failed"; cat "$work/headless.log"; exit 1
}
cmp "$work/window.json" "$work/headless.json" || {
  echo "e2e: the headless replay ended elsewhere than the window run"
  diff "$work/window.json" "$work/headless.json" | head -n 40; exit 1
}
echo "e2e: the headless replay ends in the recorded state"

# In the window the replay plays the record's input; a click of the player's changes nothing.
"$game" --window-size 360x640 --replay "$record" --final-state "$work/replayed.json" >"$work/replay.log" 2>&1 &
app_pid=$!
window=$(game_window) || { echo "e2e: the replay's window did not appear"; cat "$work/replay.log"; exit 1; }
xdotool mousemove --window "$window" 180 320 click 1
wait "$app_pid" || { echo "e2e: the windowed replay failed"; cat "$work/replay.log"; exit 1; }
app_pid=""
cmp "$work/window.json" "$work/replayed.json" || {
  echo "e2e: the windowed replay ended elsewhere than the recorded run"
  diff "$work/window.json" "$work/replayed.json" | head -n 40; exit 1
}
echo "e2e: the windowed replay ends in the recorded state"

# Escape, then the dialog's confirm: the game leaves. The dialog's frame (420 x 260 at 1.2) sits in the
# middle of the design, its confirm on the frame's lower edge: design (360, 484), window (180, 398).
LONG_FRAMES=3600
"$game" --window-size 360x640 --start play --frames "$LONG_FRAMES" --save-dir "$work/save-leave" \
  --final-state "$work/left.json" >"$work/leave.log" 2>&1 &
app_pid=$!
window=$(game_window) || { echo "e2e: the game window did not appear"; cat "$work/leave.log"; exit 1; }
sleep 1.5
xdotool key --window "$window" Escape
sleep 0.5
xdotool mousemove --window "$window" 180 398 click 1
wait "$app_pid" || { echo "e2e: the run that left failed"; cat "$work/leave.log"; exit 1; }
app_pid=""
left_at=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["frame"])' "$work/left.json")
[ "$left_at" -lt "$LONG_FRAMES" ] || { echo "e2e: the confirm did not leave (the run played all $LONG_FRAMES frames)"; exit 1; }
grep -q "the player leaves the game" "$work/leave.log" || { echo "e2e: the game did not say it left"; cat "$work/leave.log"; exit 1; }
echo "e2e: Escape and the dialog's confirm left the game at frame $left_at"
