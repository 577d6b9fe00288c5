#!/usr/bin/env bash
# Eight games saving into one shared folder at once, over a real network file
# system: a private sshd on 127.0.0.1 exports a temporary folder, mounted with
# sshfs four times, as four computers of a classroom would; the games save
# through different mounts. Skipped (exit 77, with one line saying why) where
# the machine offers no FUSE or no sshd.
# Usage: over-sshfs.sh <tst_gelijktijdigopslaan>
set -euo pipefail
test_program=$1

source "$(dirname "$0")/../doubles/sshd-export.sh"

# Mounted as the README prescribes for a shared score folder: without sshfs's
# own cache of names and attributes, and without the kernel's, every computer
# sees a list as soon as another one renamed it into place. With the defaults
# a mount keeps an old size for up to 20 seconds and reads a newer list cut
# short.
for n in 1 2 3 4; do
    mount_export "$work/computer$n" dir_cache=no,attr_timeout=0,entry_timeout=0
done
echo "sshd on 127.0.0.1:$port, the shared folder mounted ${#mounts[@]} times with sshfs"

ONTHOUDTAL_GEDEELDE_MAPPEN=$(IFS=:; echo "${mounts[*]}") \
    "$test_program" eightGamesSavingAtOnceKeepTheTenBestOfAll
