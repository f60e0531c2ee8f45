#!/usr/bin/env bash
# A save folder named with --save-dir must really keep the saved game: a file, a folder that cannot be
# made, one that cannot be written or one whose store cannot be opened ends the run at once with exit 1
# and a message, before anything is played. Without --save-dir an unusable default folder still plays.
#   save_dir_check.sh BRAKKMARCH WORK_DIR
set -uo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

expect_refused() {  # what, folder
  local rc
  "$game" --headless --frames 3 --save-dir "$2" >"$work/out" 2>"$work/err"
  rc=$?
  [ "$rc" -eq 1 ] || fail "$1: exit status $rc, expected 1"
  grep -qF -- "--save-dir \"$2\" cannot keep the saved game" "$work/err" || fail "$1: stderr was: $(cat "$work/err")"
  if grep -q "^frames=" "$work/out"; then fail "$1: the game was played"; fi
  echo "ok: $1"
}

echo x >"$work/a-file"
expect_refused "a file" "$work/a-file"
expect_refused "a folder under a file" "$work/a-file/saves"
mkdir -p "$work/store-is-a-folder/UserDefault.sqlite"
expect_refused "a folder whose store cannot be opened" "$work/store-is-a-folder"

mkdir "$work/read-only"
chmod 500 "$work/read-only"
if touch "$work/read-only/probe" 2>/dev/null; then
  rm -f "$work/read-only/probe"  # root writes through the permission bits
  [ -d /proc/self ] && expect_refused "a folder nobody can write to" /proc/self
else
  expect_refused "a read-only folder" "$work/read-only"
fi
chmod 700 "$work/read-only"

"$game" --headless --frames 3 --save-dir "$work/good" >"$work/out" 2>"$work/err" || fail "a good folder: exit status $?"
[ -s "$work/good/UserDefault.sqlite" ] || fail "a good folder: no store was written"
echo "ok: a good folder keeps the store"

# Without --save-dir the player did not choose the folder: the game plays (and says so at the title).
XDG_DATA_HOME="$work/a-file" "$game" --headless --frames 3 >"$work/out" 2>"$work/err" ||
  fail "an unusable default folder: exit status $?"
grep -q "^frames=3 status=4" "$work/out" || fail "an unusable default folder: $(cat "$work/out")"
echo "ok: an unusable default folder still plays"
