#include "TitleBar.h"

#include "X11Frame.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace
{

// The Motif window-manager hints, as every X11 window manager reads them.
constexpr std::uint32_t HintsFunctions = 1U << 0;
constexpr std::uint32_t HintsDecorations = 1U << 1;
constexpr std::uint32_t FunctionResize = 1U << 1;
constexpr std::uint32_t FunctionMove = 1U << 2;
constexpr std::uint32_t FunctionClose = 1U << 5;
constexpr std::uint32_t DecorationBorder = 1U << 1;
constexpr std::uint32_t DecorationTitle = 1U << 3;
constexpr std::uint32_t DecorationMenu = 1U << 4;

// Resizing stays allowed: a window manager maximises only a window it may
// resize (openbox refuses otherwise), and a fixed-size window is kept at its
// size by its size hints.
void writeMotifHints(std::uint32_t window, TitleBar kind)
{
    switch (kind) {
    case TitleBar::None:
        X11Frame::writeMotifHints(window, HintsDecorations, 0, 0);
        return;
    case TitleBar::Bare:
        X11Frame::writeMotifHints(window, HintsFunctions | HintsDecorations,
                                  FunctionMove | FunctionResize,
                                  DecorationBorder | DecorationTitle);
        return;
    case TitleBar::WithClose:
        X11Frame::writeMotifHints(window, HintsFunctions | HintsDecorations,
                                  FunctionMove | FunctionResize | FunctionClose,
                                  DecorationBorder | DecorationTitle | DecorationMenu);
        return;
    }
}

// Openbox reads the Motif hints only as "title bar or none", and draws
// minimise and maximise on every window but a toolbar or a menu. So there
// every window with a title bar is typed a toolbar, which leaves it only the
// close button (each screen answers that one itself). Openbox maximises no
// toolbar, so a maximised screen is laid over the work area by hand; it
// keeps its maximised state, and openbox offers no way to change its size.
bool underOpenbox()
{
    return X11Frame::windowManagerName() == "Openbox";
}

// Once openbox has framed the window (a few event rounds after mapping).
void coverWorkAreaWhenFramed(QWidget& window)
{
    auto tries = std::make_shared<QElapsedTimer>();
    tries->start();
    auto* poll = new QTimer(&window);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, &window,
                     [poll, tries, w = QPointer<QWidget>(&window)] {
                         if (!w || !w->isVisible() ||
                             X11Frame::coverWorkArea(std::uint32_t(w->internalWinId())) ||
                             tries->elapsed() > 2000)
                             poll->deleteLater();
                     });
    poll->start();
}

// Qt writes its own hints whenever it makes the native window; ours go on
// top just before the window is mapped, when the window manager reads them.
class TitleBarWriter final : public QObject
{
public:
    TitleBarWriter(QWidget& window, TitleBar kind) : QObject(&window), m_kind(kind)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::WinIdChange)
            return false;
        auto& window = *static_cast<QWidget*>(watched);
        const auto id = std::uint32_t(window.internalWinId());
        if (id == 0)
            return false;
        if (event->type() == QEvent::Show && m_kind != TitleBar::None && underOpenbox()) {
            // Openbox gives a toolbar the resize grip and the moves the
            // Motif functions leave it: none for a screen that covers the
            // desktop, a move for the others.
            const bool covers = window.isMaximized();
            X11Frame::writeMotifHints(id, HintsFunctions | HintsDecorations,
                                      (covers ? 0 : FunctionMove) |
                                          (m_kind == TitleBar::WithClose ? FunctionClose : 0),
                                      DecorationBorder | DecorationTitle);
            X11Frame::typeAsToolbar(id);
            if (covers)
                coverWorkAreaWhenFramed(window);
            return false;
        }
        writeMotifHints(id, m_kind);
        return false;
    }

private:
    TitleBar m_kind;
};

Qt::WindowFlags qtFlags(TitleBar kind)
{
    switch (kind) {
    case TitleBar::None:
        return Qt::FramelessWindowHint;
    case TitleBar::Bare:
        return Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    case TitleBar::WithClose:
        break;
    }
    return Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

} // namespace

void setTitleBar(QWidget& window, TitleBar kind)
{
    window.setWindowFlags((window.windowFlags() & Qt::WindowType_Mask) | qtFlags(kind));
    new TitleBarWriter(window, kind);
}
