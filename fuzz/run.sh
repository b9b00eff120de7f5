#!/bin/sh
# Builds the fuzz targets of the converter's readers and of the sample mail driver's reader
# ("mail": parsing with attachment saving) with clang-14 and runs each for a while.
# Usage: fuzz/run.sh [seconds per reader, default 120] [readers, default "doc rtf html pdf mail"]
# FUZZ_MAX_LEN (bytes, default 65536) and FUZZ_RSS_MB (default 2048) set the largest input
# and the memory limit: a run with large inputs and a tight limit shows the readers' bounds.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${FUZZ_BUILD:-$here/../build/fuzz}
secs=${1:-120}
readers=${2:-"doc rtf html pdf mail"}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j4
for r in $readers; do
  work="$build/corpus-$r"
  mkdir -p "$work"
  # The converter's test fixtures seed the corpus beside the small hand-made inputs.
  for f in "$here/../tests/fixtures/convert/"*."$r" "$here/../tests/fixtures/convert/pdf/"*."$r"; do [ -f "$f" ] && cp "$f" "$work/"; done
  # The mail reader is seeded with the driver's test messages.
  if [ "$r" = mail ]; then
    for f in "$here/../tests/fixtures/mail/Maildir/"*/* "$here/../tests/fixtures/mail/local.mbox"; do [ -f "$f" ] && cp "$f" "$work/"; done
  fi
  echo "== $r: ${secs}s"
  "$build/fuzz_$r" -max_total_time="$secs" -max_len="${FUZZ_MAX_LEN:-65536}" -timeout=10 -rss_limit_mb="${FUZZ_RSS_MB:-2048}" \
    -print_final_stats=1 "$work" $( [ -d "$here/corpus/$r" ] && echo "$here/corpus/$r" )
done
