#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>

// The pictures built into the program.
namespace EmbeddedPictures {
QImage logo();           // the makers' logo, 360 × 204
QIcon introIcon();       // the intro's window icon, 32 × 32
QImage infoIcon();       // 42 × 42 icons of the exercise screen
QImage musicIcon();
QImage tuneIcon();
QImage helpIcon();
QImage settingsIcon();
QImage closeIcon();
QImage rightSign();      // 32 × 32 signs after an answer check
QImage wrongSign();
QCursor handCursor();    // pointing hand, hot spot at 13, 5
} // namespace EmbeddedPictures
