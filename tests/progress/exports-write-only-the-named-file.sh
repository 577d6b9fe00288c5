#!/usr/bin/env bash
# `onthoudtal --voortgang-export` into a folder another account can write, as
# a class's shared folder is: a link that account lays at the name, or swaps
# in for every new name beside it, never makes the export write the user's
# own private file; a full temporary folder is a failure the user is told
# of; both kinds of export take their permission bits from the umask.
# Usage: exports-write-only-the-named-file.sh <program>
set -euo pipefail
program=$1
if [[ $(id -u) -ne 0 ]]; then
    echo "skipped: making a second account needs root"
    exit 77
fi

work=$(mktemp -d -p /var/tmp)
chmod 755 "$work"
tag=$$
shared=$work/gedeeld
group=otexp$tag
other=otexpb$tag
attacker=
cleanup() {
    [[ -n $attacker && -f $shared/aanvaller.pid ]] && kill "$(cat "$shared/aanvaller.pid")" 2>/dev/null
    userdel "$other" 2>/dev/null || true
    groupdel "$group" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
groupadd "$group"
useradd -M -g "$group" "$other"
as_other() { (cd "$work" && runuser -u "$other" -- "$@"); }

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
home=$work/home
mkdir -m 700 "$home"
secret=$home/geheim.txt
echo "alleen van mij" >"$secret"
chmod 600 "$secret"
mkdir "$shared"
chgrp "$group" "$shared"
chmod 2775 "$shared"
run() {
    status=0
    env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/data" LC_ALL=C.UTF-8 \
        TMPDIR="${tmpdir:-/tmp}" timeout 30 "$program" "$@" >"$home/out" 2>"$home/err" || status=$?
}
secret_intact() { [[ $(cat "$secret") == "alleen van mij" && ! -L $secret ]]; }

# A link at the name: replaced by the export, the file it points at untouched.
for kind in csv xlsx; do
    as_other ln -s "$secret" "$shared/export.$kind"
    run --voortgang-export "$shared/export.$kind"
    [[ $status -eq 0 ]] || fail "the $kind export through a link ends with $status: $(cat "$home/err")"
    secret_intact || fail "the $kind export wrote the file another account's link points at"
    [[ -f $shared/export.$kind && ! -L $shared/export.$kind ]] ||
        fail "the $kind export left a link at its name"
done

# A link swapped in for every new name that appears beside the export.
as_other python3 -c '
import os, sys
folder, target = sys.argv[1], sys.argv[2]
with open(os.path.join(folder, "aanvaller.pid"), "w") as pid:
    pid.write(str(os.getpid()))
seen = set()
while True:
    for name in os.listdir(folder):
        if name.startswith("export.") and name.count(".") > 1 and name not in seen:
            seen.add(name)
            link = os.path.join(folder, ".l" + name)
            try:
                os.symlink(target, link)
                os.rename(link, os.path.join(folder, name))
            except OSError:
                pass
' "$shared" "$secret" &
attacker=$!
sleep 0.5
written=0
for round in $(seq 10); do
    for kind in xlsx csv; do
        rm -f "$shared/export.$kind"
        run --voortgang-export "$shared/export.$kind"
        secret_intact || fail "round $round: the $kind export was raced into a private file"
        if [[ $status -eq 0 ]]; then
            written=$((written + 1))
            [[ -f $shared/export.$kind && ! -L $shared/export.$kind ]] ||
                fail "round $round: the $kind export ended 0 without a file of its own at the name"
        else
            grep -q "^onthoudtal: .*kon niet geschreven worden" "$home/err" ||
                fail "round $round: a raced $kind export says: $(cat "$home/err")"
            [[ -L $shared/export.$kind ]] && fail "round $round: a raced $kind export left a link"
        fi
    done
done
kill "$(cat "$shared/aanvaller.pid")"
wait "$attacker" 2>/dev/null || true
attacker=
echo "$written of 20 raced exports were written; the private file stayed as it was"

# The same permission bits for both kinds, as the umask gives them.
for mask in 022 077; do
    for kind in csv xlsx; do
        rm -f "$home/umask.$kind"
        (umask $mask && run --voortgang-export "$home/umask.$kind" && [[ $status -eq 0 ]]) ||
            fail "the $kind export failed under umask $mask"
        want=$(printf '%o' $((0666 & ~8#$mask)))
        got=$(stat -c %a "$home/umask.$kind")
        [[ $got == "$want" ]] || fail "under umask $mask the $kind export is $got, not $want"
    done
done

# A temporary folder with no room left: the export fails, and says so.
if unshare -m true 2>/dev/null; then
    status=0
    unshare -m bash -c '
        set -e
        mount --make-rprivate /
        mount -t tmpfs -o size=64k tmpfs /tmp
        head -c 1M /dev/zero >/tmp/vol 2>/dev/null || true
        env -i PATH=/usr/bin:/bin HOME="$1" XDG_DATA_HOME="$1/data" LC_ALL=C.UTF-8 TMPDIR=/tmp \
            timeout 30 "$2" --voortgang-export "$1/vol.xlsx" >"$1/out" 2>"$1/err"
    ' bash "$home" "$program" || status=$?
    [[ $status -eq 1 ]] || fail "the workbook export with a full temporary folder ends with $status"
    [[ $(wc -l <"$home/err") -eq 1 ]] && grep -q "^onthoudtal: .*kon niet geschreven worden" "$home/err" ||
        fail "the workbook export with a full temporary folder says: $(cat "$home/err")"
    [[ -e $home/vol.xlsx ]] && fail "the workbook export with a full temporary folder left a file"
else
    echo "no mount namespace here: the full temporary folder is not tried"
fi

[[ $failures -eq 0 ]] || exit 1
echo "the exports wrote only the files named"
