#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite. Needs no
# display and no sound card.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh scripts/packages-build.txt scripts/packages-test.txt
scripts/build.sh
cd build
ctest --output-on-failure --parallel "$(nproc)"
