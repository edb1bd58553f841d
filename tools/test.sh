#!/usr/bin/env bash
# One command from a fresh Debian machine to a full test run: set up, build, run every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
"$root/tools/build.sh"
cd "${TARVIX_BUILD_DIR:-$root/build}"
ctest --output-on-failure -j "${TARVIX_JOBS:-$(nproc)}" "$@"
