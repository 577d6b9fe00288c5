#pragma once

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
