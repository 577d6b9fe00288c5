#include "DrawnCaption.h"

#include "X11Frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace
{

constexpr int barHeight = 22;

// The close button as openbox's own theme (Clearlooks, Debian's default)
// draws it: a bordered blue face with a near-white cross, a paler face under
// the mouse, a flat one while pressed, and grey on a window that is not
// active. Qt's standard title-bar icon, a thin dark cross without a face,
// stood out far less than the desktop's button beside it.
class CloseButton final : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        struct Look {
            QColor top, bottom, border, cross;
        };
        const bool active = window()->isActiveWindow();
        const Look look =
            !active ? Look{QColor(0xffffff), QColor(0xe9e7e6), QColor(0x928f8b), QColor(0x6d6c6c)}
            : isDown()
                ? Look{QColor(0x7aa1d2), QColor(0x7aa1d2), QColor(0x49678b), QColor(0xf4f5f6)}
            : underMouse()
                ? Look{QColor(0xb5d3ef), QColor(0x8caede), QColor(0x4a658c), QColor(0xffffff)}
                : Look{QColor(0xb0caeb), QColor(0x769fd0), QColor(0x49678b), QColor(0xf4f5f6)};
        QPainter painter(this);
        QLinearGradient face(0, 0, 0, height());
        face.setColorAt(0, look.top);
        face.setColorAt(1, look.bottom);
        painter.fillRect(rect(), face);
        painter.setPen(look.border);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        // A cross two pixels thick, a third of the button wide.
        const int arm = std::max(3, width() / 3);
        const QRectF cross(QPointF((width() - arm) / 2.0, (height() - arm) / 2.0),
                           QSizeF(arm, arm));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(look.cross, 2.0, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.bottomLeft(), cross.topRight());
    }
};

// The bar itself: painted, not built of labels, so that the screens' own
// searches for controls (and a screen reader) meet it as one named control.
class CaptionBar final : public QWidget
{
public:
    CaptionBar(QWidget& window, bool withClose) : QWidget(&window), m_window(window)
    {
        setObjectName(QStringLiteral("titelbalk"));
        setAccessibleName(QStringLiteral("titelbalk"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
        if (withClose) {
            m_close = new CloseButton(this);
            m_close->setObjectName(QStringLiteral("titelbalkSluiten"));
            m_close->setAccessibleName(QStringLiteral("Sluiten"));
            m_close->setToolTip(QStringLiteral("Sluiten"));
            m_close->setFocusPolicy(Qt::NoFocus);
            connect(m_close, &QToolButton::clicked, &window, &QWidget::close);
        }
        window.installEventFilter(this);
        setAccessibleDescription(window.windowTitle());
        place();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
            place();
            break;
        // The scrolling title changes its caption every tick: only painted.
        case QEvent::WindowTitleChange:
            setAccessibleDescription(m_window.windowTitle());
            update();
            break;
        case QEvent::WindowIconChange:
        case QEvent::ActivationChange:
            update();
            if (m_close != nullptr)
                m_close->update();
            break;
        default:
            break;
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const bool active = m_window.isActiveWindow();
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, active ? QColor(0x9c, 0xb6, 0xdd) : QColor(0xe4, 0xe4, 0xe4));
        fill.setColorAt(1, active ? QColor(0x5f, 0x84, 0xc0) : QColor(0xc8, 0xc8, 0xc8));
        painter.fillRect(rect(), fill);
        const int iconSize = height() - 6;
        m_window.windowIcon().paint(&painter, QRect(4, 3, iconSize, iconSize));
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(active ? Qt::white : QColor(0x70, 0x70, 0x70));
        const int side = iconSize + 8;
        const QRect textPlace = rect().adjusted(side, 0, -side, 0);
        // The caption as the window holds it, spaces included: a scrolling
        // title moves by its leading spaces.
        painter.drawText(textPlace, Qt::AlignCenter | Qt::TextDontClip,
                         painter.fontMetrics().elidedText(m_window.windowTitle(), Qt::ElideRight,
                                                          textPlace.width()));
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && !m_window.isMaximized() &&
            !m_window.isFullScreen() && m_window.windowHandle() != nullptr)
            m_window.windowHandle()->startSystemMove();
    }

private:
    void place()
    {
        setGeometry(0, 0, m_window.width(), barHeight);
        if (m_close != nullptr)
            m_close->setGeometry(width() - barHeight, 1, barHeight - 2, barHeight - 2);
        raise();
    }

    QWidget& m_window;
    QToolButton* m_close = nullptr;
};

// Moves the controls of a window that places them itself below the bar,
// once, before the first showing, and makes the window that much taller.
class ContentsBelowBar final : public QObject
{
public:
    ContentsBelowBar(QWidget& window, CaptionBar& bar) : QObject(&window), m_bar(bar)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto& window = *static_cast<QWidget*>(watched);
        window.removeEventFilter(this);
        // A laid-out window (a message box) keeps its contents below the bar
        // by its contents margin, set from the start.
        if (window.layout() == nullptr) {
            for (QObject* child : window.children()) {
                auto* control = qobject_cast<QWidget*>(child);
                if (control != nullptr && control != &m_bar && !control->isWindow())
                    control->move(control->x(), control->y() + barHeight);
            }
            // A maximised window is as large as the screen already.
            const QSize size = window.size() + QSize(0, barHeight);
            if (window.minimumSize() == window.maximumSize())
                window.setFixedSize(size);
            else if (!window.isMaximized() && !window.isFullScreen())
                window.resize(size);
        }
        m_bar.raise();
        learnPlaceWhenMapped(window);
        deleteLater();
        return false;
    }

private:
    // Openbox frames a window without decorations after Qt has asked where
    // the frame stands, and Qt's window can be left believing it stands at
    // the screen's corner (its widget knows better): a screen reader then
    // points at the wrong place. Once the window is mapped, the place the X
    // server shows is given to the window again.
    static void learnPlaceWhenMapped(QWidget& window)
    {
        if (window.isMaximized() || window.isFullScreen())
            return;
        for (const int delay : {100, 400, 1200})
            QTimer::singleShot(delay, &window, [w = QPointer<QWidget>(&window)] {
                if (!w || !w->isVisible() || w->windowHandle() == nullptr)
                    return;
                const std::optional<QPoint> shown = X11Frame::shownAt(std::uint32_t(w->winId()));
                if (!shown)
                    return;
                QWindow& handle = *w->windowHandle();
                const QPoint place = *shown / handle.devicePixelRatio();
                if (handle.position() != place)
                    handle.setPosition(place);
            });
    }

    CaptionBar& m_bar;
};

} // namespace

bool captionDrawnByTheGame()
{
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")))
        return true;
    if (platform != QLatin1String("xcb"))
        return false;
    const QByteArray manager = X11Frame::windowManagerName();
    return manager == "Openbox" || manager == "Xfwm4";
}

void addDrawnCaption(QWidget& window, bool withClose)
{
    window.setWindowFlags((window.windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
    // Set before the window is laid out, so that its size and its place,
    // centred over its parent, already count the bar.
    window.setContentsMargins(0, barHeight, 0, 0);
    auto* bar = new CaptionBar(window, withClose);
    new ContentsBelowBar(window, *bar);
}
