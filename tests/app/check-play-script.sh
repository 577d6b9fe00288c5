#!/usr/bin/env bash
# scripts/play.sh on a source tree whose game is built and unchanged since:
# it starts the game at once, without running the build tool, and hands its
# options on (here --version, which needs no display).
# Usage: check-play-script.sh <source folder> <built onthoudtal>
set -euo pipefail
source=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

tree=$work/tree
mkdir -p "$tree/scripts" "$tree/build/programma"
cp "$source/scripts/play.sh" "$source/scripts/install-deps.sh" "$tree/scripts/"
echo bash >"$tree/scripts/packages-build.txt"
ln -s "$program" "$tree/build/programma/onthoudtal"
touch "$tree/build/CMakeCache.txt"
touch -d '1 minute ago' "$tree/scripts/"*
touch "$tree/build/play-built.stamp"
# A build tool that notes when it is asked, and fails.
mkdir "$work/bin"
printf '#!/bin/sh\necho "cmake $*" >>"%s/cmake-ran"\nexit 1\n' "$work" >"$work/bin/cmake"
chmod +x "$work/bin/cmake"

status=0
out=$(PATH="$work/bin:$PATH" timeout 60 "$tree/scripts/play.sh" --version 2>"$work/err") || status=$?
[[ $status -eq 0 ]] || fail "play.sh --version ends with status $status: $(cat "$work/err")"
[[ $out =~ ^onthoudtal\ [0-9]+(\.[0-9]+)+$ ]] || fail "play.sh --version prints '$out'"
[[ -e $work/cmake-ran ]] && fail "an unchanged build was handed to the build tool: $(cat "$work/cmake-ran")"

# A changed source file is built first.
touch "$tree/scripts/packages-build.txt"
status=0
PATH="$work/bin:$PATH" timeout 60 "$tree/scripts/play.sh" --version >/dev/null 2>"$work/err" || status=$?
grep -q -- '--build build' "$work/cmake-ran" 2>/dev/null || fail "a changed source was not built"
[[ $status -eq 1 ]] || fail "a failed build ends with status $status, not 1"

# A build that runs shows how far it is on one line, not the build's output,
# which goes to the log.
cat >"$work/bin/cmake" <<'BUILD'
#!/bin/sh
for step in 4 17 33 50 66 83 100; do
    echo "[ $step%] Building CXX object app/CMakeFiles/onthoudtal_app.dir/Stap$step.cpp.o"
    echo "a compiler warning" >&2
done
echo "[100%] Built target onthoudtal"
BUILD
touch "$tree/scripts/packages-build.txt"
status=0
out=$(PATH="$work/bin:$PATH" timeout 60 "$tree/scripts/play.sh" --version 2>&1) || status=$?
[[ $status -eq 0 ]] || fail "play.sh after a successful build ends with status $status: $out"
progress=$(grep '^Building:' <<<"$out" || true)
[[ $progress == "Building: 4% 17% 33% 50% 66% 83% 100%" ]] ||
    fail "without a terminal the build's progress reads '$progress' in: $out"
grep -q -e 'Building CXX' -e 'warning' <<<"$out" && fail "the build's own output is shown: $out"
grep -q 'Stap17.cpp.o' "$tree/build/play-build.log" || fail "the build's output is not in its log"
[[ $(tail -n 1 <<<"$out") =~ ^onthoudtal\ [0-9] ]] || fail "the game did not start after the build: $out"

# On a terminal the one line is written over in place.
touch "$tree/scripts/packages-build.txt"
out=$(PATH="$work/bin:$PATH" TERM=dumb timeout 60 script -qec "'$tree/scripts/play.sh' --version" /dev/null)
[[ $out == *$'\r\e[KBuilding:  50%  Stap50.cpp\r\e[KBuilding:  66%  Stap66.cpp\r'* ]] ||
    fail "on a terminal the progress is not one line written over: $(cat -v <<<"$out")"
grep -q -e 'Building CXX' -e 'warning' <<<"$out" && fail "the build's own output is shown: $out"

[[ $failures -eq 0 ]] || exit 1
echo "scripts/play.sh starts an unchanged game at once, hands its options on, and shows a build's progress on one line"
