#!/usr/bin/env bash
# The performance report: set up, build, measure on this machine, print the README's performance section.
#   tools/report.sh            print it
#   tools/report.sh --write    and put it into README.md
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
"$root/tools/build.sh" >/dev/null
exec python3 "$root/tools/report/report.py" --build "${TARVIX_BUILD_DIR:-$root/build}" "$@"
