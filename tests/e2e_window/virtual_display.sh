# Sourced by the end-to-end scripts: skips the test (exit 77) when Xvfb or xdotool is missing, starts a
# virtual X display of its own for WORK_DIR, exports DISPLAY, and ends the display and the program in
# $app_pid (when set) on exit; game_window then waits for the game's window, and click_until clicks
# into it until the game's log says something. Usage: source virtual_display.sh WORK_DIR

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "e2e: $tool is not installed; skipped"
    exit 77
  fi
done

display_work=$1
app_pid=""
# A display number nobody uses: the server picks it and writes it to fd 3 once it accepts clients.
# -noreset: by default an X server resets when its last client goes, and a client that connects while
# it resets is dropped ("Can't open display"). The scripts end one game and start the next on the same
# display, and each xdotool call is a client of its own, so a busy machine made that race real.
Xvfb -displayfd 3 -noreset -screen 0 800x1000x24 -nolisten tcp 3>"$display_work/display" 2>"$display_work/xvfb.log" &
xvfb_pid=$!
stop_virtual_display() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap stop_virtual_display EXIT
# A loaded machine may take a while to start the server; one that died says so at once.
for _ in $(seq 600); do
  [ -s "$display_work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$display_work/display" ]; then
  echo "e2e: Xvfb did not start"; cat "$display_work/xvfb.log"; exit 1
fi
export DISPLAY=":$(head -n1 "$display_work/display")"
# The X and GL libraries keep allocations until exit; they are not the game's leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# Waits for the game's window and prints its id; fails after 20 s.
game_window() {
  timeout 20 xdotool search --sync --onlyvisible --name '^Brakkmarch' | head -n1
}

# Clicks at window (x, y) every half second until the log holds `pattern`; fails after `seconds`.
# Usage: click_until WINDOW X Y PATTERN SECONDS LOG
click_until() {
  local window=$1 x=$2 y=$3 pattern=$4 seconds=$5 log=$6
  for _ in $(seq $((seconds * 2))); do
    grep -q "$pattern" "$log" && return 0
    xdotool mousemove --window "$window" "$x" "$y" click 1
    sleep 0.5
  done
  grep -q "$pattern" "$log"
}
