#include "Werkboek.h"

#include "DataFile.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <xlsxwriter.h>

#include <fcntl.h>
#include <unistd.h>

#include <minizip/unzip.h>

namespace
{

constexpr int langsteBladNaam = 31;

// One part of the workbook read back whole, its checksum checked.
bool leesDeel(unzFile zip, QByteArray& inhoud)
{
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    inhoud.clear();
    char blok[64 * 1024];
    int gelezen = 0;
    while ((gelezen = unzReadCurrentFile(zip, blok, sizeof blok)) > 0)
        inhoud.append(blok, gelezen);
    // Closing tells a checksum that does not match.
    return unzCloseCurrentFile(zip) == UNZ_OK && gelezen == 0 &&
           quint64(inhoud.size()) == info.uncompressed_size;
}

// libxlsxwriter keeps the sheets in temporary files of its own and does not
// check their writes: with a full disk it closes "successfully" with empty
// or cut sheets. Every XML part of the finished file must therefore read as
// a whole document.
bool isHeelWerkboek(const QString& pad)
{
    const unzFile zip = unzOpen64(QFile::encodeName(pad).constData());
    if (zip == nullptr)
        return false;
    int stap = unzGoToFirstFile(zip);
    bool heel = stap == UNZ_OK;
    int onderdelen = 0;
    for (; heel && stap == UNZ_OK; stap = unzGoToNextFile(zip)) {
        char naam[512] = {};
        QByteArray inhoud;
        heel = unzGetCurrentFileInfo64(zip, nullptr, naam, sizeof naam, nullptr, 0, nullptr, 0) ==
                   UNZ_OK &&
               leesDeel(zip, inhoud);
        const QByteArray deel(naam);
        if (heel && (deel.endsWith(".xml") || deel.endsWith(".rels"))) {
            QXmlStreamReader xml(inhoud);
            while (!xml.atEnd())
                xml.readNext();
            heel = !xml.hasError();
        }
        ++onderdelen;
    }
    unzClose(zip);
    return heel && stap == UNZ_END_OF_LIST_OF_FILE && onderdelen > 0;
}

} // namespace

struct Werkboek::Staat {
    QString pad;
    // Written where no other account can reach, then laid at pad as a new
    // file of the program's own, like the CSV export.
    QTemporaryDir privaat;
    QByteArray privateMap; // the library keeps a pointer to it
    QString tijdelijk;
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
    // The library opens its output and its own temporary files by name: in
    // a folder others can write, a name can be swapped for a link between
    // its making and that open. A private folder leaves no such gap.
    if (!m_staat->privaat.isValid()) {
        m_staat->fout = true;
        return;
    }
    m_staat->tijdelijk = m_staat->privaat.filePath(QStringLiteral("werkboek.xlsx"));
    m_staat->privateMap = QFile::encodeName(m_staat->privaat.path());
    lxw_workbook_options opties{};
    opties.tmpdir = m_staat->privateMap.data();
    m_staat->boek = workbook_new_opt(QFile::encodeName(m_staat->tijdelijk).constData(), &opties);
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
    // Never closed: nothing was laid at the path, and the private folder
    // goes with everything in it.
    if (m_staat->boek != nullptr)
        lxw_workbook_free(m_staat->boek);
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
    // The library tells its failures in English on the error output; the
    // program tells the user in one line of its own.
    const int foutUitvoer = ::dup(STDERR_FILENO);
    const int leeg = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (foutUitvoer >= 0 && leeg >= 0)
        ::dup2(leeg, STDERR_FILENO);
    const lxw_error uitkomst = workbook_close(m_staat->boek);
    if (foutUitvoer >= 0 && leeg >= 0)
        ::dup2(foutUitvoer, STDERR_FILENO);
    for (const int fd : {foutUitvoer, leeg}) {
        if (fd >= 0)
            ::close(fd);
    }
    m_staat->boek = nullptr;
    if (uitkomst != LXW_NO_ERROR || m_staat->fout || !isHeelWerkboek(m_staat->tijdelijk))
        return false;
    QFile gemaakt(m_staat->tijdelijk);
    if (!gemaakt.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inhoud = gemaakt.readAll();
    return gemaakt.error() == QFileDevice::NoError &&
           replaceFile(m_staat->pad, inhoud, Ownership::Own);
}
