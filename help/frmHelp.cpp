#include "frmHelp.h"

#include "Controls.h"
#include "HelpRules.h"
#include "HelpSurface.h"
#include "Looks.h"
#include "ProgramTitle.h"
#include "TitleBar.h"
#include "Twips.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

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

void frmHelp::cmdEinde_Click()
{
    tmrVeld->stop();
    close();
}
