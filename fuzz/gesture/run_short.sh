#!/usr/bin/env bash
# A short fuzz run for CI: about 30 seconds of fuzz_gesture over a scratch copy of the
# corpus kept beside this script, with the input's tokens from gesture.dict. Builds nothing.
# Longer runs take the same options (-dict, -max_len, -len_control).
#   run_short.sh PATH/TO/fuzz_gesture [SECONDS]
# A crash or a difference from the literal form leaves its input in the current directory.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# -len_control=0: mutate at full length from the start, so long strokes are explored too.
exec "$here/../short_run.sh" "${1:?usage: run_short.sh PATH/TO/fuzz_gesture [SECONDS]}" "${2:-30}" "$here/corpus" \
  -max_len=8192 -len_control=0 -dict="$here/gesture.dict" -timeout=20
