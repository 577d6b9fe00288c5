#include "frmEinde.h"

#include "Controls.h"
#include "Looks.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "ProcessControl.h"
#include "ProgramFolders.h"
#include "ProgramTitle.h"
#include "Services.h"
#include "StaysMaximised.h"
#include "TitleBar.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

#include <algorithm>

frmEinde::frmEinde(const QString& naam, Services& services)
    : QWidget(nullptr, Qt::Window), m_process(services.process)
{
    setTitleBar(*this, TitleBar::Bare);
    keepMaximised(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("-"));
    setBackground(*this, rgb(0xE0E0E0));
    resizeInTwips(*this, 15630, 10905);
    setWindowState(Qt::WindowMaximized);

    imgEinde = new PictureBox(this);
    placeInTwips(*imgEinde, 3240, 480, 5655, 4695);
    imgEinde->setAccessibleName(QStringLiteral("roofvogel"));

    const QColor blauw = rgb(0x0000C0);
    const QFont groot = arial(20.25, FontStyle::Bold);
    Label2 = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Bedankt,"),
                       {3960, 5760, 1815, 495}, {blauw, groot});
    // A name is shown as typed, never read as markup (the labels are plain text).
    lblNaam = makeLabel(this, QStringLiteral("lblNaam"), QStringLiteral("vriendje"),
                        {5880, 5760, 1590, 480}, {rgb(0xFF0000), groot});
    lblNaam->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1 = makeLabel(this, QStringLiteral("Label1"),
                       QStringLiteral("Vond je het de moeite waard ?                  Fijn zo !  "
                                      "              Bedankt voor je moeite en ...          tot "
                                      "een volgende keer !"),
                       {3960, 6360, 4815, 1455}, {blauw, arial(15.75, FontStyle::Bold)});
    Label1->setWordWrap(true);
    // The free fonts' lines are a little taller: the last line of the thanks
    // must not be cut off at the bottom.
    Label1->resize(Label1->width(),
                   std::max(Label1->height(), Label1->heightForWidth(Label1->width())));

    Timer1 = new QTimer(this);
    Timer1->setInterval(3500);
    connect(Timer1, &QTimer::timeout, this, &frmEinde::Timer1_Timer);

    // Load.
    setWindowTitle(QStringLiteral("  ") + programmaTitel + QStringLiteral("."));
    const QString getoond = naam.isEmpty() ? QStringLiteral("vriendje") : naam;
    // The label grows with the name from its left edge, as a self-sizing
    // label, up to the right edge of the screen's design; a longer name ends
    // in an ellipsis there.
    const int ruimte = pixelsFromTwips(15630 - 5880 - 240);
    setLabelText(*lblNaam, lblNaam->fontMetrics().elidedText(getoond, Qt::ElideRight, ruimte));
    lblNaam->setAccessibleName(getoond);
    lblNaam->adjustSize();
    imgEinde->setPicture(services.pictures.load(
        services.folders.programFile(QStringLiteral("Beeld"), QStringLiteral("roofvogel.WMF"))));
    Timer1->start();
}

void frmEinde::Timer1_Timer()
{
    Timer1->stop();
    m_process.exitNow();
}

void frmEinde::closeEvent(QCloseEvent* event)
{
    // The screen ends the program by its timer, whatever the player does: a
    // window manager's close (Alt+F4) would take the timer with it and leave
    // the program running unseen.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
