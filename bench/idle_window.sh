#!/usr/bin/env bash
# CPU cost of an open, idle plug-in window: opens the built bundle's window through the VST3 boundary in
# the project's test host under a private Xvfb, leaves it idle and prints the host process's CPU time over
# the wall time, at scales 1.0 and 1.4, without a pattern and with an eight-bar one.
# Usage: bench/idle_window.sh [seconds, default 20]   (after a build into build/)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-20}"
host="build/tests/host/host_tests_artefacts/Release/host_tests"
[ -x "$host" ] || { echo "build first: $host is missing" >&2; exit 2; }

# Large enough for the window at scale 1.4 with the host's drop area under it.
for scale in 1.0 1.4; do
    for pattern in empty pattern; do
        xvfb-run -a -s "-screen 0 2200x1700x24" "$host" --idle-window "$scale" "$seconds" "$pattern"
    done
done
