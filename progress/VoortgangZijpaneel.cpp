/*
 * Builds four tables on tabs once, empty, and refills them whenever the caller has new figures.
 * One fill covers the three tables about a single child, the other the table of all children;
 * neither touches the other's rows, so they may come in either order. Figures and wording come
 * from the shared calculations, with the day passed in by the caller. A row that can be opened
 * carries its key under Qt::UserRole in its first cell, and activating the row sends that key out
 * as a signal.
 */
#include "VoortgangZijpaneel.h"

#include "Looks.h"
#include "VoortgangGrafieken.h"
#include "Voortgangsamenvatting.h"
#include "Voortgangscijfers.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

// The number of columns follows from `koppen`: three headings make three columns. The table starts
// without rows, which the fills add.
QTableWidget* maakTabel(QWidget* ouder, const QString& naam, const QString& beschrijving,
                        const QStringList& koppen)
{
    auto* tabel = new QTableWidget(0, static_cast<int>(koppen.size()), ouder);
    tabel->setObjectName(naam);
    tabel->setAccessibleName(beschrijving);
    tabel->setHorizontalHeaderLabels(koppen);
    tabel->verticalHeader()->hide();
    tabel->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The last column takes the width the others leave over, so its longer texts wrap there.
    tabel->horizontalHeader()->setStretchLastSection(true);
    tabel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabel->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabel->setSelectionMode(QAbstractItemView::SingleSelection);
    tabel->setWordWrap(true);
    // Tab moves on to the next widget instead of from cell to cell, so the keyboard can leave the
    // table; the arrow keys still walk the rows.
    tabel->setTabKeyNavigation(false);
    tabel->setFont(arial(10));
    return tabel;
}

// Row `rij` must exist already, so setRowCount comes first: setItem ignores a place outside the
// table. The table owns each new item and deletes the one it replaces, with whatever was stored in
// it. Sorting must stay off, or a row could move between two of its cells.
void zetRij(QTableWidget& tabel, int rij, const QStringList& cellen)
{
    for (int kolom = 0; kolom < cellen.size(); ++kolom) {
        auto* cel = new QTableWidgetItem(cellen[kolom]);
        // The tooltip holds the whole text where the column is too narrow to show it.
        cel->setToolTip(cellen[kolom]);
        tabel.setItem(rij, kolom, cel);
    }
}

} // namespace

VoortgangZijpaneel::VoortgangZijpaneel(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("tabZijpaneel"));
    setAccessibleName(QStringLiteral("tabellen"));
    setFont(arial(10));

    // This tab needs a page of its own, as it holds two widgets; the other tabs are the tables
    // themselves.
    auto* perCijfers = new QWidget(this);
    tblCijfers = maakTabel(perCijfers, QStringLiteral("tblCijfers"),
                           QStringLiteral("per aantal cijfers: deze week en klaar voor meer"),
                           {QStringLiteral("Cijfers"), QStringLiteral("Deze week goed"),
                            QStringLiteral("Klaar voor meer?")});
    lblKlaarRegel = new QLabel(Voortgangsamenvatting::klaarRegel, perCijfers);
    lblKlaarRegel->setObjectName(QStringLiteral("lblKlaarRegel"));
    lblKlaarRegel->setAccessibleName(lblKlaarRegel->text());
    // Plain text, so that no character in the rule is taken for markup.
    lblKlaarRegel->setTextFormat(Qt::PlainText);
    lblKlaarRegel->setWordWrap(true);
    lblKlaarRegel->setFont(arial(9));
    auto* cijfersLaag = new QVBoxLayout(perCijfers);
    // Stretch 1 gives the table all spare height, and the rule under it keeps just what its lines
    // need.
    cijfersLaag->addWidget(tblCijfers, 1);
    cijfersLaag->addWidget(lblKlaarRegel);
    // The letter after & is the tab's Alt shortcut: c, w, r and k here. A new tab needs a letter
    // of its own.
    addTab(perCijfers, QStringLiteral("Per aantal &cijfers"));

    tblWeken =
        maakTabel(this, QStringLiteral("tblWeken"),
                  QStringLiteral("goed en aantal oefeningen per week, de laatste acht weken"),
                  {QStringLiteral("Week"), QStringLiteral("Goed"), QStringLiteral("Oefeningen")});
    addTab(tblWeken, QStringLiteral("Per &week"));

    tblReeksen = maakTabel(this, QStringLiteral("tblReeksen"),
                           QStringLiteral("alle reeksen; Enter toont de oefeningen van een reeks"),
                           {QStringLiteral("Reeks"), QStringLiteral("Uitslag")});
    tblReeksen->setToolTip(QStringLiteral("Enter of dubbelklik: de oefeningen van deze reeks"));
    addTab(tblReeksen, QStringLiteral("&Reeksen"));
    // Whichever column was activated, the number is read from column 0, the one cell of the row
    // that carries it.
    connect(tblReeksen, &QTableWidget::activated, this, [this](const QModelIndex& plek) {
        if (const QTableWidgetItem* cel = tblReeksen->item(plek.row(), 0))
            Q_EMIT reeksGekozen(cel->data(Qt::UserRole).toInt());
    });

    tblKinderen = maakTabel(this, QStringLiteral("tblKinderen"),
                            QStringLiteral("alle kinderen; Enter toont een kind"),
                            {QStringLiteral("Kind"), QStringLiteral("Laatst geoefend"),
                             QStringLiteral("Deze week goed"), QStringLiteral("Cijferspan")});
    tblKinderen->setToolTip(QStringLiteral("Enter of dubbelklik: de voortgang van dit kind"));
    addTab(tblKinderen, QStringLiteral("Alle &kinderen"));
    connect(tblKinderen, &QTableWidget::activated, this, [this](const QModelIndex& plek) {
        if (const QTableWidgetItem* cel = tblKinderen->item(plek.row(), 0))
            Q_EMIT kindGekozen(cel->data(Qt::UserRole).toString());
    });
}

// A name missing from `geschiedenissen` still gets its row, worked out from an empty list.
void VoortgangZijpaneel::toonKinderen(const QStringList& namen,
                                      const QHash<QString, QList<Oefenverslag>>& geschiedenissen,
                                      const QDate& vandaag)
{
    tblKinderen->setRowCount(static_cast<int>(namen.size()));
    for (int rij = 0; rij < namen.size(); ++rij) {
        const Voortgangsamenvatting::KindRegel regel =
            Voortgangsamenvatting::kindRegel(geschiedenissen.value(namen[rij]), vandaag);
        zetRij(*tblKinderen, rij, {namen[rij], regel.laatst, regel.dezeWeek, regel.span});
        // Comes after zetRij, which puts a fresh item in the cell: a key set earlier would be gone
        // with the old one.
        tblKinderen->item(rij, 0)->setData(Qt::UserRole, namen[rij]);
    }
    // Heights are fitted once the texts are in, since wrapped text decides how tall a row is.
    tblKinderen->resizeRowsToContents();
}

void VoortgangZijpaneel::toon(const QList<Oefenverslag>& oefeningen,
                              const QList<Voortgangscijfers::ReeksUitslag>& reeksen,
                              const QDate& vandaag)
{
    namespace S = Voortgangsamenvatting;
    const QList<Voortgangscijfers::CijfersStand> standen =
        Voortgangscijfers::standPerCijfers(oefeningen, vandaag);
    // Also drops what an earlier fill left: going from five rows to three removes the last two,
    // and the rest are overwritten.
    tblCijfers->setRowCount(static_cast<int>(standen.size()));
    for (int rij = 0; rij < standen.size(); ++rij)
        zetRij(*tblCijfers, rij,
               {QStringLiteral("%1 cijfers").arg(standen[rij].cijfers),
                S::dezeWeekTekst(standen[rij]),
                S::klaarVraag(standen[rij].cijfers) + QLatin1Char(' ') +
                    S::klaarAntwoord(standen[rij])});
    tblCijfers->resizeRowsToContents();

    const QList<Voortgangscijfers::WeekAandeel> weken =
        Voortgangscijfers::perWeek(oefeningen, vandaag);
    tblWeken->setRowCount(static_cast<int>(weken.size()));
    for (int rij = 0; rij < weken.size(); ++rij)
        zetRij(*tblWeken, rij,
               {S::weekNaam(weken[rij]), S::weekGoedTekst(weken[rij]),
                QString::number(weken[rij].totaal)});
    tblWeken->resizeRowsToContents();

    // The tooltip's own two lines, so that the list never says less.
    tblReeksen->setRowCount(static_cast<int>(reeksen.size()));
    // The text is split at its line break: the first line lands under Reeks, the second under
    // Uitslag.
    for (int rij = 0; rij < reeksen.size(); ++rij) {
        zetRij(*tblReeksen, rij,
               VoortgangGrafieken::reeksUitleg(reeksen[rij]).split(QLatin1Char('\n')));
        // The series' own number, not its row, is what reeksGekozen sends. Making a row current
        // after the fill sends nothing, since the signal hangs on activation alone.
        tblReeksen->item(rij, 0)->setData(Qt::UserRole, reeksen[rij].nummer);
    }
    tblReeksen->resizeRowsToContents();
    // The last series played comes first to hand.
    if (!reeksen.isEmpty())
        tblReeksen->setCurrentCell(static_cast<int>(reeksen.size()) - 1, 0);
}
