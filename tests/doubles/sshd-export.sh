# Sourced by the tests that need a network file system: a private sshd on
# 127.0.0.1 exports the temporary folder $work/export, and mount_export lays
# one sshfs mount of it, as one computer of a classroom would. Skips the test
# (exit 77, with one line saying why) where the machine offers no FUSE or no
# sshd; everything is taken down again when the test ends.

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

# mount_export <mount point> <sshfs options>
mount_export() {
    mkdir "$1"
    sshfs -p "$port" -o "$2" \
        -o "IdentityFile=$work/userkey,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,BatchMode=yes" \
        "root@127.0.0.1:$work/export" "$1"
    mounts+=("$1")
}
