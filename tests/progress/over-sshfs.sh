#!/usr/bin/env bash
# A pupil's history in a home folder on a network file system, as schools
# mount homes: a private sshd on 127.0.0.1 exports a temporary folder, mounted
# twice with sshfs as two computers the pupil is logged in on at once. Skipped
# (exit 77, with one line saying why) where the machine offers no FUSE or no
# sshd.
# Usage: over-sshfs.sh <tst_netwerkgeschiedenis> [sshfs options]
set -euo pipefail
test_program=$1
# Mounted without sshfs's caches and the kernel's page cache of file data
# (direct_io): with the page cache a computer reads back its own stale pages
# of a history the other one changed, and rows are lost (seen here with the
# options of the shared score folder alone: 39 and 2 of 40 rows kept).
options=${2:-dir_cache=no,attr_timeout=0,entry_timeout=0,direct_io}

skip() { echo "skipped: $*"; exit 77; }
[[ -c /dev/fuse && -r /dev/fuse && -w /dev/fuse ]] || skip "no usable /dev/fuse on this machine"
command -v sshfs >/dev/null || skip "sshfs is not installed"
command -v fusermount3 >/dev/null || skip "fusermount3 is not installed"
sshd=/usr/sbin/sshd
[[ -x $sshd ]] || skip "sshd is not installed"
[[ $(id -u) -eq 0 ]] || skip "a private sshd needs root here"

work=$(mktemp -d)
mounts=()
cleanup() {
    for m in "${mounts[@]}"; do fusermount3 -u "$m" 2>/dev/null || true; done
    [[ -f $work/sshd.pid ]] && kill "$(cat "$work/sshd.pid")" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/export" /run/sshd
ssh-keygen -q -t ed25519 -N '' -f "$work/hostkey"
ssh-keygen -q -t ed25519 -N '' -f "$work/userkey"
cp "$work/userkey.pub" "$work/authorized_keys"
chmod 600 "$work/authorized_keys"

# A free port on the loopback address, chosen by trying.
port=
for _ in $(seq 20); do
    candidate=$((20000 + RANDOM % 40000))
    cat >"$work/sshd_config" <<CONFIG
Port $candidate
ListenAddress 127.0.0.1
HostKey $work/hostkey
AuthorizedKeysFile $work/authorized_keys
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
StrictModes no
UsePAM no
PidFile $work/sshd.pid
Subsystem sftp internal-sftp
CONFIG
    if "$sshd" -f "$work/sshd_config" -E "$work/sshd.log"; then
        for _ in $(seq 50); do
            [[ -s $work/sshd.pid ]] && break
            sleep 0.1
        done
        if [[ -s $work/sshd.pid ]]; then
            port=$candidate
            break
        fi
    fi
done
[[ -n $port ]] || { cat "$work/sshd.log" >&2; echo "sshd did not start" >&2; exit 1; }

for n in 1 2; do
    mkdir "$work/computer$n"
    sshfs -p "$port" -o "$options" \
        -o "IdentityFile=$work/userkey,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,BatchMode=yes" \
        "root@127.0.0.1:$work/export" "$work/computer$n"
    mounts+=("$work/computer$n")
done
echo "sshd on 127.0.0.1:$port, the home folder mounted ${#mounts[@]} times with sshfs ($options)"

ONTHOUDTAL_NETWERKMAPPEN=$(IFS=:; echo "${mounts[*]}") "$test_program"
