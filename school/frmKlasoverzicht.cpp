#include "frmKlasoverzicht.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
enum Kolom { Naam, Laatst, Week, Juist, Verloop, Span, LetOp, Kolommen };
} // namespace

frmKlasoverzicht::frmKlasoverzicht(const QString& klas, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Klasoverzicht %1 - Onthoudtal").arg(klas));
    resize(760, 520);
    auto* lay = new QVBoxLayout(this);
    lblBron = new QLabel(this);
    lblBron->setAccessibleName(QStringLiteral("Bron"));
    lay->addWidget(lblBron);

    lblWachtend = new QLabel(this);
    lblWachtend->setWordWrap(true);
    lblWachtend->setAccessibleName(QStringLiteral("Wachtende oefeningen die de server weigert"));
    lblWachtend->setStyleSheet(QStringLiteral("QLabel { color: #8b0000; font-weight: bold; }"));
    lblWachtend->hide();
    lay->addWidget(lblWachtend);

    tblKinderen = new QTableWidget(0, Kolommen, this);
    tblKinderen->setAccessibleName(QStringLiteral("Kinderen van de klas"));
    tblKinderen->setHorizontalHeaderLabels(
        {QStringLiteral("Kind"), QStringLiteral("Laatst gespeeld"),
         QStringLiteral("Reeksen deze week"), QStringLiteral("Juist"), QStringLiteral("Verloop"),
         QStringLiteral("Cijferspan"), QStringLiteral("Let op")});
    tblKinderen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblKinderen->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblKinderen->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblKinderen->verticalHeader()->hide();
    connect(tblKinderen, &QTableWidget::cellClicked, this,
            [this](int rij, int) { tblKinderen_CellClicked(rij); });
    lay->addWidget(tblKinderen);

    lblRegel = new QLabel(Klasoverzicht::letOpRegel(), this);
    lblRegel->setWordWrap(true);
    lblRegel->setAccessibleName(QStringLiteral("Regel van let op"));
    lay->addWidget(lblRegel);

    cmdSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    cmdSluiten->setAccessibleName(QStringLiteral("Sluiten"));
    connect(cmdSluiten, &QPushButton::clicked, this, &QWidget::close);
    lay->addWidget(cmdSluiten, 0, Qt::AlignRight);
}

void frmKlasoverzicht::toonBericht(const QString& tekst)
{
    tblKinderen->setRowCount(0);
    lblBron->setText(tekst);
}

void frmKlasoverzicht::toonWachtend(const QString& tekst)
{
    lblWachtend->setText(tekst);
    lblWachtend->setVisible(!tekst.isEmpty());
}

void frmKlasoverzicht::toon(const QList<Klasoverzicht::Kind>& kinderen, const QString& bron)
{
    lblBron->setText(kinderen.isEmpty() ? bron + QStringLiteral(": nog geen kinderen.") : bron);
    tblKinderen->setRowCount(int(kinderen.size()));
    for (int rij = 0; rij < kinderen.size(); ++rij) {
        const Klasoverzicht::Kind& k = kinderen.at(rij);
        const QStringList cellen{
            k.naam,
            k.laatstGespeeld.toLocalTime().toString(QStringLiteral("dd-MM-yyyy HH:mm")),
            QString::number(k.reeksenDezeWeek),
            Klasoverzicht::aandeelTekst(k.aandeel),
            Klasoverzicht::verloopTekst(k.verloop),
            k.span > 0 ? QString::number(k.span) : QStringLiteral("–"),
            k.letOp ? QStringLiteral("let op") : QString()};
        for (int kolom = 0; kolom < Kolommen; ++kolom)
            tblKinderen->setItem(rij, kolom, new QTableWidgetItem(cellen.at(kolom)));
        if (k.letOp)
            tblKinderen->item(rij, LetOp)->setToolTip(Klasoverzicht::letOpRegel());
    }
}

void frmKlasoverzicht::tblKinderen_CellClicked(int rij)
{
    const QTableWidgetItem* naam = tblKinderen->item(rij, Naam);
    if (naam != nullptr && openKind)
        openKind(naam->text());
}
