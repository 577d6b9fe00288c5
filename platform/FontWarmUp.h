#pragma once

#include <QFont>
#include <QList>

#include <thread>

// Reads the font configuration (fontconfig's files and caches) on a thread of
// its own while the program connects to the window system, so that the first
// window's text does not wait for it. The program's fonts are then matched
// from what is already read.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread m_thread;
};

// Once the application object exists: fills Qt's font database and finds the
// given fonts' faces on a thread of its own while the first window is built,
// so that the window finds its fonts resolved. Made after the application
// object, and so ended before it.
class QtFontWarmUp
{
public:
    explicit QtFontWarmUp(QList<QFont> fonts);
    ~QtFontWarmUp();
    QtFontWarmUp(const QtFontWarmUp&) = delete;
    QtFontWarmUp& operator=(const QtFontWarmUp&) = delete;

private:
    std::thread m_thread;
};
