#include "TitleBar.h"

#include "DrawnCaption.h"
#include "X11Frame.h"

#include <QEvent>
#include <QWidget>

#include <cstdint>

namespace
{

// The Motif window-manager hints, as every X11 window manager reads them.
constexpr std::uint32_t HintsFunctions = 1U << 0;
constexpr std::uint32_t HintsDecorations = 1U << 1;
constexpr std::uint32_t FunctionResize = 1U << 1;
constexpr std::uint32_t FunctionMove = 1U << 2;
constexpr std::uint32_t FunctionMaximize = 1U << 4;
constexpr std::uint32_t FunctionClose = 1U << 5;
constexpr std::uint32_t DecorationBorder = 1U << 1;
constexpr std::uint32_t DecorationTitle = 1U << 3;
constexpr std::uint32_t DecorationMenu = 1U << 4;

// Resizing stays allowed: a window manager maximises only a window it may
// resize (openbox refuses otherwise), and a fixed-size window is kept at its
// size by its size hints. A window shown maximised may also be maximised:
// a window manager that reads the functions literally (xfwm4) refuses
// it otherwise and leaves the screen at its design size. The decorations
// still ask for no maximise button.
void writeMotifHints(std::uint32_t window, TitleBar kind, bool maximised)
{
    const std::uint32_t moving =
        FunctionMove | FunctionResize | (maximised ? FunctionMaximize : 0U);
    switch (kind) {
    case TitleBar::None:
        X11Frame::writeMotifHints(window, HintsDecorations, 0, 0);
        return;
    case TitleBar::Bare:
        X11Frame::writeMotifHints(window, HintsFunctions | HintsDecorations, moving,
                                  DecorationBorder | DecorationTitle);
        return;
    case TitleBar::WithClose:
        X11Frame::writeMotifHints(window, HintsFunctions | HintsDecorations, moving | FunctionClose,
                                  DecorationBorder | DecorationTitle | DecorationMenu);
        return;
    }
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
        writeMotifHints(id, m_kind, window.windowState().testFlag(Qt::WindowMaximized));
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
    if (kind != TitleBar::None && captionDrawnByTheGame()) {
        addDrawnCaption(window, kind == TitleBar::WithClose);
        return;
    }
    window.setWindowFlags((window.windowFlags() & Qt::WindowType_Mask) | qtFlags(kind));
    new TitleBarWriter(window, kind);
}
