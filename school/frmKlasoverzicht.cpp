/*
 * Builds the class overview window and fills its table from the children handed to it. The window
 * reads no data itself: the buttons, the class chooser and a click on a row call the std::function
 * members, and the owner answers through toon, toonBericht, toonWachtend, toonKlassen and leest.
 * m_klas and m_kinderen hold what an export hands on, so they change along with what is chosen or
 * shown. Each cell carries a sort value beside its text, which lets the table sort by date or
 * number instead of by the words on screen.
 */
#include "frmKlasoverzicht.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// The order here is the column order: toon lists its cells in it, and the header labels are set by
// position. Kolommen comes last, so that it equals the number of columns; a new column goes before
// it and needs a cell in toon and a label at the same place.
enum Kolom { Naam, Laatst, Week, Juist, Verloop, Span, LetOp, Kolommen };

// Sorts by the value behind the text: a date, a share, a number of digits.
class SorteerItem final : public QTableWidgetItem
{
public:
    SorteerItem(const QString& tekst, const QVariant& waarde) : QTableWidgetItem(tekst)
    {
        setData(Qt::UserRole, waarde);
    }
    // The table sorts through this operator. Two values that cannot be ordered give false both
    // ways and so count as equal. By the text alone "10" would come before "9", and dates would
    // sort by their day.
    bool operator<(const QTableWidgetItem& ander) const override
    {
        return QVariant::compare(data(Qt::UserRole), ander.data(Qt::UserRole)) ==
               QPartialOrdering::Less;
    }
};

QString titel(const QString& klas)
{
    return QStringLiteral("Klasoverzicht %1 - Onthoudtal").arg(klas);
}

// Shown where a child needs attention, beside the words "let op".
const QColor letOpKleur(0xFF, 0xD6, 0xD6);
} // namespace

frmKlasoverzicht::frmKlasoverzicht(const QString& klas, QWidget* parent)
    : QWidget(parent), m_klas(klas)
{
    setWindowTitle(titel(klas));
    resize(760, 520);
    auto* lay = new QVBoxLayout(this);
    cboKlas = new QComboBox(this);
    cboKlas->setAccessibleName(QStringLiteral("Klas"));
    cboKlas->setToolTip(QStringLiteral("Welke klas het overzicht toont"));
    cboKlas->addItem(klas);
    cboKlas->hide();
    // The signal activated comes only from a choice by the user, not from the calls in toonKlassen
    // that refill the list, so showing the classrooms does not set off a new reading.
    connect(cboKlas, &QComboBox::activated, this, &frmKlasoverzicht::cboKlas_Activated);
    lay->addWidget(cboKlas, 0, Qt::AlignLeft);

    lblBron = new QLabel(this);
    lblBron->setAccessibleName(QStringLiteral("Waar de gegevens vandaan komen"));
    lay->addWidget(lblBron);

    lblTelling = new QLabel(this);
    lblTelling->setAccessibleName(QStringLiteral("Kinderen die aandacht vragen"));
    QFont vet = lblTelling->font();
    vet.setBold(true);
    lblTelling->setFont(vet);
    lay->addWidget(lblTelling);

    lblWachtend = new QLabel(this);
    lblWachtend->setWordWrap(true);
    lblWachtend->setAccessibleName(QStringLiteral("Wachtende oefeningen die de server weigert"));
    lblWachtend->setStyleSheet(QStringLiteral("QLabel { color: #8b0000; font-weight: bold; }"));
    lblWachtend->hide();
    lay->addWidget(lblWachtend);

    tblKinderen = new QTableWidget(0, Kolommen, this);
    tblKinderen->setAccessibleName(QStringLiteral("Kinderen van de klas"));
    tblKinderen->setHorizontalHeaderLabels(Klasoverzicht::kolomNamen());
    tblKinderen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblKinderen->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblKinderen->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblKinderen->verticalHeader()->hide();
    connect(tblKinderen, &QTableWidget::cellClicked, this,
            [this](int rij, int) { tblKinderen_CellClicked(rij); });
    // Enter on a row opens it as a click does.
    connect(tblKinderen, &QTableWidget::activated, this,
            [this](const QModelIndex& cel) { tblKinderen_CellClicked(cel.row()); });
    lay->addWidget(tblKinderen);

    lblRegel = new QLabel(Klasoverzicht::letOpRegel(), this);
    lblRegel->setWordWrap(true);
    lblRegel->setAccessibleName(QStringLiteral("Uitleg bij let op, verloop en cijferspan"));
    lay->addWidget(lblRegel);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    cmdVernieuwen = new QPushButton(QStringLiteral("Vernieuwen"), this);
    cmdVernieuwen->setAccessibleName(QStringLiteral("Vernieuwen"));
    cmdVernieuwen->setToolTip(QStringLiteral("Het overzicht opnieuw lezen"));
    cmdVernieuwen->setShortcut(QKeySequence::Refresh);
    connect(cmdVernieuwen, &QPushButton::clicked, this, [this] {
        // The owner may leave a callback unset; calling an empty std::function would throw.
        if (vernieuw)
            vernieuw();
    });
    knoppen->addWidget(cmdVernieuwen);
    cmdExporteren = new QPushButton(QStringLiteral("Exporteren..."), this);
    cmdExporteren->setAccessibleName(QStringLiteral("Exporteren"));
    cmdExporteren->setToolTip(QStringLiteral("Het overzicht bewaren als werkmap"));
    // Stays off until toon has brought at least one child.
    cmdExporteren->setEnabled(false);
    connect(cmdExporteren, &QPushButton::clicked, this, [this] {
        if (exporteer)
            exporteer(m_klas, m_kinderen);
    });
    knoppen->addWidget(cmdExporteren);
    cmdSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    cmdSluiten->setAccessibleName(QStringLiteral("Sluiten"));
    connect(cmdSluiten, &QPushButton::clicked, this, &QWidget::close);
    knoppen->addWidget(cmdSluiten);
    lay->addLayout(knoppen);
}

void frmKlasoverzicht::toonKlassen(const QStringList& klassen, const QString& klas)
{
    cboKlas->clear();
    cboKlas->addItems(klassen);
    // The box is not editable, so setCurrentText can only choose an entry that exists. A classroom
    // absent from the list is therefore added at the end first.
    if (!klassen.contains(klas))
        cboKlas->addItem(klas);
    cboKlas->setCurrentText(klas);
    cboKlas->setVisible(cboKlas->count() > 1);
}

void frmKlasoverzicht::leest(bool bezig)
{
    // The chooser is blocked together with the button, because choosing a classroom asks for data
    // just as refreshing does.
    cmdVernieuwen->setEnabled(!bezig);
    cboKlas->setEnabled(!bezig);
}

void frmKlasoverzicht::cboKlas_Activated(int index)
{
    // The new classroom is stored before the callback runs, so that whatever the callback calls on
    // this window already finds it in place.
    m_klas = cboKlas->itemText(index);
    setWindowTitle(titel(m_klas));
    if (kiesKlas)
        kiesKlas(m_klas);
}

void frmKlasoverzicht::toonBericht(const QString& tekst)
{
    // The children are dropped with the rows, so that an export cannot hand on a list that is no
    // longer on screen.
    m_kinderen.clear();
    cmdExporteren->setEnabled(false);
    tblKinderen->setRowCount(0);
    lblBron->setText(tekst);
}

void frmKlasoverzicht::toonWachtend(const QString& tekst)
{
    lblWachtend->setText(tekst);
    lblWachtend->setVisible(!tekst.isEmpty());
}

void frmKlasoverzicht::toon(const QList<Klasoverzicht::Kind>& alle, const QString& bron)
{
    lblBron->setText(alle.isEmpty() ? bron + QStringLiteral(": nog geen kinderen.") : bron);
    // Kept in the order received: an export gets this order, not the one with marked children
    // first nor the one the teacher sorted by.
    m_kinderen = alle;
    cmdExporteren->setEnabled(!alle.isEmpty());
    const QList<Klasoverzicht::Kind> kinderen = Klasoverzicht::opvallendEerst(alle);
    lblTelling->setText(Klasoverzicht::telling(kinderen));
    // Sorting must be off while the cells are set. With it on, filling a cell in the sorted column
    // could move the row at once, and the remaining cells of that child would land in another
    // child's row.
    tblKinderen->setSortingEnabled(false);
    tblKinderen->setRowCount(int(kinderen.size()));
    for (int rij = 0; rij < kinderen.size(); ++rij) {
        const Klasoverzicht::Kind& k = kinderen.at(rij);
        // Each pair is the text shown and the value sorted by, in the order of Kolom. Names are
        // compared in lower case, so "anna" comes before "Bert"; by character code the capital
        // would go first. A missing share counts as -1 and a missing trend as -2, which keeps
        // those rows sortable. The mark counts as 0 and its absence as 1, so the first ascending
        // sort on that column puts the marked children on top.
        const QList<std::pair<QString, QVariant>> cellen{
            {k.naam, k.naam.toLower()},
            {k.laatstGespeeld.toLocalTime().toString(QStringLiteral("dd-MM-yyyy HH:mm")),
             k.laatstGespeeld.toMSecsSinceEpoch()},
            {QString::number(k.reeksenDezeWeek), k.reeksenDezeWeek},
            {Klasoverzicht::aandeelTekst(k.aandeel), k.aandeel.value_or(-1)},
            {Klasoverzicht::verloopTekst(k.verloop), k.verloop.value_or(-2)},
            {Klasoverzicht::spanTekst(k.span), k.span},
            {k.letOp ? QStringLiteral("let op") : QString(), k.letOp ? 0 : 1}};
        for (int kolom = 0; kolom < Kolommen; ++kolom) {
            auto* item = new SorteerItem(cellen.at(kolom).first, cellen.at(kolom).second);
            if (k.letOp)
                item->setBackground(letOpKleur);
            // The table takes ownership of the item and deletes it when the row count shrinks or
            // the cell is replaced.
            tblKinderen->setItem(rij, kolom, item);
        }
        if (k.letOp)
            tblKinderen->item(rij, LetOp)->setToolTip(Klasoverzicht::letOpRegel());
    }
    // The order above stands until the teacher clicks a column.
    tblKinderen->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Switching sorting on sorts at once by the column the header indicates. That is why the
    // indicator is first set to -1, no column: a column left from an earlier click would undo the
    // order with marked children first.
    tblKinderen->setSortingEnabled(true);
}

void frmKlasoverzicht::tblKinderen_CellClicked(int rij)
{
    // The name is read from the row as it now stands, not from m_kinderen, because after a sort
    // the row number no longer matches a place in that list.
    const QTableWidgetItem* naam = tblKinderen->item(rij, Naam);
    if (naam != nullptr && openKind)
        openKind(naam->text());
}
