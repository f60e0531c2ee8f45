#!/usr/bin/env bash
# Usage: square_window.sh BRAKKMARCH PIXEL_PROBE WORK_DIR
# The real windowed game in a square 800 x 800 window under a virtual X display: the whole design area
# shows, 500 pixels tall, with dark margins at each side, and the mouse follows that mapping: a click in
# the left margin beside the start button is no touch, a click on the button as the window shows it
# opens the loading overlay.
set -euo pipefail
game=$1
probe=$2
work=$3

rm -rf "$work"
mkdir -p "$work/save"

source "$(dirname "$0")/virtual_display.sh" "$work"

# Scale 800 / 1280 = 0.625: the 720-unit design is 450 pixels wide, from x 175 to 625.
# The title's start button, design (330, 510), is at window (381, 481).
START_X=381; START_Y=481
MARGIN_X=60   # beside the design area, at the button's height

log="$work/square.log"
# 20 s: long enough for the clicks below; the run ends by itself and leaves its last frame.
"$game" --window-size 800x800 --frames 1200 --save-dir "$work/save" --screenshot "$work/square.png" >"$log" 2>&1 &
app_pid=$!
window=$(game_window) || { echo "e2e: the game window did not appear"; cat "$log"; exit 1; }
sleep 3  # the title's one-second entrance is over
for _ in 1 2 3; do
  xdotool mousemove --window "$window" "$MARGIN_X" "$START_Y" click 1
  sleep 0.3
done
sleep 0.5
if grep -q "D/LOADING: loading overlay shown" "$log"; then
  echo "e2e: a click in the margin reached the game"; cat "$log"; exit 1
fi
click_until "$window" "$START_X" "$START_Y" "D/LOADING: loading overlay shown" 10 "$log" || {
  echo "e2e: a click on the start button where the square window shows it opened nothing"; cat "$log"; exit 1
}
echo "e2e: in the square window the margin takes no click and the start button does"
wait "$app_pid" || { echo "e2e: the square window's run failed"; cat "$log"; exit 1; }
app_pid=""
[ -s "$work/square.png" ] || { echo "e2e: the window left no picture"; cat "$log"; exit 1; }

# The margins hold the margin colour; the design area's top corners show the sky, not a margin.
pixel() { "$probe" "$work/square.png" "$1" "$2"; }
for point in "5 400" "170 20" "630 780" "795 5"; do
  read -r r g b _ <<<"$(pixel $point)"
  if [ "$r" != 18 ] || [ "$g" != 20 ] || [ "$b" != 34 ]; then
    echo "e2e: at $point the square window shows $r $g $b, not its margin"; exit 1
  fi
done
for point in "180 5" "620 5" "400 795"; do
  read -r r g b _ <<<"$(pixel $point)"
  if [ "$r" = 18 ] && [ "$g" = 20 ] && [ "$b" = 34 ]; then
    echo "e2e: at $point the design area is missing from the square window"; exit 1
  fi
done
echo "e2e: the square window shows the whole design area between its margins"
