#!/usr/bin/env bash
# A short fuzz run for CI: about 30 seconds of fuzz_record over a scratch copy of the corpus kept beside
# this script, with the format's words from record.dict. Builds nothing.
#   run_short.sh PATH/TO/fuzz_record [SECONDS]
# A crash, a refusal that names no line or a record that does not read back ("RECORD-FUZZ:") leaves its
# input in the current directory.
set -euo pipefail

fuzzer="${1:?usage: run_short.sh PATH/TO/fuzz_record [SECONDS]}"
seconds="${2:-30}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -R "$here/corpus/." "$work/"

"$fuzzer" -max_total_time="$seconds" -max_len=16384 -dict="$here/record.dict" -timeout=20 -rss_limit_mb=2048 \
  -print_final_stats=1 "$work"
