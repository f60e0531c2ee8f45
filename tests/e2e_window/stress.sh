#!/usr/bin/env bash
# Usage: stress.sh BUILD_DIR ROUNDS PARALLEL [TEST...]
# Runs the game's window tests over and over, PARALLEL at a time, each in its own work folder and on its
# own virtual display, and counts how each run ended. Meant to be run on a loaded machine (a build
# beside it) to show that the window tests do not fail by chance; it is no part of the suite.
# TEST is a script of this folder without ".sh" (title_start, stroke_burst, record_replay,
# attract_mode, square_window); the default is title_start. Prints one line a run and a summary, keeps
# the logs of the failed runs in BUILD_DIR/e2e-stress, and exits 1 when any run failed.
set -uo pipefail
build=$1
rounds=$2
parallel=$3
shift 3
tests=("$@")
[ ${#tests[@]} -eq 0 ] && tests=(title_start)

here=$(cd "$(dirname "$0")" && pwd)
game="$build/proj.linux/brakkmarch"
probe="$build/tests/e2e_window/e2e_pixel_probe"
[ -x "$game" ] || { echo "stress: no game at $game"; exit 2; }
out="$build/e2e-stress"
rm -rf "$out"
mkdir -p "$out"

one_run() {  # TEST INDEX
  local test=$1 index=$2 work="$out/$1-$2" status
  case $test in
    square_window) bash "$here/$test.sh" "$game" "$probe" "$work" >"$out/$test-$index.log" 2>&1 ;;
    *) bash "$here/$test.sh" "$game" "$work" >"$out/$test-$index.log" 2>&1 ;;
  esac
  status=$?
  if [ $status -eq 0 ]; then
    echo "pass $test $index"
    rm -rf "$work" "$out/$test-$index.log"
  elif [ $status -eq 77 ]; then
    echo "skip $test $index"
  else
    echo "FAIL $test $index (exit $status): $(grep -m1 -E "e2e:|Error|error" "$out/$test-$index.log")"
  fi
}

runs=()
for round in $(seq "$rounds"); do
  for test in "${tests[@]}"; do runs+=("$test $round"); done
done
started=$(date +%s)
printf '%s\n' "${runs[@]}" | xargs -P "$parallel" -L 1 bash -c "$(declare -f one_run); out='$out' here='$here' game='$game' probe='$probe' one_run \"\$0\" \"\$1\"" |
  tee "$out/results"
passed=$(grep -c '^pass' "$out/results")
skipped=$(grep -c '^skip' "$out/results")
failed=$(grep -c '^FAIL' "$out/results")
echo "stress: ${#runs[@]} runs, $parallel at a time, in $(($(date +%s) - started)) s: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
