#!/usr/bin/env bash
# Fuzzes the shared-scores helper (onthoudtal-scores) with libFuzzer for a
# bounded time: its input of candidates, and the score file it reads checked
# against the game's own reader.
# Usage: scripts/fuzz-scorehelper.sh [seconds, default 120]
# Builds with clang (AddressSanitizer and UndefinedBehaviorSanitizer) into its
# own folder, build-fuzz; the normal build and test run are not touched.
# New inputs are kept in build-fuzz/corpus-scorehelper; a crashing input is
# left in build-fuzz/ and the script fails. Copy such a file into
# tests/fuzz/scorehelper/corpus to keep it checked by every ctest run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-120}"

scripts/install-deps.sh scripts/packages-build.txt scripts/packages-fuzz.txt

sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DBUILD_TESTING=ON -DONTHOUDTAL_FUZZ=ON >/dev/null
cmake --build build-fuzz --target fuzz_scorehelper --parallel "$(nproc)"

mkdir -p build-fuzz/corpus-scorehelper
cd build-fuzz
export QT_QPA_PLATFORM=offscreen LC_ALL=C
./tests/fuzz/scorehelper/fuzz_scorehelper corpus-scorehelper ../tests/fuzz/scorehelper/corpus \
    ../tests/fuzz/scores/corpus -dict=../tests/fuzz/scorehelper/scorehelper.dict \
    -max_total_time="$seconds" -max_len=70000 -rss_limit_mb=2048 \
    -timeout=10 -print_final_stats=1
