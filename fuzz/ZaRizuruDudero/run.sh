#!/bin/sh
# Builds the resume parser's fuzz target with clang-14 and runs it for a while, seeded with
# the fixture corpus. Usage: fuzz/ZaRizuruDudero/run.sh [seconds, default 120]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${FUZZ_BUILD:-$here/../../build/fuzz-zrd}
secs=${1:-120}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j4
mkdir -p "$build/corpus"
"$build/fuzz_resparser" -max_total_time="$secs" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$build/corpus" "$here/../../tests/fixtures/resumes"
