/*
 * Shows the ten scores as text lines in a small window of fixed size. The constructor builds the
 * controls and then loads: the stored reading function fills the screen's own table, and each
 * entry becomes one list line. Enter and Escape are turned into a click on the close button, whose
 * handler calls the farewell function and then closes the window. A close that comes from the
 * window system is refused, so the farewell is not skipped.
 */
#include "frmScores1.h"

#include "Controls.h"
#include "Looks.h"
#include "ProgramTitle.h"
#include "ScoreOpslag.h"
#include "TitleBar.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace
{

// Shows the list in its own colours although its container is disabled.
void kleurInElkeStaat(QWidget& lijst, const QColor& achter, const QColor& tekst)
{
    // Disabling a parent disables its children, and Qt then paints them from the Disabled colour
    // group. Giving the three groups the same colours keeps the list from turning grey.
    QPalette palette = lijst.palette();
    for (const auto groep : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(groep, QPalette::Base, achter);
        palette.setColor(groep, QPalette::Window, achter);
        palette.setColor(groep, QPalette::Text, tekst);
        palette.setColor(groep, QPalette::WindowText, tekst);
    }
    lijst.setPalette(palette);
}

} // namespace

// The lambda keeps a reference to the store and is called again by every later LeesScores, so the
// store must outlive this screen.
frmScores1::frmScores1(const ScoreOpslag& opslag, std::function<void()> toonAfscheid)
    : frmScores1([&opslag](ScoreTabel& tabel) { opslag.lees(tabel); }, std::move(toonAfscheid))
{
}

// The reading function must be callable, because the constructor already runs it; the farewell
// function may be empty.
frmScores1::frmScores1(std::function<void(ScoreTabel&)> lees, std::function<void()> toonAfscheid)
    : QWidget(nullptr, Qt::Tool), m_lees(std::move(lees)), m_toonAfscheid(std::move(toonAfscheid))
{
    setTitleBar(*this, TitleBar::Bare);
    // An accepted close deletes the screen, so it must be made with new if it is ever to be
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("-"));
    setBackground(*this, rgb(0xE0E0E0));
    setFixedSize(pixelsFromTwips(6435), pixelsFromTwips(4305));

    picDisabled = new QWidget(this);
    placeInTwips(*picDisabled, 240, 600, 5895, 2775);
    picDisabled->setAccessibleName(QStringLiteral("DE TOP 10"));
    // This also keeps mouse and keyboard away from the list inside it, so the player can neither
    // scroll nor select.
    picDisabled->setEnabled(false);

    lstScores = new QListWidget(picDisabled);
    placeInTwips(*lstScores, 0, 0, 5895, 2760);
    lstScores->setFont(fontOf(QStringLiteral("Courier New"), 12, FontStyle::Bold));
    kleurInElkeStaat(*lstScores, rgb(0xFFFFC0), rgb(0x0000C0));
    lstScores->setSortingEnabled(false);
    lstScores->setSelectionMode(QAbstractItemView::NoSelection);
    lstScores->setFocusPolicy(Qt::NoFocus);
    lstScores->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstScores->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstScores->setAccessibleName(QStringLiteral("De tien hoogste scores"));

    cmdSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    placeInTwips(*cmdSluiten, 3240, 3600, 1455, 585);
    setButtonColour(*cmdSluiten, rgb(0xC0FFFF));
    cmdSluiten->setFont(arial(18));
    cmdSluiten->setDefault(true);
    pressOnEnter(*cmdSluiten);
    cmdSluiten->setAccessibleName(QStringLiteral("Sluiten"));
    connect(cmdSluiten, &QPushButton::clicked, this, &frmScores1::cmdSluiten_Click);

    const QFont kop = arial(15.75, FontStyle::Underline);
    const QColor navy = rgb(0x000080);
    makeLabel(this, QStringLiteral("Label3"), QStringLiteral("Gebruikers :"), {600, 120, 1935, 375},
              {navy, kop});
    makeLabel(this, QStringLiteral("Label5"), QStringLiteral("S"), {4800, 120, 255, 375},
              {navy, kop});
    makeLabel(this, QStringLiteral("Label6"), QStringLiteral("N"), {5520, 120, 495, 375},
              {navy, kop});
    const QFont uitleg = arial(12, FontStyle::Bold);
    const QColor zwart = rgb(0x000000);
    makeLabel(this, QStringLiteral("Label2"), QStringLiteral("S = Score"), {360, 3480, 2055, 375},
              {zwart, uitleg});
    makeLabel(this, QStringLiteral("Label4"), QStringLiteral("N = Niveau"), {360, 3840, 2775, 375},
              {zwart, uitleg});

    if (const QScreen* scherm = QGuiApplication::primaryScreen()) {
        QRect vlak = rect();
        vlak.moveCenter(scherm->availableGeometry().center());
        move(vlak.topLeft());
    }

    // Load.
    setWindowTitle(QStringLiteral("  ") + programmaTitel + QStringLiteral("  -  DE TOP 10."));
    // Comes last: filling the list measures its font and its contents area, which must both be set
    // by then.
    LeesScores();
}

void frmScores1::LeesScores()
{
    m_lees(Tabel);
    vulLijst(Tabel);
}

void frmScores1::vulLijst(const ScoreTabel& tabel)
{
    lstScores->clear();
    // The metric-compatible fixed-pitch font stands a pixel taller than the
    // list's lines were made for; every line keeps an equal share so that
    // all ten stay in view.
    const QRect vlak = lstScores->contentsRect();
    // The division rounds down, so ten lines never exceed the height: 182 pixels give at most 18 a
    // line, 180 in all.
    const int rij = std::min(lstScores->fontMetrics().height(), vlak.height() / 10);
    for (std::size_t i = 0; i < tabel.size(); ++i) {
        auto* item = new QListWidgetItem(lijstRegel(static_cast<int>(i) + 1, tabel[i]));
        item->setSizeHint(QSize(vlak.width(), rij));
        lstScores->addItem(item);
    }
}

void frmScores1::cmdSluiten_Click()
{
    // The farewell goes first, while this screen is still open; after the close the screen is due
    // for deletion.
    if (m_toonAfscheid)
        m_toonAfscheid();
    close();
}

void frmScores1::keyPressEvent(QKeyEvent* event)
{
    // Enter belongs to the default button wherever the focus is; Escape
    // leaves the list the one way it can be left.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape) {
        // Going through click() keeps a single way out, the same handler a mouse click reaches.
        cmdSluiten->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmScores1::closeEvent(QCloseEvent* event)
{
    // "Sluiten" is the only way out: a window manager's close (Alt+F4) would
    // otherwise leave the program running without its farewell.
    if (event->spontaneous()) {
        // Only events from the window system are spontaneous; the close() in cmdSluiten_Click is
        // not, and passes.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
