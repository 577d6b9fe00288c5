#include "Schermen.h"

#include "EmbeddedPictures.h"
#include "Logboek.h"
#include "Services.h"
#include "Speler.h"
#include "frmEinde.h"
#include "frmGebruik.h"
#include "frmHelp.h"
#include "frmMuziek.h"
#include "frmOnthoudtal.h"
#include "frmScores1.h"

#include <QApplication>
#include <QWindow>

Schermen::Schermen(Services& services, ScoreOpslag& scoreOpslag, const Oefenkeuzes& oefenkeuzes)
    : m_services(services), m_scoreOpslag(scoreOpslag), m_oefenkeuzes(oefenkeuzes),
      m_scoreBewaarder(scoreOpslag)
{
    // Read ahead, so that the first answer finds the table.
    m_scoreBewaarder.lees();
}

Schermen::~Schermen()
{
    // Screens still open when the program ends go with it.
    delete m_over.data();
    delete m_help.data();
    delete m_afscheid.data();
    delete m_top10.data();
    delete m_oefenScherm.data();
}

frmMuziek& Schermen::muziek()
{
    if (!m_muziek)
        m_muziek =
            std::make_unique<frmMuziek>(m_services.media, m_services.folders.workingFolder());
    return *m_muziek;
}

void Schermen::laadMuziek()
{
    frmMuziek& houder = muziek();
    if (m_muziekGeladen)
        return;
    m_muziekGeladen = true;
    houder.Form_Load();
}

QIcon Schermen::programmaIcoon()
{
    // The installed icon theme holds the same robin at every size, sharp on
    // any screen; the program run from its build folder has the built-in one.
    return QIcon::fromTheme(QStringLiteral(ONTHOUDTAL_APP_ID), EmbeddedPictures::introIcon());
}

void Schermen::zetProgrammaIcoon()
{
    // Looking the theme up takes long enough to keep the first window
    // waiting; it is done when the first window after the intro is made.
    if (m_icoonGezet)
        return;
    m_icoonGezet = true;
    QApplication::setWindowIcon(programmaIcoon());
}

void Schermen::bereidOpstartVoor()
{
    zetProgrammaIcoon();
    muziek();
    // The progress history is opened (and repaired where needed) now rather
    // than before the first window: the first answer then finds it ready.
    m_services.logboek.bereidVoor();
    if (m_oefenScherm)
        return;
    m_oefenScherm = new frmOnthoudtal(m_services, *this, m_scoreBewaarder, m_oefenkeuzes);
    // The native window, the styles and the first picture of every control
    // are made now, so that showing the screen later is only a matter of
    // mapping it.
    m_oefenScherm->setWindowState(Qt::WindowMaximized);
    m_oefenScherm->ensurePolished();
    m_oefenScherm->winId();
}

frmOnthoudtal& Schermen::toonOefenScherm()
{
    zetProgrammaIcoon();
    if (!m_oefenScherm)
        m_oefenScherm = new frmOnthoudtal(m_services, *this, m_scoreBewaarder, m_oefenkeuzes);
    m_oefenScherm->showMaximized();
    return *m_oefenScherm;
}

frmScores1& Schermen::top10()
{
    if (!m_top10) {
        // The table the game last read: the file is not read again on the
        // window's thread while saves may run on the store's.
        m_top10 = new frmScores1([this](ScoreTabel& tabel) { tabel = m_scoreBewaarder.tabel(); },
                                 [this] { toonAfscheid(); });
    }
    return *m_top10;
}

void Schermen::vulTop10Lijst(const ScoreTabel& tabel)
{
    top10().vulLijst(tabel);
}

void Schermen::toonTop10()
{
    frmScores1& scherm = top10();
    scherm.show();
    scherm.raise();
    scherm.activateWindow();
}

void Schermen::toonAfscheid()
{
    if (!m_afscheid) {
        m_afscheid = new frmEinde(strNaam, m_services);
    }
    m_afscheid->showMaximized();
}

void Schermen::toonHelp()
{
    if (!m_help) {
        m_help = new frmHelp(m_services.folders);
    }
    // The help window belongs to the exercise screen, not to Qt's hidden
    // leader window: a window manager keeps it above the screen then, also
    // when a box of the screen comes up and raises the screen beneath it.
    if (m_oefenScherm) {
        m_help->winId();
        m_oefenScherm->winId();
        m_help->windowHandle()->setTransientParent(m_oefenScherm->windowHandle());
    }
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void Schermen::sluitHelp()
{
    if (m_help)
        m_help->close();
}

void Schermen::toonOver(QWidget& oefenScherm)
{
    if (!m_over) {
        QPointer<QWidget> terugNaar(&oefenScherm);
        m_over = new frmGebruik(m_services, [terugNaar] {
            if (terugNaar)
                terugNaar->showMaximized();
        });
    }
    m_over->showMaximized();
    oefenScherm.hide();
}

frmOnthoudtal* Schermen::oefenScherm() const
{
    return m_oefenScherm;
}

frmScores1* Schermen::bestaandTop10() const
{
    return m_top10;
}

frmEinde* Schermen::afscheid() const
{
    return m_afscheid;
}

frmHelp* Schermen::help() const
{
    return m_help;
}

frmGebruik* Schermen::over() const
{
    return m_over;
}
