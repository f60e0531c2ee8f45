#!/usr/bin/env bash
# Usage: title_start.sh BRAKKMARCH WORK_DIR
# Plays the way in through the real windowed game under a virtual X display, twice on one save
# folder: the title comes up, xdotool clicks its start button, the loading overlay opens over it and
# hands over to the intro, and xdotool clicks the intro's skip button. On the first launch the skip
# leads to the tutorial (status 8), on the second, with the save the first one left, to play (status 3).
# The game's own log lines on stderr tell which screen it is on.
set -euo pipefail
game=$1
work=$2

rm -rf "$work"
mkdir -p "$work/save"

source "$(dirname "$0")/virtual_display.sh" "$work"

# The window is 360 x 640: half the design size, so design (x, y) is window (x / 2, (1280 - y) / 2).
START_X=165; START_Y=385  # the title's start button, design (330, 510)
SKIP_X=260; SKIP_Y=590    # the intro's skip button, design (520, 100)

# Waits until the log holds `pattern`; fails after `seconds`.
wait_for_line() {
  local pattern=$1 seconds=$2 log=$3
  for _ in $(seq $((seconds * 10))); do
    grep -q "$pattern" "$log" && return 0
    sleep 0.1
  done
  return 1
}

# One launch: title, start, loading, intro, skip; the skip must lead to status `expected`.
play_the_way_in() {
  local run=$1 expected=$2
  local log="$work/$run.log"
  # 7200 frames (2 min) is only the safety net; the script ends the game.
  "$game" --window-size 360x640 --frames 7200 --save-dir "$work/save" >"$log" 2>&1 &
  app_pid=$!
  local window
  window=$(game_window) || {
    echo "e2e: $run: the game window did not appear"; cat "$log"; exit 1
  }
  # The button comes in with the title's one-second entrance; clicks before that meet nothing.
  click_until "$window" "$START_X" "$START_Y" "D/LOADING: loading overlay shown" 20 "$log" || {
    echo "e2e: $run: clicking the start button opened no loading overlay"; cat "$log"; exit 1
  }
  echo "e2e: $run: the start button opened the loading overlay"
  wait_for_line "D/CG: intro starts" 30 "$log" || {
    echo "e2e: $run: the loading overlay never handed over to the intro"; cat "$log"; exit 1
  }
  echo "e2e: $run: the intro started"
  click_until "$window" "$SKIP_X" "$SKIP_Y" "D/CG: intro skipped" 10 "$log" || {
    echo "e2e: $run: clicking the skip button did nothing"; cat "$log"; exit 1
  }
  grep -q "D/CG: intro skipped.*next status $expected\$" "$log" || {
    echo "e2e: $run: the skip led elsewhere than status $expected"; grep "D/CG" "$log"; exit 1
  }
  echo "e2e: $run: the skip led to status $expected"
  kill "$app_pid"
  wait "$app_pid" || true
  app_pid=""
}

play_the_way_in first-launch 8  # the tutorial
play_the_way_in later-launch 3  # play
echo "e2e: the way in works on a fresh save and on a used one"
