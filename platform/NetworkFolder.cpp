#include "NetworkFolder.h"

#include <QFile>
#include <QFileInfo>

#include <sys/vfs.h>

#include <cerrno>

bool isNetwerkschijfSoort(unsigned long soort)
{
    // The kernel's magic numbers (linux/magic.h and the file systems' own
    // headers); FUSE covers sshfs, and also a local FUSE file system, where a
    // lock file costs little more than a kernel lock.
    switch (soort & 0xFFFFFFFFUL) {
    case 0x6969UL:     // NFS
    case 0xFF534D42UL: // CIFS
    case 0x517BUL:     // SMB
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE (sshfs)
    case 0x5346414FUL: // AFS (OpenAFS)
    case 0x6B414653UL: // AFS (kernel)
    case 0x00C36400UL: // Ceph
    case 0x47504653UL: // GPFS
    case 0x0BD00BD0UL: // Lustre
    case 0x01021997UL: // 9P (v9fs)
    case 0x19830326UL: // FhGFS / BeeGFS
        return true;
    default:
        return false;
    }
}

bool opNetwerkschijf(const QString& map)
{
    QString pad = QFileInfo(map).absoluteFilePath();
    for (;;) {
        struct statfs schijf = {};
        const QByteArray naam = QFile::encodeName(pad);
        int uitkomst;
        do
            uitkomst = ::statfs(naam.constData(), &schijf);
        while (uitkomst != 0 && errno == EINTR);
        if (uitkomst == 0)
            return isNetwerkschijfSoort(static_cast<unsigned long>(schijf.f_type));
        const QString boven = QFileInfo(pad).path();
        if (errno != ENOENT || boven == pad)
            return false;
        pad = boven;
    }
}
