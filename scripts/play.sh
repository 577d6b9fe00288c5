#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game from its program
# folder (the music is found under the working folder).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh scripts/packages-build.txt
scripts/build.sh
cd build/programma
exec ./onthoudtal
