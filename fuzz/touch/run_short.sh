#!/usr/bin/env bash
# A short fuzz run for CI: about 30 seconds of fuzz_touch over a scratch copy of the corpus kept beside
# this script, with the input's tokens from touch.dict. Builds nothing.
#   run_short.sh PATH/TO/fuzz_touch [SECONDS]
# A crash, a lock ("TOUCH-FUZZ:") or a leak leaves its input in the current directory.
set -euo pipefail

fuzzer="${1:?usage: run_short.sh PATH/TO/fuzz_touch [SECONDS]}"
seconds="${2:-30}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -R "$here/corpus/." "$work/"

# Each input runs the real game for up to a few thousand frames: -timeout leaves room for a slow one.
"$fuzzer" -max_total_time="$seconds" -max_len=4096 -dict="$here/touch.dict" -timeout=30 -rss_limit_mb=2048 \
  -print_final_stats=1 "$work"
