#pragma once

#include <QString>

// Hands a link to the desktop: a "mailto:" link to the mail program, a web
// address to the browser.
class Browser {
public:
    virtual ~Browser() = default;
    virtual void navigate(const QString& link, const QString& targetFrame = QString()) = 0;
};

class DesktopBrowser final : public Browser {
public:
    void navigate(const QString& link, const QString& targetFrame) override;
};
