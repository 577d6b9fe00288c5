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

source "$(dirname "$0")/../doubles/sshd-export.sh"

for n in 1 2; do
    mount_export "$work/computer$n" "$options"
done
echo "sshd on 127.0.0.1:$port, the home folder mounted ${#mounts[@]} times with sshfs ($options)"

ONTHOUDTAL_NETWERKMAPPEN=$(IFS=:; echo "${mounts[*]}") "$test_program"
