#!/usr/bin/env bash
# The browser tests: the page of build/web/ (scripts/web builds it) in Debian's chromium, headless,
# driven by playwright-core (scripts/bootstrap installs it into tests/web/node_modules). The comparisons
# with the desktop run the native program of a native build (desktop.test.js says which).
#
# A missing tool is a skip (exit 77) with the reason; with BRAKKMARCH_WEB_REQUIRED=1 (.ci/run, where
# everything is installed) it is a failure.
set -euo pipefail
# The desktop program may be named from where this was started (.ci/run names build/ci's); it is found
# from the tests' own folder below.
if [[ -n ${BRAKKMARCH_NATIVE:-} && $BRAKKMARCH_NATIVE != /* ]]; then
    export BRAKKMARCH_NATIVE=$PWD/$BRAKKMARCH_NATIVE
fi
cd "$(dirname "$0")"

missing() {
    echo "tests/web: $1" >&2
    if [[ ${BRAKKMARCH_WEB_REQUIRED:-0} == 1 ]]; then exit 1; fi
    echo "tests/web: skipped" >&2
    exit 77
}

command -v node >/dev/null || missing "node not found (scripts/bootstrap installs nodejs)"
if [[ -n ${BRAKKMARCH_CHROMIUM:-} ]]; then
    [[ -x $BRAKKMARCH_CHROMIUM ]] || missing "BRAKKMARCH_CHROMIUM names no program: $BRAKKMARCH_CHROMIUM"
else
    command -v chromium >/dev/null || command -v chromium-browser >/dev/null ||
        missing "chromium not found (scripts/bootstrap installs Debian's chromium)"
fi
[[ -f node_modules/playwright-core/package.json ]] ||
    missing "playwright-core is not installed (scripts/bootstrap installs it with npm ci in tests/web)"
[[ -f ${BRAKKMARCH_WEB_SITE:-../../build/web}/index.html ]] || missing "no page in build/web (run scripts/web)"

# One browser at a time: the page's software GL takes a core of its own.
exec node --test --test-concurrency=1 play.test.js desktop.test.js
