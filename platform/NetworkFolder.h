#pragma once

#include <QString>

// Whether `map` lies on a file system served from another computer (NFS,
// SMB/CIFS, sshfs and other FUSE mounts, AFS, Ceph...). There SQLite's
// write-ahead log, which shares memory between the programs on one computer,
// is not safe, nor are locks that only this computer's kernel sees. A folder
// that does not exist yet is judged by the nearest one above it that does.
bool opNetwerkschijf(const QString& map);

// The file-system type statfs reports, for `opNetwerkschijf`'s verdict.
bool isNetwerkschijfSoort(unsigned long soort);
