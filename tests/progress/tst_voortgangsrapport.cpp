// The report on paper: one A4 page per child, its words those of the window,
// nothing cut or over an edge. The PDF is read back by Poppler's tools, as a
// printer driver or a viewer would read it.
#include "VoortgangFixture.h"
#include "Voortgangsamenvatting.h"
#include "Voortgangsrapport.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace
{

QByteArray draai(const QString& programma, const QStringList& argumenten)
{
    QProcess proces;
    proces.start(programma, argumenten);
    if (!proces.waitForFinished(120000) || proces.exitCode() != 0) {
        qWarning() << programma << proces.readAllStandardError();
        return {};
    }
    return proces.readAllStandardOutput();
}

// Words in the order read, whatever the lines they were broken over.
QString woorden(const QString& tekst)
{
    return tekst.simplified();
}

} // namespace

class VoortgangsrapportTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void onePagePerChildWithTheWindowsWordsWithinTheMargins();
};

void VoortgangsrapportTest::onePagePerChildWithTheWindowsWordsWithinTheMargins()
{
    QTemporaryDir map;
    const QString lang = QStringLiteral("Maximiliaan-Alexander van den Boogaard-Wijnstekers");
    QList<Oefenverslag> langeNaam = VoortgangFixture::lottes();
    for (Oefenverslag& v : langeNaam)
        v.naam = lang;
    const QList<KindGeschiedenis> kinderen{{VoortgangFixture::lotte, VoortgangFixture::lottes()},
                                           {VoortgangFixture::zoe, VoortgangFixture::zoes()},
                                           {lang, langeNaam}};
    const QDate vandaag(2026, 3, 9);
    const QString pdf = map.filePath(QStringLiteral("rapport.pdf"));
    QVERIFY(Voortgangsrapport::bewaarPdf(pdf, kinderen, vandaag));

    const QString info = QString::fromUtf8(draai(QStringLiteral("pdfinfo"), {pdf}));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));

    for (int pagina = 1; pagina <= kinderen.size(); ++pagina) {
        const KindGeschiedenis& kind = kinderen[pagina - 1];
        const QString tekst = woorden(QString::fromUtf8(
            draai(QStringLiteral("pdftotext"),
                  {QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                   QString::number(pagina), pdf, QStringLiteral("-")})));
        // The name whole, the answers as the window words them, the day made.
        QVERIFY2(tekst.contains(kind.naam), qPrintable(tekst));
        const auto antwoorden =
            Voortgangsamenvatting::antwoorden(kind.naam, kind.oefeningen, vandaag);
        for (const QString& antwoord : {antwoorden.hoe, antwoorden.beter, antwoorden.moeilijk})
            QVERIFY2(tekst.contains(woorden(antwoord)), qPrintable(antwoord + "\n\n" + tekst));
        QVERIFY(tekst.contains(QStringLiteral("Gemaakt op 9 maart 2026")));
        QVERIFY(tekst.contains(QStringLiteral("Goed per aantal cijfers")));
        if (pagina == 1)
            QVERIFY2(tekst.contains(QStringLiteral("4 cijfers 5 van 5 (100%) 2 van 3 (67%) "
                                                   "5 cijfers - 0 van 3 (0%)")),
                     qPrintable(tekst));
    }

    // In grey as a black-and-white printer prints it: ink on every page, none
    // in the outer centimetre.
    const QString plaatje = map.filePath(QStringLiteral("pagina"));
    draai(QStringLiteral("pdftoppm"),
          {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-gray"),
           QStringLiteral("-png"), pdf, plaatje});
    for (int pagina = 1; pagina <= kinderen.size(); ++pagina) {
        const QImage beeld(plaatje + QStringLiteral("-%1.png").arg(pagina));
        QVERIFY(!beeld.isNull());
        const int rand = qRound(40 / 2.54); // one centimetre in pixels
        int inkt = 0, buiten = 0;
        for (int y = 0; y < beeld.height(); ++y)
            for (int x = 0; x < beeld.width(); ++x) {
                if (qGray(beeld.pixel(x, y)) > 200)
                    continue;
                ++inkt;
                if (x < rand || y < rand || x >= beeld.width() - rand || y >= beeld.height() - rand)
                    ++buiten;
            }
        QVERIFY(inkt > 1000);
        QCOMPARE(buiten, 0);
    }
}

QTEST_MAIN(VoortgangsrapportTest)
#include "tst_voortgangsrapport.moc"
