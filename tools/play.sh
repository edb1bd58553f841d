#!/usr/bin/env bash
# One command from a fresh Debian machine to the game's window: set up, build, play.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
TARVIX_BUILD_TYPE=Release "$root/tools/build.sh"
exec "${TARVIX_BUILD_DIR:-$root/build}/tarvix" "$@"
