#!/usr/bin/env bash
# A short fuzz run for CI: about 30 seconds of fuzz_touch over a scratch copy of the corpus kept beside
# this script, with the input's tokens from touch.dict. Builds nothing.
#   run_short.sh PATH/TO/fuzz_touch [SECONDS]
# A crash, a lock ("TOUCH-FUZZ:") or a leak leaves its input in the current directory.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# Each input runs the real game for up to a few thousand frames: -timeout leaves room for a slow one.
exec "$here/../short_run.sh" "${1:?usage: run_short.sh PATH/TO/fuzz_touch [SECONDS]}" "${2:-30}" "$here/corpus" \
  -max_len=4096 -dict="$here/touch.dict" -timeout=30
