/*
 * Builds a dialog that shows one series: a line about the whole above a read-only table with a row
 * per exercise, and a button to close it. The constructor does all the work. The heading comes
 * from `reeks` and the rows from `oefeningen`, in the order given, so the caller must pass the
 * exercises of that same series.
 */
#include "frmReeks.h"

#include "Looks.h"
#include "VoortgangGrafieken.h"
#include "Voortgangsamenvatting.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

frmReeks::frmReeks(const QString& naam, const Voortgangscijfers::ReeksUitslag& reeks,
                   const QList<Oefenverslag>& oefeningen, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReeks"));
    setWindowTitle(QStringLiteral("Reeks %1 van %2").arg(reeks.nummer).arg(naam));
    // Closing destroys the dialog, so it must be made with new, and a pointer to it does not
    // outlast the closing.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(520, 420);

    lblReeks = new QLabel(VoortgangGrafieken::reeksUitleg(reeks), this);
    lblReeks->setObjectName(QStringLiteral("lblReeks"));
    lblReeks->setAccessibleName(lblReeks->text());
    // The text is shown literally, even if it holds something that looks like markup.
    lblReeks->setTextFormat(Qt::PlainText);
    lblReeks->setFont(arial(11, FontStyle::Bold));

    // All rows exist from the start; setItem below needs its row to be there.
    tblOefeningen = new QTableWidget(static_cast<int>(oefeningen.size()), 4, this);
    tblOefeningen->setObjectName(QStringLiteral("tblOefeningen"));
    tblOefeningen->setAccessibleName(QStringLiteral("oefeningen van de reeks"));
    tblOefeningen->setHorizontalHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Antwoord"),
                                              QStringLiteral("Seconden over"),
                                              QStringLiteral("Punten")});
    tblOefeningen->verticalHeader()->hide();
    tblOefeningen->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tblOefeningen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblOefeningen->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table for the button instead of going from cell to cell; the arrow keys move
    // within it.
    tblOefeningen->setTabKeyNavigation(false);
    tblOefeningen->setFont(arial(12));
    for (int rij = 0; rij < oefeningen.size(); ++rij) {
        const Oefenverslag& v = oefeningen[rij];
        // The table takes ownership of each item; the pointer returned is for adding to it.
        const auto cel = [&](int kolom, const QString& tekst) {
            auto* item = new QTableWidgetItem(tekst);
            tblOefeningen->setItem(rij, kolom, item);
            return item;
        };
        cel(0, v.nummer);
        // The item holds the answer in words, for a screen reader and a
        // copy; the label over it marks the wrong digits.
        const QString woorden = Voortgangsamenvatting::antwoordInWoorden(v.nummer, v.antwoord);
        // The cell's own text stays empty, or it would show through beneath the label.
        QTableWidgetItem* antwoord = cel(1, QString());
        antwoord->setData(Qt::AccessibleTextRole, woorden);
        antwoord->setToolTip(woorden);
        auto* gemarkeerd =
            new QLabel(Voortgangsamenvatting::antwoordGemarkeerd(v.nummer, v.antwoord));
        gemarkeerd->setTextFormat(Qt::RichText);
        gemarkeerd->setFont(arial(12));
        gemarkeerd->setContentsMargins(4, 0, 4, 0);
        gemarkeerd->setAccessibleName(woorden);
        // The table owns the label from here on, which is why it was made without a parent.
        tblOefeningen->setCellWidget(rij, 1, gemarkeerd);
        cel(2, QString::number(v.secondenOver));
        cel(3, QString::number(v.punten));
    }
    // Gives the keyboard a cell to start from; without rows it has no effect.
    tblOefeningen->setCurrentCell(0, 0);

    auto* knoppen = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* sluiten = knoppen->button(QDialogButtonBox::Close);
    sluiten->setText(QStringLiteral("Sluiten"));
    sluiten->setAccessibleName(QStringLiteral("Sluiten"));
    // Close has the reject role in a button box, so a click arrives as rejected().
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* geheel = new QVBoxLayout(this);
    geheel->addWidget(lblReeks);
    // The stretch of 1 gives the table all the height that is left when the window grows.
    geheel->addWidget(tblOefeningen, 1);
    geheel->addWidget(knoppen);
}
