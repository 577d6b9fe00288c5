#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

// A spreadsheet workbook (.xlsx) written in one go: sheets of cells typed as
// text, number, percentage or date-time. Text is always stored as text, never
// taken for a formula or a number, whatever it starts with. The thin layer
// over libxlsxwriter; nothing else talks to it.
class Werkboek
{
public:
    // Nothing is written until sluit().
    explicit Werkboek(const QString& pad);
    ~Werkboek();
    Werkboek(const Werkboek&) = delete;
    Werkboek& operator=(const Werkboek&) = delete;

    // A new sheet, made current. The name is made acceptable to spreadsheet
    // programs (no []:*?/\, at most 31 characters, unique); the name given
    // to it is returned.
    QString nieuwBlad(const QString& naam);

    // Cells of the current sheet, row and column from 0. The first row is
    // the header: bold, kept in sight while scrolling and printed on every
    // page. A sheet prints in landscape on A4, as wide as the page.
    void kop(int kolom, const QString& tekst);
    void tekst(int rij, int kolom, const QString& tekst);
    void getal(int rij, int kolom, double getal);
    void procent(int rij, int kolom, double aandeel); // 0.25 shows as 25%
    void tijdstip(int rij, int kolom, const QDateTime& tijdstip);
    void breedte(int kolom, double tekens);
    // The current sheet printed on one page, however long.
    void opEenPagina();

    // Writes the file; false (and the path as it was) when it could not be
    // written whole.
    bool sluit();

private:
    struct Staat;
    std::unique_ptr<Staat> m_staat;
};
