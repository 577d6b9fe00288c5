/*
 * An event filter on the window watches its state changes and, when one leaves it visible at
 * normal size, queues a request to maximise it again.
 */
#include "StaysMaximised.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace
{

bool laidOutSmaller(const QWidget& window)
{
    // Minimised, full-screen and hidden windows do not count, so the player can still minimise the
    // game.
    return window.isVisible() &&
           !(window.windowState() &
             (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

class MaximisedKeeper final : public QObject
{
public:
    explicit MaximisedKeeper(QWidget& window) : QObject(&window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            auto* window = static_cast<QWidget*>(watched);
            // Asked again once the window manager's change has been taken
            // in, not from within it.
            if (laidOutSmaller(*window)) {
                // The window may be minimised or hidden before the timer fires, so its state is
                // tested afresh.
                QTimer::singleShot(0, window, [window = QPointer<QWidget>(window)] {
                    if (window && laidOutSmaller(*window))
                        window->setWindowState(window->windowState() | Qt::WindowMaximized);
                });
            }
        }
        return false;
    }
};

} // namespace

void keepMaximised(QWidget& window)
{
    // The window is the filter's parent and deletes it.
    new MaximisedKeeper(window);
}
