/*
 * Turns children's histories into a file, with the format chosen by the extension of the path. A
 * workbook gets its summary sheet first, with a row per child, and then a sheet per child with a
 * row per exercise; a CSV file gets the exercises of all children in one run. Both sheet writers
 * fill row 0 with headings and count data rows from 1. They measure texts as they write them and
 * set the column widths last, once the longest cell is known.
 */
#include "Voortgangsexport.h"

#include "CsvExport.h"
#include "DataFile.h"
#include "Voortgangsamenvatting.h"
#include "Voortgangscijfers.h"
#include "Werkboek.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace
{

// Column widths follow the longest cell, within reason.
class Breedtes
{
public:
    // Keeps the longest text seen per column, in characters. Columns may come in any order, since
    // the list grows to fit.
    void meet(int kolom, const QString& tekst)
    {
        // Growing fills with 0: measuring column 14 first leaves columns 0 to 13 at 0 until they
        // are measured themselves.
        if (m_tekens.size() <= kolom)
            m_tekens.resize(kolom + 1, 0);
        m_tekens[kolom] = std::max(m_tekens[kolom], static_cast<int>(tekst.size()));
    }
    // Caps each column at `langste` and then adds 2 for air: with a cap of 40, a text of 5
    // characters gives width 7 and one of 60 gives 42.
    void zet(Werkboek& boek, int langste) const
    {
        for (int kolom = 0; kolom < m_tekens.size(); ++kolom)
            boek.breedte(kolom, std::min(m_tekens[kolom], langste) + 2);
    }

private:
    // The index is the column, the value the length of its longest text so far.
    QList<int> m_tekens;
};

// The column numbers in the two lists below must match the order of these headings; a new column
// needs both its heading and its number there.
void schrijfKind(Werkboek& boek, const KindGeschiedenis& kind)
{
    boek.nieuwBlad(kind.naam);
    const QStringList koppen = {QStringLiteral("Tijdstip"),   QStringLiteral("Naam"),
                                QStringLiteral("Reeks"),      QStringLiteral("Reeksgrootte"),
                                QStringLiteral("Reeksstand"), QStringLiteral("Oefening"),
                                QStringLiteral("Cijfers"),    QStringLiteral("Niveau"),
                                QStringLiteral("Nummer"),     QStringLiteral("Antwoord"),
                                QStringLiteral("Juist"),      QStringLiteral("Seconden over"),
                                QStringLiteral("Punten"),     QStringLiteral("Score"),
                                QStringLiteral("Vorm")};
    Breedtes breedtes;
    for (int kolom = 0; kolom < koppen.size(); ++kolom) {
        boek.kop(kolom, koppen[kolom]);
        breedtes.meet(kolom, koppen[kolom]);
    }
    // Moments are not written as text, so their column is measured by a pattern of the same form:
    // 19 characters, so width 21.
    breedtes.meet(0, QStringLiteral("dd-mm-jjjj uu:mm:ss"));
    // Maps the series' own ids to numbers from 1, in the order they first appear: ids 70, 70, 85
    // become 1, 1, 2. The numbering starts again for each child.
    QHash<qint64, int> reeksNummers;
    int rij = 1;
    for (const Oefenverslag& v : kind.oefeningen) {
        // The size is read before the new entry is added, so the first series gets 0 + 1.
        const int reeks = reeksNummers.contains(v.reeks)
                              ? reeksNummers.value(v.reeks)
                              : reeksNummers.insert(v.reeks, reeksNummers.size() + 1).value();
        boek.tijdstip(rij, 0, v.tijdstip);
        // Only texts are measured. The numbers further down are not, so their columns follow the
        // width of their headings.
        const QList<QPair<int, QString>> teksten = {
            {1, v.naam},
            {4, reeksStandTekst(v.reeksStand)},
            {8, v.nummer},
            {9, v.antwoord},
            {10, v.juist ? QStringLiteral("ja") : QStringLiteral("nee")},
            {14, vormTekst(v)}};
        for (const auto& [kolom, tekst] : teksten) {
            boek.tekst(rij, kolom, tekst);
            breedtes.meet(kolom, tekst);
        }
        const QList<QPair<int, int>> getallen = {
            {2, reeks},    {3, v.reeksGrootte},  {5, v.volgnummer}, {6, v.cijfers},
            {7, v.niveau}, {11, v.secondenOver}, {12, v.punten},    {13, v.score}};
        for (const auto& [kolom, getal] : getallen)
            boek.getal(rij, kolom, getal);
        ++rij;
    }
    breedtes.zet(boek, 40);
}

void schrijfSamenvatting(Werkboek& boek, const QList<KindGeschiedenis>& kinderen,
                         const QDate& vandaag)
{
    boek.nieuwBlad(QStringLiteral("Samenvatting"));
    const QStringList koppen = {QStringLiteral("Kind"),
                                QStringLiteral("Reeksen"),
                                QStringLiteral("Oefeningen"),
                                QStringLiteral("Goed"),
                                QStringLiteral("Goed de afgelopen week"),
                                QStringLiteral("Cijferspan"),
                                QStringLiteral("Samenvatting")};
    Breedtes breedtes;
    for (int kolom = 0; kolom < koppen.size(); ++kolom) {
        boek.kop(kolom, koppen[kolom]);
        breedtes.meet(kolom, koppen[kolom]);
    }
    int rij = 1;
    for (const KindGeschiedenis& kind : kinderen) {
        const auto& oefeningen = kind.oefeningen;
        // Week and totals come from one comparison: this week's answers plus those before it give
        // the counts of the whole row, so the share and the number of exercises rest on the same
        // answers.
        const auto week = Voortgangsamenvatting::vergelijkWeek(oefeningen, vandaag);
        const int juist = week.juistDezeWeek + week.juistDaarvoor;
        const int totaal = week.totaalDezeWeek + week.totaalDaarvoor;
        boek.tekst(rij, 0, kind.naam);
        breedtes.meet(0, kind.naam);
        boek.getal(rij, 1, double(Voortgangscijfers::reeksUitslagen(oefeningen).size()));
        boek.getal(rij, 2, double(totaal));
        // A share of nothing leaves its cell empty instead of showing 0%, and the division is
        // never by zero. The value passed is a fraction: 3 right out of 4 is 0.75.
        if (totaal > 0)
            boek.procent(rij, 3, double(juist) / totaal);
        if (week.totaalDezeWeek > 0)
            boek.procent(rij, 4, double(week.juistDezeWeek) / week.totaalDezeWeek);
        // A span of 0 means that no length qualifies yet, so the cell stays empty.
        if (const int span = Voortgangscijfers::cijferSpan(oefeningen); span > 0)
            boek.getal(rij, 5, span);
        const QString tekst = Voortgangsamenvatting::samenvatting(kind.naam, oefeningen, vandaag);
        boek.tekst(rij, 6, tekst);
        breedtes.meet(6, tekst);
        ++rij;
    }
    // The last column holds whole sentences, hence a wider cap than on the child sheets.
    breedtes.zet(boek, 100);
    boek.opEenPagina();
}

} // namespace

// Looks at the part after the last dot, whatever its case: "a.b.CSV" is a CSV file. A name without
// an extension is Onbekend.
Exportsoort exportsoort(const QString& pad)
{
    const QString extensie = QFileInfo(pad).suffix().toLower();
    if (extensie == QLatin1String("xlsx"))
        return Exportsoort::Werkboek;
    if (extensie == QLatin1String("csv"))
        return Exportsoort::Csv;
    return Exportsoort::Onbekend;
}

bool bewaarWerkboek(const QString& pad, const QList<KindGeschiedenis>& kinderen,
                    const QDate& vandaag)
{
    Werkboek boek(pad);
    // Sheets come in the order they are begun, so the summary goes before the children.
    schrijfSamenvatting(boek, kinderen, vandaag);
    for (const KindGeschiedenis& kind : kinderen)
        schrijfKind(boek, kind);
    // The result of the whole export is that of closing the workbook; the steps before it report
    // nothing here.
    return boek.sluit();
}

bool bewaarExport(const QString& pad, const QList<KindGeschiedenis>& kinderen, const QDate& vandaag)
{
    switch (exportsoort(pad)) {
    case Exportsoort::Werkboek:
        return bewaarWerkboek(pad, kinderen, vandaag);
    case Exportsoort::Csv: {
        // Child after child in the order given, not mixed by time; `vandaag` plays no part in this
        // format.
        QList<Oefenverslag> alle;
        for (const KindGeschiedenis& kind : kinderen)
            alle += kind.oefeningen;
        // A new file of the program's own, renamed over the name: a link
        // another account laid at the name is replaced, never written through.
        return replaceFile(pad, csvVan(alle), Ownership::Own);
    }
    // Nothing is written for an unknown extension.
    case Exportsoort::Onbekend:
        break;
    }
    return false;
}
