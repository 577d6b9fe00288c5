#include "FontWarmUp.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <fontconfig/fontconfig.h>

// fontconfig is safe to use from several threads; Qt's own initialisation
// later finds the configuration loaded and goes on from there.
FontWarmUp::FontWarmUp() : m_thread([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp()
{
    m_thread.join();
}

// Qt's font database is shared by all threads and guarded by a lock of its
// own, and so is what a family resolves to; the faces themselves are kept per
// thread, so the window's thread still opens its own.
QtFontWarmUp::QtFontWarmUp(QList<QFont> fonts)
    : m_thread([fonts = std::move(fonts)] {
          QFontDatabase::families();
          for (const QFont& font : fonts)
              QFontMetrics(font).height();
      })
{
}

QtFontWarmUp::~QtFontWarmUp()
{
    m_thread.join();
}
