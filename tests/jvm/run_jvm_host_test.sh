#!/usr/bin/env bash
# Runs the desktop AppActivity in a real Java VM with the game's native module and checks, from both
# sides of JNI, what a player's back key and the game's host calls do.
#
# usage: run_jvm_host_test.sh JAVA JAR LIBRARY_DIR ASSETS_DIR WORK_DIR [SANITIZER_PRELOAD]
# Exit: 0 all checks passed, 1 a check failed, 77 skipped (no Java VM to run).
set -u

java=$1 jar=$2 library_dir=$3 assets_dir=$4 work_dir=$5 preload=${6:-}

if [[ ! -x $java ]]; then
    echo "skipped: no java executable at '$java'"
    exit 77
fi
if [[ ! -f $jar || ! -f $library_dir/libbrakkmarch.so ]]; then
    echo "FAIL: the JVM host is not built ($jar, $library_dir/libbrakkmarch.so)"
    exit 1
fi

failures=0
passes=0
output=""

fail() {
    echo "FAIL [$scenario]: $*"
    failures=$((failures + 1))
}

# run NAME ARGS...: one run of the host; its output (stdout and stderr together) is kept in $output.
run() {
    scenario=$1
    shift
    local save_dir=$work_dir/$scenario
    rm -rf "$save_dir" && mkdir -p "$save_dir"
    local log=$work_dir/$scenario.log
    local -a environment=()
    if [[ -n $preload ]]; then
        # The VM owns SIGSEGV (it uses it on purpose). The leak checker's stop-the-world tracer crashes
        # in a process full of VM threads, so leaks are left to the native tests.
        environment=(LD_PRELOAD="$preload" ASAN_OPTIONS=handle_segv=0:detect_leaks=0)
    fi
    env "${environment[@]}" "$java" -Xcheck:jni -Djava.library.path="$library_dir" -cp "$jar" \
        org.brakkmarch.game.AppActivity --assets "$assets_dir" --save-dir "$save_dir" "$@" >"$log" 2>&1
    status=$?
    output=$(<"$log")
    echo "--- $scenario: exit $status, output in $log"
    if [[ $status -ne 0 ]]; then
        fail "the process exited $status, not 0"
        sed 's/^/    /' "$log" | tail -40
    fi
    # JNI misuse (an exception left pending, a call made while one is) is reported by -Xcheck:jni.
    if grep -q -e 'WARNING in native method' -e 'FATAL ERROR in native method' -e '^Exception in thread' <<<"$output"; then
        fail "the VM reported a JNI fault or an uncaught exception:"
        grep -e 'WARNING in native method' -e 'FATAL ERROR' -e 'Exception' <<<"$output" | head -5 | sed 's/^/    /'
    fi
}

# expect TEXT: a line containing TEXT was written.
expect() {
    if grep -q -F -- "$1" <<<"$output"; then passes=$((passes + 1)); else fail "no line with: $1"; fi
}

# expect_not TEXT: no line contains TEXT.
expect_not() {
    if grep -q -F -- "$1" <<<"$output"; then fail "unexpected line with: $1"; else passes=$((passes + 1)); fi
}

# expect_before FIRST SECOND: the first line with FIRST comes before the first line with SECOND.
expect_before() {
    local first second
    first=$(grep -n -F -m1 -- "$1" <<<"$output" | cut -d: -f1)
    second=$(grep -n -F -m1 -- "$2" <<<"$output" | cut -d: -f1)
    if [[ -n $first && -n $second && $first -lt $second ]]; then
        passes=$((passes + 1))
    else
        fail "'$1' (line ${first:-none}) does not come before '$2' (line ${second:-none})"
    fi
}

mkdir -p "$work_dir"

# 1. The bridge calls, then the back key on the title screen; the player stays once and leaves once.
run bridge_and_back_key --frames 600 \
    --host-call 5:CppCallJava:moreGames:"()V" \
    --host-call 10:CppCallJava:noSuchMethod:"()V" \
    --host-call 10:NoSuchClass:exitGame:"()V" \
    --host-call 20:CppCallJava:exitGame:"()V" \
    --back-key-at 40 \
    --answers no,yes
expect "D/main: "
expect "CppCallJava.moreGames called on the engine thread"
expect "host call CppCallJava.moreGames()V: called, no exception pending"
# Missing: not called, silent (the bridge writes nothing), and no Java exception left behind.
expect "host call CppCallJava.noSuchMethod()V: not called, no exception pending"
expect "host call NoSuchClass.exitGame()V: not called, no exception pending"
expect_not "E/JNI"
expect_not "NoSuchMethodError"
expect_not "ClassNotFoundException"
# The play layer's exitGame reaches Java; a "no" keeps the game running.
expect "CppCallJava.exitGame called on the engine thread"
expect "CppCallJava.exitGame: leave the game? no"
expect "host call CppCallJava.exitGame()V: called, no exception pending"
# The back key on the title screen reaches AppActivity.exitGame1; "yes" calls exit(), which ends the
# main loop: the frame under way finishes and no other frame runs.
expect "frame 40: back key (game status 4)"
expect "AppActivity.exitGame1 called on the engine thread"
expect "AppActivity.exitGame1: leave the game? yes"
expect_before "CppCallJava.exitGame: leave the game? no" "frame 40: back key"
expect_before "AppActivity.exitGame1: leave the game? yes" "main loop ended after"
expect "main loop ended after 41 frames"

# 2. Android answers its dialog on the UI thread: exit() from there is handed to the engine's thread
# and ends the loop at the start of the next frame.
run exit_from_ui_thread --frames 600 --back-key-at 30 --answers yes --answer-from-ui-thread
expect "AppActivity.exitGame1 called on the engine thread"
expect "main loop ended after 32 frames"

# 3. Without exit() the loop runs every frame and does not end.
run no_exit --frames 90 --back-key-at 30 --answers no
expect "AppActivity.exitGame1: leave the game? no"
expect "ran 90 frames; the main loop did not end"
expect_not "main loop ended"

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
