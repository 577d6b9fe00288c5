#include "frmIntro.h"

#include "Controls.h"
#include "DialogService.h"
#include "EmbeddedPictures.h"
#include "Looks.h"
#include "PictureBox.h"
#include "Schermen.h"
#include "ScoreFormaat.h"
#include "Services.h"
#include "Speler.h"
#include "TitleBar.h"
#include "Twips.h"
#include "frmOnthoudtal.h"

#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QTimer>

frmIntro::frmIntro(Services& services, Schermen& schermen)
    : m_services(services), m_schermen(schermen)
{
    setObjectName(QStringLiteral("frmIntro"));
    setAttribute(Qt::WA_DeleteOnClose);
    // No title bar and no task-bar entry.
    setWindowFlags(Qt::SplashScreen);
    setTitleBar(*this, TitleBar::None);
    setWindowIcon(EmbeddedPictures::introIcon());
    const QColor grijs = rgb(0xE0E0E0);
    setBackground(*this, grijs);
    setFixedSize(pixelsFromTwips(8175), pixelsFromTwips(5130));

    auto* frameIntro = new QFrame(this);
    frameIntro->setObjectName(QStringLiteral("FrameIntro"));
    frameIntro->setFrameShape(QFrame::Box);
    frameIntro->setFrameShadow(QFrame::Sunken);
    setBackground(*frameIntro, grijs);
    placeInTwips(*frameIntro, 240, 120, 7680, 4770);

    imgVeloma = new PictureBox(frameIntro);
    imgVeloma->setObjectName(QStringLiteral("imgVeloma"));
    imgVeloma->setAccessibleName(QStringLiteral("Veloma"));
    imgVeloma->setPicture(Picture(EmbeddedPictures::logo()));
    placeInTwips(*imgVeloma, 120, 240, 3255, 2175);

    const Qt::Alignment midden = Qt::AlignHCenter | Qt::AlignTop;
    const QList<QFont> letters = lettertypen();
    Label1 = makeLabel(frameIntro, QStringLiteral("Label1"), QStringLiteral("Onthoudtal"),
                       {3600, 240, 3720, 1605}, {rgb(0xFF0000), letters[0], {}, false, midden});
    auto* lblVersion = makeLabel(frameIntro, QStringLiteral("lblVersion"),
                                 QStringLiteral("Versie 1.0"), {4800, 2160, 1125, 285},
                                 {rgb(0x0000FF), letters[1], {}, true, midden});
    Q_UNUSED(lblVersion);
    makeLabel(frameIntro, QStringLiteral("lblIntro3"),
              QStringLiteral("KLIK IN HET VOLGENDE SCHERM IN HET MENU OP DE KNOP \"INFO VELOMA\" "
                             "VOOR MEER UITLEG."),
              {1200, 3480, 5055, 615}, {rgb(0x0000FF), letters[2], grijs, false, midden, true});
    makeLabel(frameIntro, QStringLiteral("lblTorv"),
              QStringLiteral("Met dank aan : All Internet Community - ..."), {1800, 4200, 4215, 375},
              {rgb(0xFF0000), letters[2], grijs});

    Timer1 = new QTimer(this);
    Timer1->setInterval(3000);
    // A coarse timer may fire up to 5 % early or late: 150 ms either way.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &frmIntro::Timer1_Timer);

    if (const QScreen* scherm = screen())
        move(scherm->availableGeometry().center() - rect().center());
}

void frmIntro::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!Timer1->isActive() && !m_opstartBegonnen)
        Timer1->start();
}

void frmIntro::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Once the intro stands on the screen, its three seconds are used to make
    // the music and the exercise screen ready, so that they come on time.
    if (m_voorbereid || m_opstartBegonnen)
        return;
    m_voorbereid = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_opstartBegonnen)
                m_schermen.bereidOpstartVoor();
        },
        Qt::QueuedConnection);
}

QList<QFont> frmIntro::lettertypen()
{
    return {arial(32.25, FontStyle::Bold), arial(12, FontStyle::Bold),
            arial(9.75, FontStyle::Bold)};
}

QString frmIntro::naamVraagTitel()
{
    return QStringLiteral("JE NAAM IS ...");
}

QString frmIntro::naamVraagTekst()
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Vul even je naam in. (maximum 15 tekens a.u.b.)") + crlf + crlf +
           QStringLiteral("Gebruik in dit scherm even de knop 'HELP'") + crlf +
           QStringLiteral("voor iets meer uitleg bij dit programma.");
}

void frmIntro::Timer1_Timer()
{
    // The timer keeps ticking while the name prompt is open.
    if (m_opstartBegonnen)
        return;
    m_opstartBegonnen = true;

    m_schermen.laadMuziek();
    frmOnthoudtal& oefenScherm = m_schermen.toonOefenScherm();
    // The intro waits for the name out of sight: left on the screen it would
    // have to lie beneath the exercise screen, and a window manager may keep
    // an intro above every other window (xfwm4 does), so that it would show
    // through the screen until the name is given.
    hide();
    // Kept as the score file keeps it: a line break pasted into the prompt
    // would otherwise run over the farewell's thanks.
    strNaam =
        schoneNaam(m_services.dialogs.askText(&oefenScherm, naamVraagTitel(), naamVraagTekst()));
    if (strNaam.isEmpty())
        strNaam = standaardNaam();
    close();
}
