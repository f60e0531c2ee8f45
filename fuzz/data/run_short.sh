#!/usr/bin/env bash
# A short fuzz run for CI: about 30 seconds of fuzz_data over a scratch copy of the corpus kept beside
# this script. Builds nothing.
#   run_short.sh PATH/TO/fuzz_data [SECONDS]
# A crash leaves its input in the current directory.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
exec "$here/../short_run.sh" "${1:?usage: run_short.sh PATH/TO/fuzz_data [SECONDS]}" "${2:-30}" "$here/corpus" \
  -max_len=16384 -timeout=20
