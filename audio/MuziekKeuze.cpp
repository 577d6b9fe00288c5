#include "MuziekKeuze.h"

#include "Looks.h"
#include "Muziek.h"
#include "Twips.h"
#include "frmMuziek.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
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
// "MS Sans Serif" has no free counterpart; the desktop's own sans serif
// stands in for it at the same size.
QFont menuFont()
{
    QFont font = fontOf(QStringLiteral("Sans Serif"), 12);
    font.setStyleHint(QFont::SansSerif);
    return font;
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
        button->setPalette(QPalette());
        setBackground(*button, rgb(0xFFFFC0));
        placeInTwips(*button, 120, option.top, option.width, 345);
        group->addButton(button, option.index);
        optMuziek[static_cast<std::size_t>(option.index)] = button;
    }
    connect(group, &QButtonGroup::idClicked, this, &MuziekKeuze::optMuziek_Click);

    cmdMuziekKeuze = new QPushButton(QStringLiteral("O.K."), this);
    cmdMuziekKeuze->setObjectName(QStringLiteral("cmdMuziekKeuze"));
    cmdMuziekKeuze->setAccessibleName(cmdMuziekKeuze->text());
    cmdMuziekKeuze->setFont(menuFont());
    cmdMuziekKeuze->setPalette(QPalette());
    placeInTwips(*cmdMuziekKeuze, 720, 3000, 855, 375);
    connect(cmdMuziekKeuze, &QPushButton::clicked, this, &MuziekKeuze::cmdMuziekKeuze_Click);
    hide();
}

void MuziekKeuze::optMuziek_Click(int index)
{
    QRadioButton* option = optMuziek.at(static_cast<std::size_t>(index));
    option->setChecked(true);
    m_holder.txtMuziek->setText(option->property("tag").toString());
}

void MuziekKeuze::cmdMuziekKeuze_Click()
{
    hide();
    Q_EMIT gesloten();
    KiesMuziek(m_holder);
}
