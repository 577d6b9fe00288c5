/*
 * Builds the settings panel as four frames placed straight on the exercise screen, shows and hides
 * them together, and reads the choices back from the buttons, where they are kept. The constructor
 * presets the choices, links the length options of two frames in one button group and puts a key
 * filter on the controls. At each Tab that filter asks tabStops for the current stops, so it
 * follows the chosen options. The screen owns the widgets through Qt's parent links; the panel
 * holds plain pointers, to be used only while the screen exists.
 */
#include "InstellingenPaneel.h"

#include "Controls.h"
#include "Looks.h"
#include "Twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include <algorithm>
#include <functional>

namespace
{
const QColor paneelGeel = rgb(0xFFFFC0);
const QColor keuzeRood = rgb(0xC00000);

// Left edge and width are fixed at 1800 and 2895 twips; only top and height vary. The frame starts
// hidden and belongs to the screen, its parent.
QGroupBox* maakFrame(QWidget& scherm, const char* naam, const char* titel, int top, int hoogte)
{
    auto* frame = new QGroupBox(QString::fromUtf8(titel), &scherm);
    frame->setObjectName(QString::fromLatin1(naam));
    frame->setAccessibleName(frame->title().trimmed());
    placeInTwips(*frame, 1800, top, 2895, hoogte);
    setBackground(*frame, paneelGeel);
    setTextColour(*frame, rgb(0x0000C0));
    frame->setFont(arial(14.25));
    frame->hide();
    return frame;
}

template <typename Knop>
Knop* maakKeuze(QGroupBox* frame, const char* naam, const char* tekst, int links, int top,
                int breedte, int hoogte, double punten = 15.75)
{
    auto* knop = new Knop(QString::fromUtf8(tekst), frame);
    knop->setObjectName(QString::fromLatin1(naam));
    knop->setAccessibleName(knop->text());
    placeInTwips(*knop, links, top, breedte, hoogte);
    setBackground(*knop, paneelGeel);
    setTextColour(*knop, keuzeRood);
    knop->setFont(arial(punten, FontStyle::Bold));
    return knop;
}
// While the panel is open, Tab goes round its own controls only: from the
// chosen digits to the chosen series length, the sound switch and
// "Sluiten", and back. The screen's own steps, "Starten" above all, lie
// beneath the panel and are not to be pressed blindly.
class TabBinnenPaneel final : public QObject
{
public:
    TabBinnenPaneel(QObject& eigenaar, std::function<QList<QWidget*>()> stops)
        : QObject(&eigenaar), m_stops(std::move(stops))
    {
    }

    // Qt calls an event filter only for objects it is installed on. From a control left out here,
    // Tab would follow Qt's own order and could leave the panel.
    void bewaak(QWidget& control) { control.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift is not tested, because Qt reports Shift+Tab as Key_Backtab.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const int step = key->key() == Qt::Key_Tab ? 1 : key->key() == Qt::Key_Backtab ? -1 : 0;
        if (step == 0)
            return false;
        const QList<QWidget*> stops = m_stops();
        // Any choice of a group stands where the group's stop is.
        auto here = std::find(stops.begin(), stops.end(), watched);
        if (here == stops.end())
            here = std::find_if(stops.begin(), stops.end(), [&](QWidget* stop) {
                return qobject_cast<QRadioButton*>(stop) &&
                       stop->parentWidget() == watched->parent();
            });
        // The size is added because the remainder of a negative number is negative in C++. With
        // eight stops, Shift+Tab from the first gives (0 - 1 + 8) % 8 = 7, the last; Tab from the
        // last gives (7 + 1 + 8) % 8 = 0. A control that matches no stop counts as the first.
        const qsizetype plaats = here == stops.end() ? 0 : here - stops.begin();
        stops.at((plaats + step + stops.size()) % stops.size())->setFocus(Qt::TabFocusReason);
        // True keeps the key from the control, so that Qt does not move the focus a second time.
        return true;
    }

private:
    std::function<QList<QWidget*>()> m_stops;
};

QWidget* gekozenIn(const QGroupBox& frame)
{
    const QList<QRadioButton*> keuzes = frame.findChildren<QRadioButton*>();
    const auto gekozen =
        std::find_if(keuzes.begin(), keuzes.end(), [](auto* keuze) { return keuze->isChecked(); });
    // With "Vanzelf" chosen no digit option is checked; the first one is then the stop, so that
    // Tab still reaches the group.
    return gekozen != keuzes.end() ? *gekozen : keuzes.value(0);
}
} // namespace

InstellingenPaneel::InstellingenPaneel(QWidget& scherm)
{
    // Each frame is a group of its own: a choice moves only within its frame.
    fraInstellen2 = maakFrame(scherm, "fraInstellen2", "aantal cijfers ? ", 4200, 855);
    opt1 = maakKeuze<QRadioButton>(fraInstellen2, "opt1", "4", 120, 360, 615, 390);
    opt2 = maakKeuze<QRadioButton>(fraInstellen2, "opt2", "5", 840, 360, 615, 390);
    opt3 = maakKeuze<QRadioButton>(fraInstellen2, "opt3", "6", 1560, 360, 615, 390);
    opt4 = maakKeuze<QRadioButton>(fraInstellen2, "opt4", "7", 2280, 360, 495, 390);
    opt2->setChecked(true);

    fraInstellen3 = maakFrame(scherm, "fraInstellen3", "aantal oefeningen ? ", 5040, 855);
    opt7 = maakKeuze<QRadioButton>(fraInstellen3, "opt7", "10", 120, 360, 735, 390);
    opt8 = maakKeuze<QRadioButton>(fraInstellen3, "opt8", "20", 1080, 360, 855, 390);
    opt9 = maakKeuze<QRadioButton>(fraInstellen3, "opt9", "30", 2040, 360, 735, 390);
    opt7->setChecked(true);

    fraInstellen = maakFrame(scherm, "fraInstellen", "geluiden ?", 5880, 1455);
    chkGeluid = maakKeuze<QCheckBox>(fraInstellen, "chkGeluid", "aan / uit", 120, 480, 1575, 255);
    chkGeluid->setAccessibleName(QStringLiteral("geluiden aan / uit"));
    chkGeluid->setChecked(true);

    cmdInstellen = new QPushButton(QStringLiteral("Sluiten"), fraInstellen);
    cmdInstellen->setObjectName(QStringLiteral("cmdInstellen"));
    cmdInstellen->setAccessibleName(QStringLiteral("Instellingen sluiten"));
    placeInTwips(*cmdInstellen, 960, 840, 1095, 495);
    setButtonColour(*cmdInstellen, rgb(0x00FF00));
    useSystemTextColour(*cmdInstellen);
    cmdInstellen->setFont(arial(15.75));
    pressOnEnter(*cmdInstellen);

    // Beside the game's own frames, over the start picture, so that none of
    // the game's controls moves.
    fraOefenen = maakFrame(scherm, "fraOefenen", "oefenen ?", 4200, 3135);
    // Replaces the place maakFrame gave. Left 4800 lies past the other frames' right edge, 1800 +
    // 2895 = 4695, and the bottom, 4200 + 3135 = 7335, is level with the sound frame's, 5880 +
    // 1455.
    placeInTwips(*fraOefenen, 4800, 4200, 5400, 3135);
    optVanzelf = maakKeuze<QRadioButton>(fraOefenen, "optVanzelf", "Vanzelf", 120, 360, 2415, 390);
    chkAchterstevoren = maakKeuze<QCheckBox>(fraOefenen, "chkAchterstevoren", "Achterstevoren", 120,
                                             1020, 3615, 390);
    chkLuisteren =
        maakKeuze<QCheckBox>(fraOefenen, "chkLuisteren", "Luisteren", 120, 1680, 3615, 390);
    chkMuziekZachter =
        maakKeuze<QCheckBox>(fraOefenen, "chkMuziekZachter", "Muziek zachter tijdens het onthouden",
                             120, 2340, 5160, 390, 12);
    // Without a button group, radio buttons exclude each other only within one parent. This group
    // makes "Vanzelf" clear a digit choice in the other frame and the reverse; opt7 to opt9 stay
    // out and exclude each other through their own frame.
    m_lengtes = new QButtonGroup(fraOefenen);
    for (QRadioButton* lengte : {opt1, opt2, opt3, opt4, optVanzelf})
        m_lengtes->addButton(lengte);

    // The filter belongs to the screen but its lambda holds this, so the panel must keep its
    // address and live as long as its controls can get a key.
    auto* tab = new TabBinnenPaneel(scherm, [this] { return tabStops(); });
    for (QWidget* control : std::initializer_list<QWidget*>{
             opt1, opt2, opt3, opt4, opt7, opt8, opt9, chkGeluid, optVanzelf, chkAchterstevoren,
             chkLuisteren, chkMuziekZachter, cmdInstellen})
        tab->bewaak(*control);
}

// Worked out anew at each call, because the button that stands for a group changes with the
// choice. The list must never be empty: the filter divides by its size and toon takes its front.
QList<QWidget*> InstellingenPaneel::tabStops() const
{
    return {gekozenIn(*fraInstellen2),
            gekozenIn(*fraInstellen3),
            chkGeluid,
            optVanzelf,
            chkAchterstevoren,
            chkLuisteren,
            chkMuziekZachter,
            cmdInstellen};
}

void InstellingenPaneel::toon()
{
    fraInstellen->show();
    fraInstellen2->show();
    fraInstellen3->show();
    fraOefenen->show();
    // Sibling widgets stack in the order they were made, so without raising, controls the screen
    // made later would cover the frames.
    fraInstellen->raise();
    fraInstellen2->raise();
    fraInstellen3->raise();
    fraOefenen->raise();
    // Opened from the keyboard or not, the next key belongs to the panel.
    tabStops().front()->setFocus(Qt::TabFocusReason);
}

void InstellingenPaneel::verberg()
{
    fraInstellen->hide();
    fraInstellen2->hide();
    fraInstellen3->hide();
    fraOefenen->hide();
}

bool InstellingenPaneel::isOpen() const
{
    // Asks about the frame apart from the screen: an open panel counts as open even while the
    // screen itself is hidden. One frame speaks for all four, since toon and verberg switch them
    // together.
    return fraInstellen->isVisibleTo(fraInstellen->parentWidget());
}

int InstellingenPaneel::gekozenCijfers() const
{
    if (opt1->isChecked())
        return 4;
    if (opt2->isChecked())
        return 5;
    if (opt3->isChecked())
        return 6;
    if (opt4->isChecked())
        return 7;
    return 0;
}

QString InstellingenPaneel::gekozenAantal() const
{
    // Tested in this order, the last selected option wins.
    QString aantal;
    if (opt7->isChecked())
        aantal = QStringLiteral("10");
    if (opt8->isChecked())
        aantal = QStringLiteral("20");
    if (opt9->isChecked())
        aantal = QStringLiteral("30");
    return aantal;
}

Oefenkeuzes InstellingenPaneel::gekozenOefenkeuzes() const
{
    Oefenkeuzes keuzes;
    keuzes.vorm.lengte = optVanzelf->isChecked() ? Lengtekeuze::Vanzelf : Lengtekeuze::Vast;
    keuzes.vorm.achterstevoren = chkAchterstevoren->isChecked();
    keuzes.vorm.luisteren = chkLuisteren->isChecked();
    keuzes.muziekZachter = chkMuziekZachter->isChecked();
    return keuzes;
}

// The shared group needs another button checked to turn "Vanzelf" off, so a fixed length then
// falls back to 5 digits, the constructor's choice. With 7 already chosen, a fixed length leaves 7
// standing.
void InstellingenPaneel::zetOefenkeuzes(const Oefenkeuzes& keuzes)
{
    // A fixed length keeps the number of digits the panel holds.
    if (keuzes.vorm.lengte == Lengtekeuze::Vanzelf)
        optVanzelf->setChecked(true);
    else if (optVanzelf->isChecked())
        opt2->setChecked(true);
    chkAchterstevoren->setChecked(keuzes.vorm.achterstevoren);
    chkLuisteren->setChecked(keuzes.vorm.luisteren);
    chkMuziekZachter->setChecked(keuzes.muziekZachter);
}

// Lists every radio button, thirteen controls in all, where tabStops gives one per group.
QList<QWidget*> InstellingenPaneel::tabVolgorde() const
{
    return {opt1,         opt2,
            opt3,         opt4,
            opt7,         opt8,
            opt9,         chkGeluid,
            optVanzelf,   chkAchterstevoren,
            chkLuisteren, chkMuziekZachter,
            cmdInstellen};
}
