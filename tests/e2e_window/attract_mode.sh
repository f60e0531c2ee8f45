#!/usr/bin/env bash
# Usage: attract_mode.sh BRAKKMARCH WORK_DIR
# The attract mode in the real window under a virtual X display: the autoplay player plays by itself,
# recorded, and the record replays headless to the same summary byte for byte. Then a second run is
# taken over by the player: one click hands the game back, the autoplay stops at once (nothing of
# it follows the click in the record), and that record too replays headless to the same summary.
# Neither run changes the save it was started on: the attract mode plays on a copy.
set -euo pipefail
game=$1
work=$2

rm -rf "$work"
mkdir -p "$work/save" "$work/save2"

source "$(dirname "$0")/virtual_display.sh" "$work"

FRAMES=1200  # 20 s at 60 frames a second
# A save down to 500 coins: the player buys no props (a black hole would clear the first stage
# without a stroke) and draws from the first orc on.
for save in "$work/save" "$work/save2"; do
  "$game" --headless --frames 5 --save-dir "$save" >/dev/null 2>&1
  python3 -c 'import sqlite3, sys; db = sqlite3.connect(sys.argv[1]); db.execute("UPDATE data SET value = 500 WHERE key = ?", ("Money",)); db.commit()' \
    "$save/UserDefault.sqlite"
done

saved_game() {  # SAVE_DIR OUT: the save's keys and values, as a launch finds them (a record notes them)
  "$game" --headless --frames 1 --save-dir "$1" --record "$2.record" >/dev/null 2>&1 || {
    echo "e2e: cannot read the saved game in $1"; exit 1
  }
  grep '^save ' "$2.record" >"$2"
  grep -q '^save "Money" ' "$2" || { echo "e2e: the saved game in $1 holds no coins"; cat "$2"; exit 1; }
}
the_save_is_unchanged() {  # SAVE_DIR BEFORE NAME
  saved_game "$1" "$work/$3-save-after"
  cmp -s "$2" "$work/$3-save-after" || {
    echo "e2e: the attract mode ($3) changed the player's saved game:"; diff "$2" "$work/$3-save-after"; exit 1
  }
}
saved_game "$work/save" "$work/save-before"
saved_game "$work/save2" "$work/save2-before"

replays_to_the_same_summary() {  # RECORD SUMMARY NAME
  "$game" --headless --replay "$1" --summary "$work/$3-replayed.json" >"$work/$3-replay.log" 2>&1 || {
    echo "e2e: the headless replay of $3 failed"; cat "$work/$3-replay.log"; exit 1
  }
  cmp "$2" "$work/$3-replayed.json" || {
    echo "e2e: the headless replay of $3 ends with another summary"; diff "$2" "$work/$3-replayed.json" | head -n 40; exit 1
  }
}

# 1. Nobody touches anything: the autoplay player plays from the prop panel on.
"$game" --window-size 360x640 --start play --autoplay --skill good --seed 7 --frames "$FRAMES" --save-dir "$work/save" \
  --record "$work/attract.record" --summary "$work/attract.json" >"$work/attract.log" 2>&1 || {
  echo "e2e: the attract mode run failed"; cat "$work/attract.log"; exit 1
}
record="$work/attract.record"
for event in " down 0 " " move 0 " " up 0 "; do
  grep -q -- "$event" "$record" || { echo "e2e: the attract mode's record holds no '$event'"; exit 1; }
done
grep -q '"strokesDrawn": [1-9]' "$work/attract.json" || { echo "e2e: the autoplay player drew nothing"; cat "$work/attract.json"; exit 1; }
replays_to_the_same_summary "$record" "$work/attract.json" attract
echo "e2e: the attract mode's record replays headless to its summary ($(grep -c '^[0-9]' "$record") events)"
the_save_is_unchanged "$work/save" "$work/save-before" attract

# 2. The player clicks into the attract mode after a while and plays on (doing nothing more).
"$game" --window-size 360x640 --start play --autoplay --skill good --seed 7 --frames "$FRAMES" --save-dir "$work/save2" \
  --record "$work/taken.record" --summary "$work/taken.json" >"$work/taken.log" 2>&1 &
app_pid=$!
window=$(game_window) || { echo "e2e: the game window did not appear"; cat "$work/taken.log"; exit 1; }
sleep 12
xdotool mousemove --window "$window" 180 500 click 1
wait "$app_pid" || { echo "e2e: the run taken over failed"; cat "$work/taken.log"; exit 1; }
app_pid=""
grep -q "the player took over" "$work/taken.log" || { echo "e2e: the click did not hand the game back"; cat "$work/taken.log"; exit 1; }
record="$work/taken.record"
# The click is the last touch of the record: a down and an up at the same place, nothing after them.
last_two=$(grep -E '^[0-9]+ (down|move|up|cancel) ' "$record" | tail -n2 | cut -d' ' -f2,4,5)
first=$(echo "$last_two" | head -n1)
second=$(echo "$last_two" | tail -n1)
if [ "${first%% *}" != down ] || [ "${second%% *}" != up ] || [ "${first#* }" != "${second#* }" ]; then
  echo "e2e: after the player's click the record still holds the autoplay's touches:"; grep -E '^[0-9]+ ' "$record" | tail -n6; exit 1
fi
# Until the click both runs played alike; the run left alone drew on after it, this one did not.
click_frame=$(grep -E '^[0-9]+ down ' "$record" | tail -n1 | cut -d' ' -f1)
later=$(awk -v f="$click_frame" '$1 ~ /^[0-9]+$/ && $1 > f && $2 == "down"' "$work/attract.record" | wc -l)
[ "$later" -gt 0 ] || { echo "e2e: the click at frame $click_frame came after the autoplay's last stroke; nothing was shown"; exit 1; }
replays_to_the_same_summary "$record" "$work/taken.json" taken
the_save_is_unchanged "$work/save2" "$work/save2-before" taken
echo "e2e: one click handed the game back, and that record replays headless to its summary too"
echo "e2e: neither run changed the saved game it started on"
