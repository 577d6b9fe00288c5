#pragma once

#include "Picture.h"

#include <QString>

// Loads picture files for the screens' picture controls.
class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    // A missing, unreadable or malformed file gives a null picture, and so
    // does one that would hold its decoder far longer than a picture needs.
    virtual Picture load(const QString& path) = 0;
};

// JPEG, GIF, BMP and ICO through Qt's image readers; Windows Metafiles
// through our own reader. The file name is matched without regard to case.
class FilePictureLoader final : public PictureLoader {
public:
    Picture load(const QString& path) override;
};
