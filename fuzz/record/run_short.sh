#!/usr/bin/env bash
# A short fuzz run for CI: about 30 seconds of fuzz_record over a scratch copy of the corpus kept beside
# this script, with the format's words from record.dict. Builds nothing.
#   run_short.sh PATH/TO/fuzz_record [SECONDS]
# A crash, a refusal that names no line or a record that does not read back ("RECORD-FUZZ:") leaves its
# input in the current directory.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
exec "$here/../short_run.sh" "${1:?usage: run_short.sh PATH/TO/fuzz_record [SECONDS]}" "${2:-30}" "$here/corpus" \
  -max_len=16384 -dict="$here/record.dict" -timeout=20
