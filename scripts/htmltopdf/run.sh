#!/bin/sh
# Remakes the converter's PDF fixtures from their HTML sources:
# tests/fixtures/convert/pdf/<name>.html -> <name>.pdf (the expected texts are written by hand).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${HTMLTOPDF_BUILD:-$here/../../build/htmltopdf}
fixtures=$(cd "$here/../../tests/fixtures/convert/pdf" && pwd)
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j4
set --
for f in "$fixtures"/*.html; do set -- "$@" "$f" "${f%.html}.pdf"; done
QT_QPA_PLATFORM=offscreen QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu" "$build/htmltopdf" "$@"
