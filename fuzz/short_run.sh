#!/usr/bin/env bash
# What every fuzz area's run_short.sh does: runs FUZZER for SECONDS over a scratch copy of CORPUS, so
# what the run finds never lands in the committed corpus, with the area's own libFuzzer options after
# them. A crash leaves its input in the current directory. The fuzzer's own temporary files (the save
# folder of a game it plays) go to the scratch folder too: libFuzzer ends a run without the clean-up
# a program does at exit.
#   short_run.sh FUZZER SECONDS CORPUS [LIBFUZZER OPTION...]
set -euo pipefail

fuzzer="$1"
seconds="$2"
corpus="$3"
shift 3

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/tmp"
cp -R "$corpus/." "$work/corpus/"

TMPDIR="$work/tmp" "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 "$@" "$work/corpus"
