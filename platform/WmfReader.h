#pragma once

#include "Picture.h"

#include <QByteArray>

// Reads a Windows Metafile (placeable or not) into drawing commands.
// A malformed or truncated file gives a null picture, and so does one that
// saves more drawing states than a drawing needs (see MetafileRecords.h).
Picture readWindowsMetafile(const QByteArray& bytes);
