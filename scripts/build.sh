#!/usr/bin/env bash
# Configures and builds Vantor (Release) in build/ at the top of the tree.
# VANTOR_WERROR=ON makes warnings errors (CI sets it); VANTOR_JOBS sets the
# number of parallel compile jobs (default: the number of cores).
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cmake -S "$top" -B "$top/build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DVANTOR_WERROR="${VANTOR_WERROR:-OFF}"
cmake --build "$top/build" -j "${VANTOR_JOBS:-$(nproc)}" "$@"
