#pragma once

#include "Picture.h"

#include <QByteArray>

// Reads a Windows Metafile (placeable or not) into drawing commands.
// A malformed or truncated file gives a null picture.
Picture readWindowsMetafile(const QByteArray& bytes);
