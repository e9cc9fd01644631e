#!/usr/bin/env bash
# Installs what is missing, configures, builds and starts Kolvar from its program folder.
# Needs a display: a desktop session, or a virtual one (xvfb-run -a bash scripts/run.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${KOLVAR_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. Start Kolvar in a desktop session, or run: xvfb-run -a bash scripts/run.sh" >&2
  exit 1
fi
exec "$build/Kolvar/Kolvar"
