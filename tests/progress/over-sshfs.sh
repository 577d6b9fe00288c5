#!/usr/bin/env bash
# A pupil's home folder on a network file system, as schools mount homes: a
# private sshd on 127.0.0.1 exports a temporary folder, mounted twice with
# sshfs as two computers the pupil is logged in on at once. Mounted with
# sshfs's own defaults (its caches of names and attributes and the kernel's
# page cache), as LTSP mounts homes. Skipped (exit 77, with one line saying
# why) where the machine offers no FUSE or no sshd.
# Usage: over-sshfs.sh <tst_netwerkgeschiedenis>
set -euo pipefail
test_program=$1

source "$(dirname "$0")/../doubles/sshd-export.sh"

# idmap=none is sshfs's default, named only because an option must be given.
for n in 1 2; do
    mount_export "$work/computer$n" idmap=none
done
echo "sshd on 127.0.0.1:$port, the home folder mounted ${#mounts[@]} times with sshfs's defaults"

ONTHOUDTAL_NETWERKMAPPEN=$(IFS=:; echo "${mounts[*]}") "$test_program"
