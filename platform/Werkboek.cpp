#include "Werkboek.h"

#include <QFile>
#include <QSet>
#include <QTemporaryFile>

#include <cstdio>

#include <xlsxwriter.h>

namespace
{

constexpr int langsteBladNaam = 31;

} // namespace

struct Werkboek::Staat {
    QString pad;
    QString tijdelijk; // written here, then renamed to pad in one step
    lxw_workbook* boek = nullptr;
    lxw_worksheet* blad = nullptr;
    lxw_format* vet = nullptr;
    lxw_format* tekstOpmaak = nullptr;
    lxw_format* procentOpmaak = nullptr;
    lxw_format* tijdOpmaak = nullptr;
    QSet<QString> bladNamen; // in lower case: spreadsheet programs ignore case
    bool fout = false;
};

Werkboek::Werkboek(const QString& pad) : m_staat(std::make_unique<Staat>())
{
    m_staat->pad = pad;
    // Beside the target, so that a cut-off write never leaves half a file
    // under the name asked for, and an existing file is replaced whole.
    QTemporaryFile plaats(pad + QStringLiteral(".XXXXXX"));
    plaats.setAutoRemove(false);
    if (!plaats.open()) {
        m_staat->fout = true;
        return;
    }
    m_staat->tijdelijk = plaats.fileName();
    plaats.close();
    m_staat->boek = workbook_new(QFile::encodeName(m_staat->tijdelijk).constData());
    if (m_staat->boek == nullptr) {
        m_staat->fout = true;
        return;
    }
    m_staat->vet = workbook_add_format(m_staat->boek);
    format_set_bold(m_staat->vet);
    m_staat->tekstOpmaak = workbook_add_format(m_staat->boek);
    format_set_num_format(m_staat->tekstOpmaak, "@");
    m_staat->procentOpmaak = workbook_add_format(m_staat->boek);
    format_set_num_format(m_staat->procentOpmaak, "0%");
    m_staat->tijdOpmaak = workbook_add_format(m_staat->boek);
    format_set_num_format(m_staat->tijdOpmaak, "dd-mm-yyyy hh:mm:ss");
}

Werkboek::~Werkboek()
{
    if (m_staat->boek != nullptr)
        lxw_workbook_free(m_staat->boek);
    // Never closed, or failed: nothing of it may stay behind.
    if (!m_staat->tijdelijk.isEmpty())
        QFile::remove(m_staat->tijdelijk);
}

QString Werkboek::nieuwBlad(const QString& naam)
{
    if (m_staat->boek == nullptr)
        return {};
    QString basis;
    for (const QChar teken : naam)
        basis +=
            QStringLiteral("[]:*?/\\").contains(teken) || teken.category() == QChar::Other_Control
                ? QLatin1Char('_')
                : teken;
    // A name may not start or end with an apostrophe.
    while (basis.startsWith(QLatin1Char('\'')))
        basis.remove(0, 1);
    while (basis.endsWith(QLatin1Char('\'')))
        basis.chop(1);
    if (basis.trimmed().isEmpty())
        basis = QStringLiteral("Blad");
    QString gekozen;
    for (int volgnummer = 1;; ++volgnummer) {
        const QString achtervoegsel =
            volgnummer == 1 ? QString() : QStringLiteral(" (%1)").arg(volgnummer);
        QString kop = basis.left(langsteBladNaam - achtervoegsel.size());
        if (!kop.isEmpty() && kop.back().isHighSurrogate())
            kop.chop(1);
        gekozen = kop + achtervoegsel;
        // "History" is kept by one spreadsheet program for itself.
        if (!m_staat->bladNamen.contains(gekozen.toLower()) &&
            gekozen.compare(QLatin1String("History"), Qt::CaseInsensitive) != 0)
            break;
    }
    m_staat->bladNamen.insert(gekozen.toLower());
    m_staat->blad = workbook_add_worksheet(m_staat->boek, gekozen.toUtf8().constData());
    if (m_staat->blad == nullptr) {
        m_staat->fout = true;
        return {};
    }
    worksheet_freeze_panes(m_staat->blad, 1, 0);
    // Printed as a sheet of many columns reads best: across an A4 page,
    // every column on it, the header on every page.
    worksheet_set_landscape(m_staat->blad);
    worksheet_set_paper(m_staat->blad, 9);
    worksheet_fit_to_pages(m_staat->blad, 1, 0);
    worksheet_repeat_rows(m_staat->blad, 0, 0);
    return gekozen;
}

void Werkboek::kop(int kolom, const QString& tekst)
{
    if (m_staat->blad != nullptr)
        worksheet_write_string(m_staat->blad, 0, lxw_col_t(kolom), tekst.toUtf8().constData(),
                               m_staat->vet);
}

void Werkboek::tekst(int rij, int kolom, const QString& tekst)
{
    if (m_staat->blad == nullptr)
        return;
    // An empty string gives an empty cell in the text format, so that what
    // is typed into it later stays text too.
    worksheet_write_string(m_staat->blad, lxw_row_t(rij), lxw_col_t(kolom),
                           tekst.toUtf8().constData(), m_staat->tekstOpmaak);
}

void Werkboek::getal(int rij, int kolom, double getal)
{
    if (m_staat->blad != nullptr)
        worksheet_write_number(m_staat->blad, lxw_row_t(rij), lxw_col_t(kolom), getal, nullptr);
}

void Werkboek::procent(int rij, int kolom, double aandeel)
{
    if (m_staat->blad != nullptr)
        worksheet_write_number(m_staat->blad, lxw_row_t(rij), lxw_col_t(kolom), aandeel,
                               m_staat->procentOpmaak);
}

void Werkboek::tijdstip(int rij, int kolom, const QDateTime& tijdstip)
{
    if (m_staat->blad == nullptr || !tijdstip.isValid())
        return;
    // Spreadsheets keep no time zone: the time as it was on the clock.
    const QDate d = tijdstip.date();
    const QTime t = tijdstip.time();
    lxw_datetime waarde{d.year(), d.month(),  d.day(),
                        t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
    worksheet_write_datetime(m_staat->blad, lxw_row_t(rij), lxw_col_t(kolom), &waarde,
                             m_staat->tijdOpmaak);
}

void Werkboek::opEenPagina()
{
    if (m_staat->blad != nullptr)
        worksheet_fit_to_pages(m_staat->blad, 1, 1);
}

void Werkboek::breedte(int kolom, double tekens)
{
    if (m_staat->blad != nullptr)
        worksheet_set_column(m_staat->blad, lxw_col_t(kolom), lxw_col_t(kolom), tekens, nullptr);
}

bool Werkboek::sluit()
{
    if (m_staat->boek == nullptr)
        return false;
    const lxw_error uitkomst = workbook_close(m_staat->boek);
    m_staat->boek = nullptr;
    if (uitkomst != LXW_NO_ERROR || m_staat->fout)
        return false;
    // rename() replaces what is at the path, a link included, without
    // following it.
    if (std::rename(QFile::encodeName(m_staat->tijdelijk).constData(),
                    QFile::encodeName(m_staat->pad).constData()) != 0)
        return false;
    m_staat->tijdelijk.clear();
    return true;
}
