#include "DialogService.h"

#include "TitleBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace
{
// Qt breaks lines at LF alone; a CR left in would show as a stray glyph.
QString qtLineBreaks(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The buttons are named here, so that they speak Dutch on every machine: Qt's
// own Dutch translation is an optional package, and without it the boxes
// would say "Yes" and "Cancel". The marked letter answers the box by itself
// (J for "Ja", N for "Nee"), as children are used to.
void nameButton(QMessageBox& box, QMessageBox::StandardButton which, const QString& text)
{
    if (QAbstractButton* button = box.button(which))
        button->setText(text);
}

// The width a title bar needs to show the whole title: the title in a bold
// face of the desktop font (window managers draw titles bold and a little
// larger, hence the margin), and room for the window icon and buttons.
int titleBarWidth(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) * 5 / 4 + 6 * metrics.height();
}

// A message box sizes itself by its text, again whenever it is shown or its
// style or font changes, so a title longer than the text would be cut by the
// window manager; this box keeps itself wide enough for its title.
// A question with only "Ja" and "Nee" has no way out but its two buttons:
// Escape and the window manager's close would otherwise count as "Nee",
// and a child pressing Escape at the exit question would be sent off.
class TitledMessageBox final : public QMessageBox
{
public:
    TitledMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                     QWidget* parent)
        : QMessageBox(icon, title, text, buttons, parent),
          m_onlyItsButtons(buttons.testFlag(QMessageBox::Yes) && buttons.testFlag(QMessageBox::No))
    {
        setTitleBar(*this, m_onlyItsButtons ? TitleBar::Bare : TitleBar::WithClose);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (m_onlyItsButtons && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (m_onlyItsButtons) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::LayoutRequest:
            if (const int needed = titleBarWidth(windowTitle()); width() < needed)
                setFixedWidth(needed);
            break;
        default:
            break;
        }
        return handled;
    }

private:
    bool m_onlyItsButtons;
};
} // namespace

DialogService::PrintResult DialogService::print(QWidget* /*parent*/, const QString& /*title*/,
                                                const std::function<bool(QPagedPaintDevice&)>&)
{
    return PrintResult::Failed;
}

DialogService::Answer QtDialogService::showMessage(QWidget* parent, const QString& text,
                                                   const QString& title, Icon icon, Buttons buttons,
                                                   const std::function<void()>& beforeShowing)
{
    TitledMessageBox box(
        icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::Information, title,
        qtLineBreaks(text),
        buttons == Buttons::Ok ? QMessageBox::Ok : (QMessageBox::Yes | QMessageBox::No), parent);
    if (buttons == Buttons::YesNoDefaultNo)
        box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    nameButton(box, QMessageBox::Yes, QStringLiteral("&Ja"));
    nameButton(box, QMessageBox::No, QStringLiteral("&Nee"));
    nameButton(box, QMessageBox::Ok, QStringLiteral("&OK"));
    if (beforeShowing) {
        // All but the showing itself is done first: the style's polish and
        // the box's own window, still unmapped.
        box.ensurePolished();
        box.winId();
        beforeShowing();
    }
    m_openBoxes.push_back(&box);
    const int clicked = box.exec();
    m_openBoxes.erase(std::find(m_openBoxes.begin(), m_openBoxes.end(), &box));
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return clicked == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void QtDialogService::closeMessages(QWidget* parent)
{
    // done() hides the box at once; its exec() returns when the event loop
    // it runs in gets control back.
    for (QMessageBox* box : m_openBoxes) {
        if (box->parentWidget() == parent && box->isVisible())
            box->done(box->standardButtons().testFlag(QMessageBox::No) ? QMessageBox::No
                                                                       : QMessageBox::Ok);
    }
}

QString QtDialogService::askText(QWidget* parent, const QString& title, const QString& prompt)
{
    QInputDialog dialog(parent);
    setTitleBar(dialog, TitleBar::WithClose);
    dialog.setWindowTitle(title);
    dialog.setLabelText(qtLineBreaks(prompt));
    dialog.setInputMode(QInputDialog::TextInput);
    // Only with Alt here: a plain letter goes into the name.
    dialog.setOkButtonText(QStringLiteral("&OK"));
    dialog.setCancelButtonText(QStringLiteral("&Annuleren"));
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QString QtDialogService::askSaveFileName(QWidget* parent, const QString& title,
                                         const QString& suggested, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, title, suggested, filter, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}
