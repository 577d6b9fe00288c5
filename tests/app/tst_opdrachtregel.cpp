// The command line: --help and --version answer in Dutch and end the
// program; anything else it does not know is an error; no options play.
// Runs without a GUI application: the command line is read before one exists.
#include "Opdrachtregel.h"

#include <QCoreApplication>
#include <QTest>

// Each _data slot fills the table for the slot of the same name, which QTest then runs once per
// row. Every run builds its own Opdrachtregel, so no row depends on an earlier one.
class OpdrachtregelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void commandLineAsksForGameTextOrError_data();
    void commandLineAsksForGameTextOrError();
    void exportNamesItsFileAndChild_data();
    void exportNamesItsFileAndChild();
    void helpListsEveryOptionInDutch();
};

void OpdrachtregelTest::initTestCase()
{
    // The expected texts below spell out this same name and version, as in "onthoudtal 1.0", so a
    // change here must be made in those rows too.
    QCoreApplication::setApplicationName(QStringLiteral("onthoudtal"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
}

void OpdrachtregelTest::commandLineAsksForGameTextOrError_data()
{
    QTest::addColumn<QStringList>("argumenten");
    QTest::addColumn<Opdracht::Soort>("soort");
    // Only the start of the output is compared. An empty QString is a prefix of any text, so rows
    // that give QString() leave the output unchecked.
    QTest::addColumn<QString>("uitvoerBegin");
    const auto spelen = Opdracht::Soort::Spelen;
    const auto tekst = Opdracht::Soort::Tekst;
    const auto fout = Opdracht::Soort::Fout;
    const auto voortgang = Opdracht::Soort::Voortgang;
    QTest::newRow("no options: play") << QStringList() << spelen << QString();
    QTest::newRow("--voortgang: the progress window")
        << QStringList{"--voortgang"} << voortgang << QString();
    // The name has a letter outside ASCII; the test function compares it with what comes back, so
    // it must survive the reading unchanged.
    QTest::newRow("--voortgang --kind: the window on one child")
        << QStringList{"--voortgang", "--kind", "Zo\u00EB"} << voortgang << QString();
    QTest::newRow("--klas: the class overview")
        << QStringList{"--klas"} << Opdracht::Soort::Klas << QString();
    QTest::newRow("help wins over the progress window")
        << QStringList{"--voortgang", "--help"} << tekst << "Gebruik: onthoudtal [opties]\n";
    QTest::newRow("--help") << QStringList{"--help"} << tekst << "Gebruik: onthoudtal [opties]\n";
    QTest::newRow("-h") << QStringList{"-h"} << tekst << "Gebruik: onthoudtal [opties]\n";
    QTest::newRow("--version") << QStringList{"--version"} << tekst << "onthoudtal 1.0\n";
    QTest::newRow("-v") << QStringList{"-v"} << tekst << "onthoudtal 1.0\n";
    // --version stands first here, so position on the command line does not decide which of the
    // two is answered.
    QTest::newRow("help wins over version")
        << QStringList{"--version", "--help"} << tekst << "Gebruik: onthoudtal [opties]\n";
    // The message names the option without its dashes, while the hint on the second line shows
    // --help in full.
    QTest::newRow("unknown option") << QStringList{"--snel"} << fout
                                    << "Onbekende optie 'snel'.\n"
                                       "Typ 'onthoudtal --help' voor de mogelijke opties.\n";
    QTest::newRow("value given to a switch")
        << QStringList{"--version=2"} << fout << "Onverwachte waarde na '--version'.\n";
    QTest::newRow("an argument the game does not take")
        << QStringList{"scores1.dat"} << fout << "Onverwacht argument 'scores1.dat'.\n";
    // It must fail like any unknown name. The row gives the first line of the message only, which
    // is enough for a prefix comparison.
    QTest::newRow("Qt's --help-all is not an option")
        << QStringList{"--help-all"} << fout << "Onbekende optie 'help-all'.\n";
    // The expected text stops halfway through the sentence, so the rest of the wording is left
    // open.
    QTest::newRow("--voortgang-export without its file")
        << QStringList{"--voortgang-export"} << fout << "Er ontbreekt een waarde na";
    // --kind only narrows one of the other three options down to one child. Without them it is an
    // error, even with a proper value.
    QTest::newRow("--kind on its own") << QStringList{"--kind", "Lotte"} << fout
                                       << "--kind hoort bij --voortgang, --voortgang-export of "
                                          "--voortgang-rapport.\n";
    // The toolkit's own options are the GUI application's to read.
    QTest::newRow("Qt's -platform with its value")
        << QStringList{"-platform", "wayland"} << spelen << QString();
    // -reverse is a toolkit switch without a value; neither it nor --style= may be taken for an
    // unknown option or a stray argument.
    QTest::newRow("Qt's --style=")
        << QStringList{"--style=Fusion", "-reverse"} << spelen << QString();
}

void OpdrachtregelTest::commandLineAsksForGameTextOrError()
{
    QFETCH(QStringList, argumenten);
    QFETCH(Opdracht::Soort, soort);
    QFETCH(QString, uitvoerBegin);
    Opdrachtregel opdrachtregel;
    // The program name goes in front, as in argv, so that the first real argument is not taken for
    // it.
    const Opdracht opdracht = opdrachtregel.lees(QStringList{"onthoudtal"} + argumenten);
    QCOMPARE(opdracht.soort, soort);
    QVERIFY2(opdracht.uitvoer.startsWith(uitvoerBegin), qPrintable(opdracht.uitvoer));
    // This works only while a row puts the child's name last. The row with --kind on its own
    // expects Fout and so skips the comparison.
    if (argumenten.contains(QStringLiteral("--kind")) && soort == Opdracht::Soort::Voortgang)
        QCOMPARE(opdracht.kind, argumenten.last());
}

void OpdrachtregelTest::exportNamesItsFileAndChild_data()
{
    QTest::addColumn<QStringList>("argumenten");
    QTest::addColumn<QString>("bestand");
    QTest::addColumn<QString>("kind");
    QTest::newRow("everyone") << QStringList{"--voortgang-export", "klas.xlsx"} << "klas.xlsx"
                              << "";
    QTest::newRow("one child, = form")
        << QStringList{"--voortgang-export=lotte.csv", "--kind", "Lotte de Vries"} << "lotte.csv"
        << "Lotte de Vries";
    // Both options are given, yet the outcome must be Exporteren with the file filled in, not the
    // window.
    QTest::newRow("the export wins over the window")
        << QStringList{"--voortgang", "--voortgang-export", "a.csv"} << "a.csv"
        << "";
    QTest::newRow("the report on paper")
        << QStringList{"--voortgang-rapport", "klas.pdf", "--kind", "anna"} << "klas.pdf"
        << "anna";
}

void OpdrachtregelTest::exportNamesItsFileAndChild()
{
    QFETCH(QStringList, argumenten);
    QFETCH(QString, bestand);
    QFETCH(QString, kind);
    Opdrachtregel opdrachtregel;
    const Opdracht opdracht = opdrachtregel.lees(QStringList{"onthoudtal"} + argumenten);
    // The expected kind of task is derived from the arguments instead of a column. contains()
    // compares whole list elements, so a row written as --voortgang-rapport=klas.pdf would wrongly
    // be expected to give Exporteren.
    QCOMPARE(opdracht.soort, argumenten.contains(QStringLiteral("--voortgang-rapport"))
                                 ? Opdracht::Soort::Rapport
                                 : Opdracht::Soort::Exporteren);
    QCOMPARE(opdracht.bestand, bestand);
    QCOMPARE(opdracht.kind, kind);
}

void OpdrachtregelTest::helpListsEveryOptionInDutch()
{
    Opdrachtregel opdrachtregel;
    const QString hulp = opdrachtregel.lees({"onthoudtal", "--help"}).uitvoer;
    // Each piece is looked for separately, so the layout and order of the help text may change
    // without breaking the test.
    for (const char* regel :
         {"Opties:", "-h, --help", "Toont deze hulp en stopt.", "-v, --version",
          "Toont het versienummer en stopt.", "--voortgang", "Voortgang", "geheugenspel",
          "--voortgang-export <BESTAND>", "--voortgang-rapport <BESTAND>", "--kind <NAAM>"})
        QVERIFY2(hulp.contains(QLatin1String(regel)), qPrintable(hulp));
    // These words would show that English standard text or the toolkit's own options had slipped
    // into the help. The search is case-sensitive.
    for (const char* ander : {"Usage", "Options", "Displays", "platform"})
        QVERIFY2(!hulp.contains(QLatin1String(ander)), qPrintable(hulp));
}

// The class with Q_OBJECT lives in this .cpp file, so its generated moc code has to be included at
// the end.
QTEST_GUILESS_MAIN(OpdrachtregelTest)
#include "tst_opdrachtregel.moc"
