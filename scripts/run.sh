#!/bin/sh
# Installs what is missing, builds Vantorel and starts it.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" build
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release -DVANTOREL_TESTS=OFF -DVANTOREL_BENCH=OFF >/dev/null
cmake --build "$top/build" --target Vantorel -j "$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Vantorel is built ($top/build/Vantorel) but cannot start: no graphical display is set (DISPLAY is empty)."
  echo "Run it from a desktop session, or under Xvfb: xvfb-run $top/build/Vantorel"
  exit 1
fi
exec "$top/build/Vantorel" "$@"
