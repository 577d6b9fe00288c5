#pragma once

#include <QString>

// The makers' addresses, shown on the about screen and used unchanged in the
// links it hands to the browser.
namespace Makers
{
inline const QString email = QStringLiteral("info@veloma.example");
inline const QString website = QStringLiteral("https://www.veloma.example");

// "mailto:" + the address + the subject, handed over as written: the
// subject's spaces, commas and points are not encoded here.
inline QString mailLink()
{
    return QStringLiteral("mailto:") + email +
           QStringLiteral("?subject=Een bedenking, een vraagje, ... voor Veloma.");
}

// The website opens in a new browser window.
inline const QString newWindowTarget = QStringLiteral("_new");
} // namespace Makers
