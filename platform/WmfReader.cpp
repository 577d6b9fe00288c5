#include "WmfReader.h"

// The libwmf-backed reader replaces this first version, which knows no
// metafile yet and so shows every one as an empty control.
Picture readWindowsMetafile(const QByteArray& /*bytes*/)
{
    return {};
}
