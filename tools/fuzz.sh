#!/usr/bin/env bash
# Fuzzes the scene loader with libFuzzer: ./tools/fuzz.sh [SECONDS] (default 60).
# Builds with clang and the address and undefined-behaviour sanitizers into build-fuzz/ (TARVIX_FUZZ_DIR),
# seeds from the good and bad scene files of the tests, keeps what it finds in build-fuzz/corpus/ and
# writes a crashing input as build-fuzz/crash-* (rerun it: build-fuzz/tests/scene_loader_fuzz FILE).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
dir="${TARVIX_FUZZ_DIR:-$root/build-fuzz}"
if ! command -v clang++ > /dev/null; then
  echo "fuzz: needs clang++ with libFuzzer (Debian: apt-get install clang)" >&2
  exit 1
fi
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTARVIX_FUZZ=ON -DTARVIX_SANITIZE=ON -DTARVIX_BUILD_BENCH=OFF > "$dir.configure.log" 2>&1 ||
  { cat "$dir.configure.log"; exit 1; }
cmake --build "$dir" -j "${TARVIX_JOBS:-$(nproc)}" --target scene_loader_fuzz
mkdir -p "$dir/corpus"
data="$root/tests/engine/data"
"$dir/tests/scene_loader_fuzz" "$dir/corpus" "$data/good" "$data/bad" \
  -dict="$root/tests/fuzz/scene.dict" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 -artifact_prefix="$dir/" -print_final_stats=1
