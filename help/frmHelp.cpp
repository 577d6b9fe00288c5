#include "frmHelp.h"

#include "Controls.h"
#include "HelpRules.h"
#include "HelpSurface.h"
#include "Looks.h"
#include "ProgramTitle.h"
#include "TitleBar.h"
#include "Twips.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

frmHelp::frmHelp(const ProgramFolders& folders, HelpDrawing drawing)
    : QWidget(nullptr, Qt::Tool), m_folders(folders), m_scroller(drawing)
{
    setTitleBar(*this, TitleBar::Bare);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("-"));
    setBackground(*this, rgb(0xE0E0E0));
    const QRect inner = rectFromTwips(0, 0, 8415, 4920);
    setFixedSize(inner.size());

    picEinde = new HelpSurface(m_scroller.shownFrame(), this);
    placeInTwips(*picEinde, 0, 0, 8415, 4215);
    picEinde->setAccessibleName(QStringLiteral("Uitleg"));

    cmdEinde = new QPushButton(QStringLiteral("Sluiten"), this);
    placeInTwips(*cmdEinde, 3720, 4320, 1215, 495);
    cmdEinde->setFont(arial(15.75));
    setButtonColour(*cmdEinde, rgb(0x00FFFF));
    pressOnEnter(*cmdEinde);
    connect(cmdEinde, &QPushButton::clicked, this, &frmHelp::cmdEinde_Click);

    // The window itself takes the keys: its button is hidden in the first
    // pass.
    setFocusPolicy(Qt::StrongFocus);
    setFocus(Qt::OtherFocusReason);
    picEinde->setToolTip(QStringLiteral("Pijltjes of muiswiel: tekst stilzetten en verschuiven. "
                                        "Spatie: verder laten lopen. Esc of Enter: sluiten."));

    tmrVeld = new QTimer(this);
    connect(tmrVeld, &QTimer::timeout, this, &frmHelp::tmrVeld_Timer);

    Form_Load(Reading::MissingFileMeansNoText);
}

QPoint frmHelp::startPlace() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    return origin + QPoint(pixelsFromTwips(3000), pixelsFromTwips(2400));
}

bool frmHelp::Form_Load(Reading reading)
{
    setWindowTitle(helpWindowTitle(programmaTitel));
    move(startPlace());
    m_scroller.clearBuffer();

    std::optional<QStringList> lines =
        readHelpFile(m_folders.programFile(QStringLiteral("Data"), QStringLiteral("Help.txt")));
    if (!lines) {
        // When the text is read again for the next pass and has gone, the
        // window keeps its last frame and the timer stays stopped.
        if (reading == Reading::MissingFileEndsSteps)
            return false;
        lines.emplace();
    }
    picEinde->setAccessibleDescription(lines->join(QLatin1Char('\n')));
    m_scroller.setLines(std::move(*lines));
    m_scroller.resetShift();
    m_scroller.drawBackground();
    tmrVeld->start(100);
    cmdEinde->hide();
    return true;
}

void frmHelp::herstart()
{
    tmrVeld->stop();
    Form_Load(Reading::MissingFileEndsSteps);
    cmdEinde->show();
}

void frmHelp::tmrVeld_Timer()
{
    m_scroller.tick([this] { herstart(); }, [this] { picEinde->repaint(); });
}

void frmHelp::keyPressEvent(QKeyEvent* event)
{
    constexpr int regel = helpLineTop(1, 0) - helpLineTop(0, 0);
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        cmdEinde_Click();
        return;
    case Qt::Key_Space:
        laatTekstStijgen(m_stil);
        return;
    case Qt::Key_Up:
        verschuifTekst(regel);
        return;
    case Qt::Key_Down:
        verschuifTekst(-regel);
        return;
    case Qt::Key_PageUp:
        verschuifTekst(helpAreaHeight - regel);
        return;
    case Qt::Key_PageDown:
        verschuifTekst(regel - helpAreaHeight);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void frmHelp::wheelEvent(QWheelEvent* event)
{
    // Three lines a notch, as text views scroll; the wheel turned towards
    // the reader shows what comes further down.
    constexpr int regel = helpLineTop(1, 0) - helpLineTop(0, 0);
    const int stappen = event->angleDelta().y() / 120;
    if (stappen != 0)
        verschuifTekst(stappen * 3 * regel);
    event->accept();
}

void frmHelp::verschuifTekst(int pixels)
{
    laatTekstStijgen(false);
    // Never lower than where a pass begins, with the whole text below the
    // surface; past the last line the text starts again as it does rising.
    m_scroller.setVerschuiving(std::min(m_scroller.verschuiving() + pixels, helpAreaHeight));
    tmrVeld_Timer();
    // A new pass restarts the timer; the text stays where it was put.
    if (m_stil)
        tmrVeld->stop();
}

void frmHelp::laatTekstStijgen(bool stijgen)
{
    m_stil = !stijgen;
    if (stijgen)
        tmrVeld->start(100);
    else
        tmrVeld->stop();
}

void frmHelp::cmdEinde_Click()
{
    tmrVeld->stop();
    close();
}
