#include "PictureBox.h"

#include "FreedMemory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace
{

// A picture that answers a click answers a screen reader's "press" too, so
// the icon bar can be used without a mouse or keyboard of one's own (switch
// access, or a desktop whose input the reader drives).
class PictureBoxAccessible : public QAccessibleWidget
{
public:
    explicit PictureBoxAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << pressAction();
    }
    void doAction(const QString& actionName) override
    {
        // Queued: the click may open a modal box, and the reader's call
        // must return before that box waits for its answer.
        if (actionName == pressAction())
            QMetaObject::invokeMethod(static_cast<PictureBox*>(widget()), &PictureBox::clicked,
                                      Qt::QueuedConnection);
        else
            QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface* pictureBoxAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("PictureBox") && object && object->isWidgetType())
        return new PictureBoxAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(pictureBoxAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

void PictureBox::setPicture(Picture picture)
{
    m_letGo = m_letGo || holdsPhotoAlone();
    m_picture = std::move(picture);
    // A control placed at its size before it shows takes its photo at that
    // size at once, ready for any of the screens it may come to be shown on:
    // the photo's full size is not held until it is first painted.
    if (testAttribute(Qt::WA_Resized)) {
        qreal sharpest = 1.0;
        for (const QScreen* screen : QGuiApplication::screens())
            sharpest = std::max(sharpest, screen->devicePixelRatio());
        keepAtMost(pictureArea().size(), sharpest);
    }
    update();
}

void PictureBox::setBorder(bool border)
{
    m_border = border;
    update();
}

void PictureBox::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRectF inner = pictureArea();
    if (m_border) {
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    // A photo larger than its control is kept at the size it is shown from
    // its first painting on: it paints without being scaled again, and holds
    // a fraction of the memory. The controls keep their size once shown.
    keepAtMost(inner.size(), devicePixelRatioF());
    m_picture.draw(painter, inner);
    if (hasFocus() && focusPolicy() != Qt::NoFocus) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    if (m_letGo) {
        // Once the painting stands on the screen, not before: the child
        // never waits for it.
        m_letGo = false;
        QTimer::singleShot(0, &returnFreedMemory);
    }
}

QRectF PictureBox::pictureArea() const
{
    return m_border ? QRectF(rect()).adjusted(1, 1, -1, -1) : QRectF(rect());
}

bool PictureBox::holdsPhotoAlone() const
{
    // Icons and the answer signs are small, or shared with their screen.
    constexpr qsizetype photoBytes = 256 * 1024;
    return !m_picture.isNull() && !m_picture.isVector() && m_picture.raster().isDetached() &&
           m_picture.raster().sizeInBytes() >= photoBytes;
}

void PictureBox::keepAtMost(const QSizeF& shown, qreal pixelRatio)
{
    if (m_picture.isNull() || m_picture.isVector())
        return;
    const QSize pixels = (shown * pixelRatio).toSize();
    const QSize own = m_picture.raster().size();
    if (pixels.isEmpty() || own.width() <= pixels.width() || own.height() <= pixels.height())
        return;
    m_letGo = m_letGo || holdsPhotoAlone();
    m_picture =
        Picture(m_picture.raster().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        event->accept();
        if (rect().contains(event->position().toPoint()) && isEnabled())
            Q_EMIT clicked();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void PictureBox::keyPressEvent(QKeyEvent* event)
{
    // Icons that take the keyboard focus are pressed with space or Enter.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        event->accept();
        if (isEnabled())
            Q_EMIT clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}
