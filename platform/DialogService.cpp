#include "DialogService.h"

#include <QInputDialog>
#include <QMessageBox>

namespace {
// Qt breaks lines at LF alone; a CR left in would show as a stray glyph.
QString qtLineBreaks(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
} // namespace

DialogService::Answer QtDialogService::showMessage(QWidget* parent, const QString& text,
                                                   const QString& title, Icon icon,
                                                   Buttons buttons)
{
    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                    title, qtLineBreaks(text),
                    buttons == Buttons::YesNo ? (QMessageBox::Yes | QMessageBox::No)
                                              : QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);
    const int clicked = box.exec();
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return clicked == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

QString QtDialogService::askText(QWidget* parent, const QString& title, const QString& prompt)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, title, qtLineBreaks(prompt),
                                                 QLineEdit::Normal, QString(), &ok);
    return ok ? answer : QString();
}
