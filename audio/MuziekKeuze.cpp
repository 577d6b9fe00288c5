/*
 * Builds the tune menu from a table and passes the choice on in two steps. A click on an option
 * only hands its tag to the holder, which stores it as the tune number; nothing is heard yet.
 * "O.K." then hides the menu, emits gesloten and has KiesMuziek play the stored number.
 */
#include "MuziekKeuze.h"

#include "Controls.h"
#include "Looks.h"
#include "Muziek.h"
#include "Twips.h"
#include "frmMuziek.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {
// The index is the option's place in optMuziek and its button id; the tag is the tune number, and
// the two can differ: index 3 carries tag "7", which plays "pipeswed.mid". Top and width are in
// twips.
struct TuneOption {
    int index;
    const char* caption;
    const char* tag;
    int top;
    int width;
};
// In the frame from top to bottom.
constexpr TuneOption tuneOptions[] = {
    {0, "even dansen ?", "5", 360, 1935},   {1, "Iers deuntje 1", "1", 720, 1815},
    {2, "kleine symfonie", "2", 1080, 1935}, {3, "Iers deuntje 2", "7", 1440, 1815},
    {4, "piano-muziek", "4", 1800, 1815},   {6, "regendansje", "6", 2160, 1815},
    {5, "Iers deuntje 3", "3", 2520, 1815},
};
// "MS Sans Serif" has no free counterpart; Arial stands in for it at the
// same size, and is narrow enough for the captions to fit.
QFont menuFont()
{
    return arial(12);
}
} // namespace

MuziekKeuze::MuziekKeuze(frmMuziek& holder, QWidget* parent)
    : QGroupBox(QStringLiteral(" Kies de muziek :"), parent), m_holder(holder)
{
    setObjectName(QStringLiteral("fraMuziek"));
    setAccessibleName(title());
    placeInTwips(*this, 360, 3840, 2295, 3495);
    setBackground(*this, rgb(0xFFFFC0));
    setTextColour(*this, rgb(0x000080));
    setFont(arial(12, FontStyle::Bold));

    auto* group = new QButtonGroup(this);
    for (const TuneOption& option : tuneOptions) {
        auto* button = new QRadioButton(QString::fromUtf8(option.caption), this);
        button->setObjectName(QStringLiteral("optMuziek%1").arg(option.index));
        button->setProperty("tag", QString::fromLatin1(option.tag));
        button->setAccessibleName(button->text());
        button->setFont(menuFont());
        // Option captions are drawn in the system text colour.
        useSystemTextColour(*button);
        setBackground(*button, rgb(0xFFFFC0));
        // Must come before the resize, which reads the x and width set here. The outer minimum
        // lets the frame win over a caption that is too wide.
        placeInTwips(*button, 120, option.top, option.width, 345);
        // A caption wider than its table width still shows whole, within the frame.
        button->resize(std::min(std::max(button->width(), button->sizeHint().width()),
                                width() - button->x() - 2),
                       button->height());
        // The explicit id makes idClicked deliver the index itself. Ids that Qt assigns are
        // negative, and optMuziek.at() would throw on them.
        group->addButton(button, option.index);
        optMuziek[static_cast<std::size_t>(option.index)] = button;
    }
    connect(group, &QButtonGroup::idClicked, this, &MuziekKeuze::optMuziek_Click);

    cmdMuziekKeuze = new QPushButton(QStringLiteral("O.K."), this);
    cmdMuziekKeuze->setObjectName(QStringLiteral("cmdMuziekKeuze"));
    cmdMuziekKeuze->setAccessibleName(cmdMuziekKeuze->text());
    cmdMuziekKeuze->setFont(menuFont());
    useSystemTextColour(*cmdMuziekKeuze);
    placeInTwips(*cmdMuziekKeuze, 720, 3000, 855, 375);
    pressOnEnter(*cmdMuziekKeuze);
    connect(cmdMuziekKeuze, &QPushButton::clicked, this, &MuziekKeuze::cmdMuziekKeuze_Click);
    hide();
}

void MuziekKeuze::optMuziek_Click(int index)
{
    QRadioButton* option = optMuziek.at(static_cast<std::size_t>(index));
    // After a click the button is checked already; this serves direct calls. It emits no
    // idClicked, so the handler does not run again.
    option->setChecked(true);
    m_holder.kiesNummer(option->property("tag").toString());
}

void MuziekKeuze::cmdMuziekKeuze_Click()
{
    // Directly connected slots of gesloten run before the tune starts. If no option was ever
    // clicked, the holder's initial number 7 is played.
    hide();
    Q_EMIT gesloten();
    KiesMuziek(m_holder.achtergrond());
}
