#!/usr/bin/env bash
# Installs what is missing, builds Vantor and starts it on the user's display.
# Arguments are passed to vantor.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$top/scripts/setup-debian.sh"
bash "$top/scripts/build.sh" --target vantor
exec "$top/build/vantor" "$@"
