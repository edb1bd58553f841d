#!/usr/bin/env bash
# Configures and builds Tarvix. TARVIX_BUILD_DIR picks the folder (default build),
# TARVIX_SANITIZE=1 builds with address and undefined-behaviour sanitizers.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${TARVIX_BUILD_DIR:-$root/build}"
type="${TARVIX_BUILD_TYPE:-RelWithDebInfo}"
san="${TARVIX_SANITIZE:-0}"
jobs="${TARVIX_JOBS:-$(nproc)}"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DTARVIX_SANITIZE="$san" \
  -DTARVIX_WERROR="${TARVIX_WERROR:-OFF}" > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
cmake --build "$dir" -j "$jobs"
