#include "FontWarmUp.h"

#include <fontconfig/fontconfig.h>

// fontconfig is safe to use from several threads; Qt's own initialisation
// later finds the configuration loaded and goes on from there.
FontWarmUp::FontWarmUp() : m_thread([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp()
{
    m_thread.join();
}
