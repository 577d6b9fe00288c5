#include "frmEinde.h"

#include "Looks.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "ProcessControl.h"
#include "ProgramFolders.h"
#include "ProgramTitle.h"
#include "Services.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace
{

QLabel* maakLabel(QWidget* ouder, const QString& tekst, int links, int boven, int breed, int hoog,
                  unsigned kleur, double punten)
{
    auto* label = new QLabel(ouder);
    // A name is shown as typed, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(tekst);
    placeInTwips(*label, links, boven, breed, hoog);
    setTextColour(*label, rgb(kleur));
    label->setFont(arial(punten, FontStyle::Bold));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAccessibleName(tekst);
    return label;
}

} // namespace

frmEinde::frmEinde(const QString& naam, Services& services)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_process(services.process)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("-"));
    setBackground(*this, rgb(0xE0E0E0));
    resizeInTwips(*this, 15630, 10905);
    setWindowState(Qt::WindowMaximized);

    imgEinde = new PictureBox(this);
    placeInTwips(*imgEinde, 3240, 480, 5655, 4695);
    imgEinde->setAccessibleName(QStringLiteral("roofvogel"));

    Label2 = maakLabel(this, QStringLiteral("Bedankt,"), 3960, 5760, 1815, 495, 0x0000C0, 20.25);
    lblNaam = maakLabel(this, QStringLiteral("vriendje"), 5880, 5760, 1590, 480, 0xFF0000, 20.25);
    lblNaam->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1 = maakLabel(this,
                       QStringLiteral("Vond je het de moeite waard ?                  Fijn zo !  "
                                      "              Bedankt voor je moeite en ...          tot "
                                      "een volgende keer !"),
                       3960, 6360, 4815, 1455, 0x0000C0, 15.75);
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
    lblNaam->setText(getoond);
    lblNaam->setAccessibleName(getoond);
    // The label grows with the name from its left edge, as a self-sizing label.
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
