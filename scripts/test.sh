#!/usr/bin/env bash
# Installs what is missing, builds Vantor with its tests and benchmarks, and
# runs every test with CTest. Arguments are passed to ctest (-L unit, say).
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$top/scripts/setup-debian.sh"
bash "$top/scripts/build.sh"
cd "$top/build"
# Each end-to-end test starts its own X server, so tests may run side by side.
exec ctest --output-on-failure -j "${VANTOR_JOBS:-$(nproc)}" "$@"
