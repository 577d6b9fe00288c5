/*
 * Writes the class overview to a workbook, with headings in row 0 and a child per row below,
 * putting in real numbers where a figure exists and the overview's own wording where it does not.
 */
#include "Klasexport.h"

#include "Werkboek.h"

#include <algorithm>
#include <cmath>

bool bewaarKlasoverzicht(const QString& pad, const QString& klas,
                         const QList<Klasoverzicht::Kind>& kinderen)
{
    Werkboek boek(pad);
    boek.nieuwBlad(QStringLiteral("Klas %1").arg(klas));
    const QStringList koppen = Klasoverzicht::kolomNamen();
    for (int kolom = 0; kolom < koppen.size(); ++kolom) {
        boek.kop(kolom, koppen.at(kolom));
        // At least 12 wide, else the heading plus two: "Kind" gets 12, "Laatst gespeeld" with its
        // 15 characters gets 17.
        boek.breedte(kolom, std::max<qsizetype>(12, koppen.at(kolom).size() + 2));
    }
    int rij = 1;
    for (const Klasoverzicht::Kind& k : Klasoverzicht::opvallendEerst(kinderen)) {
        boek.tekst(rij, 0, k.naam);
        // A spreadsheet keeps no time zone: the teacher's own clock.
        boek.tijdstip(rij, 1, k.laatstGespeeld.toLocalTime());
        boek.getal(rij, 2, k.reeksenDezeWeek);
        if (k.aandeel)
            boek.procent(rij, 3, *k.aandeel);
        else
            boek.tekst(rij, 3, Klasoverzicht::aandeelTekst(k.aandeel));
        // The trend is a fraction and goes in as whole percentage points: 0.083 becomes 8.
        if (k.verloop)
            boek.getal(rij, 4, std::round(*k.verloop * 100));
        else
            boek.tekst(rij, 4, Klasoverzicht::verloopTekst(k.verloop));
        if (k.span > 0)
            boek.getal(rij, 5, k.span);
        else
            boek.tekst(rij, 5, Klasoverzicht::spanTekst(k.span));
        boek.tekst(rij, 6, k.letOp ? QStringLiteral("let op") : QString());
        ++rij;
    }
    // After the loop `rij` is already one past the last child, so one more leaves an empty row:
    // with two children the rules stand in row 4.
    boek.tekst(rij + 1, 0, Klasoverzicht::letOpRegel());
    return boek.sluit();
}
