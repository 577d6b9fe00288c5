// The score store: which place it chooses, entries that wait while the shared
// table cannot be reached, the earlier version's list of a player, and the
// installed helper as the game calls it.

#include "HelperWeg.h"
#include "MapWeg.h"
#include "ScoreBestand.h"
#include "ScoreFormaat.h"
#include "ScoreOpslag.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <QThread>

#include <atomic>
#include <csignal>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace
{

// A file that is missing or cannot be opened gives the same empty bytes as an empty file, so a
// check that must tell those apart needs a look at the file's existence as well.
QByteArray leesBytes(const QString& pad)
{
    QFile bestand(pad);
    return bestand.open(QIODevice::ReadOnly) ? bestand.readAll() : QByteArray();
}

// Replaces the whole content, because opening with WriteOnly cuts the file to nothing first. A
// failed open is silent here and shows only in the checks that follow.
void schrijfBytes(const QString& pad, const QByteArray& bytes)
{
    // Opening a file does not create its folders, so a test may name a path whose folder is not
    // there yet.
    QDir().mkpath(QFileInfo(pad).path());
    QFile bestand(pad);
    if (bestand.open(QIODevice::WriteOnly))
        bestand.write(bytes);
}

// Reads the file past the ScoreOpslag, so waiting entries and a list the store remembers cannot
// hide what is really on disk.
ScoreTabel leesTabel(const QString& pad)
{
    ScoreTabel tabel{};
    leesScoreBestand(pad, tabel);
    return tabel;
}

// Turns a table into short texts such as "Daan:9", in table order. Places with score 0 are left
// out, so a table with two entries compares equal to a list of two.
QStringList namen(const ScoreTabel& tabel)
{
    QStringList lijst;
    for (const ScoreRegel& regel : tabel) {
        if (regel.Score > 0)
            lijst.append(regel.Naam + QLatin1Char(':') + getalTekst(regel.Score));
    }
    return lijst;
}

// Fixed at level 2; tests in which the level matters write out a ScoreRegel of their own.
ScoreRegel regel(const char* naam, double score)
{
    return {QString::fromUtf8(naam), score, 2};
}

// Ten entries name1..name10, scores 100 down to 91.
ScoreTabel tienMet(const char* naam)
{
    ScoreTabel tabel{};
    for (int i = 0; i < 10; ++i)
        tabel[i] = {QString::fromUtf8(naam) + QString::number(i + 1), 100.0 - i, 1};
    return tabel;
}

// Same reading as leesTabel, but from bytes in memory, so a test can judge exactly the bytes it
// compared before.
ScoreTabel tabelUit(const QByteArray& bytes)
{
    ScoreTabel tabel{};
    leesScoreRecords(bytes, tabel);
    return tabel;
}

// Root writes where the permission bits say no: a read-only folder is tried
// as an ordinary user. The folders are given to that user first.
constexpr uid_t niemand = 65534;

// Holds for the scope it stands in: the process acts as the ordinary user until the closing brace.
// Without root it changes nothing. Only the effective ids change, which is why the way back to
// root stays open.
class AlsGewoneGebruiker
{
public:
    AlsGewoneGebruiker() : m_root(geteuid() == 0)
    {
        // The group goes first: once the effective user is no longer root, the process may not
        // pick another group. A failure stops the run, since going on as root would make a
        // read-only folder writable and the test meaningless.
        if (m_root && (setegid(niemand) != 0 || seteuid(niemand) != 0))
            qFatal("cannot act as an ordinary user");
    }
    ~AlsGewoneGebruiker()
    {
        // The reverse order of the constructor: user 0 first, because only root may then take
        // group 0 back. Going on after a failure would run the later tests under the wrong user.
        if (m_root && (seteuid(0) != 0 || setegid(0) != 0))
            qFatal("cannot become root again");
    }
    // A copy would bring root back at its own end, while the first object's scope still counts on
    // the ordinary user.
    AlsGewoneGebruiker(const AlsGewoneGebruiker&) = delete;
    AlsGewoneGebruiker& operator=(const AlsGewoneGebruiker&) = delete;

private:
    // Noted before the change, since in the destructor geteuid() gives the ordinary user and can
    // no longer tell how the process began.
    bool m_root;
};

// Acts only when the test runs as root; the folder then goes to the user that AlsGewoneGebruiker
// becomes. The owner gets full rights, which also undoes an earlier read-only setting made by
// root.
void geefAanGewoneGebruiker(const QString& pad)
{
    if (geteuid() != 0)
        return;
    QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                   QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    if (chown(QFile::encodeName(pad).constData(), niemand, niemand) != 0)
        qWarning("chown %s failed", qPrintable(pad));
}

// A program folder with its laid-down table, an administrator's shared
// folder and the player's own folder, all usable by an ordinary user.
struct Plaatsen {
    // Must stay the first member: the paths below are built from it in order of declaration. Its
    // destructor removes the whole tree when the test ends.
    QTemporaryDir basis;
    QString programma = basis.path() + QStringLiteral("/programma");
    QString gedeeld = basis.path() + QStringLiteral("/gedeeld");
    QString eigen = basis.path() + QStringLiteral("/eigen");
    // Only a path: the constructor does not make this folder. A test that wants the helper chosen
    // creates it first, as the choice depends on it.
    QString helperMap = basis.path() + QStringLiteral("/games");

    Plaatsen()
    {
        // A temporary folder is open to its owner alone, so without this the ordinary user could
        // not reach anything below it, whatever the rights of the inner folders.
        geefAanGewoneGebruiker(basis.path());
        for (const QString& map : {programma + QStringLiteral("/Data"), gedeeld, eigen}) {
            QDir().mkpath(map);
            geefAanGewoneGebruiker(map);
        }
        // A table without scores, so the program folder counts as a usable place while adding no
        // entry to any comparison.
        schrijfBytes(programma + QStringLiteral("/Data/scores1.dat"),
                     schrijfScoreRecords(ScoreTabel{}));
    }

    QString gedeeldBestand() const { return gedeeld + QStringLiteral("/scores1.dat"); }

    // The helper's folder is left empty, so the helper plays no part. Each call builds a new store
    // on the same folders, which is how a test plays the next start of the game.
    ScoreOpslag gedeeldeOpslag() const
    {
        return ScoreOpslag::kies({programma, eigen, gedeeld, {}});
    }

    // An executable stand-in for the installed helper, beside the program.
    QString legHelper(const QByteArray& script) const
    {
        // Inside the script $0 is this path, so "$0.map" names something beside the helper. A
        // second call overwrites the script, which lets a test swap a stalled helper for a working
        // one.
        const QString pad = programma + QStringLiteral("/onthoudtal-scores");
        schrijfBytes(pad, "#!/bin/sh\n" + script + "\n");
        // A newly written file has no execute right, and without it the script could not be
        // started.
        QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                       QFile::ReadOther | QFile::ExeOther);
        return pad;
    }
};

// Path of a program set by the build. Called with "helper" and a folder it does the work of the
// real helper; called with "einde" it plays a whole game that ends.
const QString schrijver = QStringLiteral(ONTHOUDTAL_SCORESCHRIJVER);

} // namespace

// Each test lays down its own Plaatsen, so no files pass from one to another. Slots ending in
// _data give the rows for the test of the same name. What was saved is mostly judged by reading
// the file itself, not by asking the store.
class ScoreOpslagTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The rows go down the order of preference. Each takes away what made the place above it win,
    // while lower places often stay usable, so a wrong order shows up as a wrong place.
    void choosesTheFirstPlaceThatCanBeUsed_data()
    {
        QTest::addColumn<bool>("beheerder");
        QTest::addColumn<bool>("helper");
        QTest::addColumn<bool>("helperMap");
        QTest::addColumn<bool>("programmaData");
        QTest::addColumn<ScoreOpslag::Plaats>("plaats");
        QTest::addColumn<QString>("bestand");
        using P = ScoreOpslag::Plaats;
        QTest::newRow("administrator's folder above all")
            << true << true << true << true << P::BeheerdersMap << "gedeeld/scores1.dat";
        QTest::newRow("helper with its folder")
            << false << true << true << true << P::Helper << "games/scores1.dat";
        // The helper alone is not enough: without its folder the choice moves on to the program
        // folder.
        QTest::newRow("helper without its folder")
            << false << true << false << true << P::ProgrammaMap << "programma/Data/scores1.dat";
        // The other half of the pair: the folder is there but no helper, so the folder is passed
        // over as well.
        QTest::newRow("writable program folder")
            << false << false << true << true << P::ProgrammaMap << "programma/Data/scores1.dat";
        QTest::newRow("nothing else: the player's own folder")
            << false << false << false << false << P::GebruikersMap << "eigen/scores1.dat";
    }

    void choosesTheFirstPlaceThatCanBeUsed()
    {
        QFETCH(bool, beheerder);
        QFETCH(bool, helper);
        QFETCH(bool, helperMap);
        QFETCH(bool, programmaData);
        QFETCH(ScoreOpslag::Plaats, plaats);
        QFETCH(QString, bestand);
        Plaatsen p;
        if (helper)
            p.legHelper("exit 0");
        if (helperMap)
            QDir().mkpath(p.helperMap);
        // Removing the folder makes this place unusable for root too, who would write straight
        // through a read-only setting.
        if (!programmaData)
            QDir(p.programma + QStringLiteral("/Data")).removeRecursively();
        const ScoreOpslag opslag = ScoreOpslag::kies(
            {p.programma, p.eigen, beheerder ? p.gedeeld : QString(), p.helperMap});
        QCOMPARE(opslag.plaats(), plaats);
        QCOMPARE(opslag.pad(), p.basis.path() + QLatin1Char('/') + bestand);
    }

    void entriesWaitWhileTheSharedFolderIsAwayAndTheNextSaveHoldsThemAll_data()
    {
        QTest::addColumn<QString>("hoe");
        QTest::newRow("folder disappears") << QStringLiteral("weg");
        QTest::newRow("folder turns read-only") << QStringLiteral("alleen lezen");
        QTest::newRow("disk full") << QStringLiteral("vol");
    }

    // One store lives through the whole outage. It saves, loses the shared folder in one of three
    // ways, takes three entries meanwhile, and after the return must write them all with a single
    // save.
    void entriesWaitWhileTheSharedFolderIsAwayAndTheNextSaveHoldsThemAll()
    {
        QFETCH(QString, hoe);
        Plaatsen p;
        const QString elders = p.basis.path() + QStringLiteral("/elders");
        ScoreOpslag opslag = p.gedeeldeOpslag();
        QCOMPARE(opslag.bewaar({regel("Mila", 5)}), ScoreUitkomst::Bewaard);
        ScoreTabel gelezen{};
        // Gives the store a list it has read. While the folder is away, this is where Mila:5 in
        // the expected list comes from.
        opslag.lees(gelezen);
        // Kept to show later that failed saves left no trace in the shared file, not even a partly
        // written one.
        const QByteArray voor = leesBytes(p.gedeeldBestand());

        // Away.
        struct rlimit oudeGrens {
        };
        getrlimit(RLIMIT_FSIZE, &oudeGrens);
        // Writing past the size limit raises SIGXFSZ, which by default ends the process. Ignored,
        // the write simply fails, as it would on a full disk.
        const auto oudSignaal = std::signal(SIGXFSZ, SIG_IGN);
        if (hoe == QLatin1String("weg")) {
            // Renamed rather than removed, so the same folder with its content can come back
            // afterwards.
            QVERIFY(QDir().rename(p.gedeeld, elders));
        } else if (hoe == QLatin1String("alleen lezen")) {
            QFile::setPermissions(p.gedeeld, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                 QFile::ExeOther);
        } else {
            struct rlimit grens = oudeGrens;
            // Ten records cannot fit: their line ends and commas alone take 10 x 4 = 40 bytes,
            // before a name or number is counted. Only the soft limit is lowered, so the old one
            // can be set again without special rights.
            grens.rlim_cur = 40;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &grens), 0);
        }
        {
            // Only the saves and the read run as the ordinary user; preparing and restoring the
            // folders stays outside this scope.
            AlsGewoneGebruiker gewoon;
            // The three outages may fail for different reasons, so the test asks only that the
            // save is not reported as done.
            QVERIFY(opslag.bewaar({regel("Daan", 9)}) != ScoreUitkomst::Bewaard);
            QVERIFY(opslag.bewaar({regel("Mila", 7), regel("Mila", 3)}) != ScoreUitkomst::Bewaard);
            // The series goes on, and the player sees every entry.
            ScoreTabel getoond{};
            opslag.lees(getoond);
            // Three waiting entries and the one from the list read before, ranked together: 9, 7,
            // 5, 3.
            QCOMPARE(namen(getoond), (QStringList{"Daan:9", "Mila:7", "Mila:5", "Mila:3"}));
        }
        // The limit goes up before the signal gets its old handling back; the other way round, a
        // write in between could end the test.
        setrlimit(RLIMIT_FSIZE, &oudeGrens);
        std::signal(SIGXFSZ, oudSignaal);
        if (hoe == QLatin1String("weg")) {
            // The store must not have made the missing folder itself: a new, empty list there
            // would hide the real one, and the rename back would find its place taken.
            QVERIFY(!QFileInfo::exists(p.gedeeld));
            QVERIFY(QDir().rename(elders, p.gedeeld));
        }
        geefAanGewoneGebruiker(p.gedeeld);
        QCOMPARE(leesBytes(p.gedeeldBestand()), voor);

        // Back: the first save holds them all, each once.
        {
            AlsGewoneGebruiker gewoon;
            QCOMPARE(opslag.bewaar({regel("Daan", 4)}), ScoreUitkomst::Bewaard);
        }
        // Mila:5 was in the file, three entries waited and Daan:4 is new: five in all. An entry
        // written twice would make the list longer.
        QCOMPARE(namen(leesTabel(p.gedeeldBestand())),
                 (QStringList{"Daan:9", "Mila:7", "Mila:5", "Daan:4", "Mila:3"}));
        QCOMPARE(namen(opslag.wachtend()), QStringList());
        QVERIFY(!QFileInfo::exists(opslag.wachtendBestand()));
        // A save without new entries still brings along whatever waits. Nothing does any more, so
        // the count must stay at five.
        QCOMPARE(opslag.bewaar({}), ScoreUitkomst::Bewaard);
        QCOMPARE(namen(leesTabel(p.gedeeldBestand())).size(), 5);
    }

    // The first store points at a folder that does not exist, so its entry can only wait. Both
    // stores share the player's own folder, and through it the second finds Sem:11 as soon as it
    // is made.
    void waitingEntriesSurviveTheGameAndGoInWithTheNextGame()
    {
        Plaatsen p;
        {
            ScoreOpslag opslag = ScoreOpslag::kies({p.programma, p.eigen, p.gedeeld + "/niet", {}});
            QVERIFY(opslag.bewaar({regel("Sem", 11)}) != ScoreUitkomst::Bewaard);
        }
        ScoreOpslag volgende = p.gedeeldeOpslag();
        QCOMPARE(namen(volgende.wachtend()), QStringList{"Sem:11"});
        QCOMPARE(volgende.bewaar({regel("Sem", 2)}), ScoreUitkomst::Bewaard);
        QCOMPARE(namen(leesTabel(p.gedeeldBestand())), (QStringList{"Sem:11", "Sem:2"}));
    }

    void waitingEntriesKeepOnlyWhatCouldStillEnterTheTable()
    {
        // Of twelve waiting entries only the ten best can ever be placed;
        // equal scores keep their order.
        Plaatsen p;
        ScoreOpslag opslag = ScoreOpslag::kies({p.programma, p.eigen, p.gedeeld + "/niet", {}});
        // Scores run 2, 3, 4, 5, 6, 1 and then again: k5 gives 5 % 6 + 1 = 6, k11 the same. k6 and
        // k12 get 1 and are the two that drop out. Of each equal pair the earlier one stays in
        // front.
        for (int i = 1; i <= 12; ++i)
            opslag.bewaar({ScoreRegel{QStringLiteral("k%1").arg(i), double(i % 6 + 1), 1}});
        QCOMPARE(namen(opslag.wachtend()), (QStringList{"k5:6", "k11:6", "k4:5", "k10:5", "k3:4",
                                                        "k9:4", "k2:3", "k8:3", "k1:2", "k7:2"}));
        // One line for each waiting entry, so the two dropped ones are gone from disk too, not
        // only from memory.
        QVERIFY(leesBytes(opslag.wachtendBestand()).count("\r\n") == 10);
    }

    void equalScoresKeepTheOrderInWhichTheyCame_data()
    {
        QTest::addColumn<QStringList>("lijst");
        QTest::addColumn<QStringList>("wachtend");
        QTest::addColumn<QStringList>("nieuw");
        QTest::addColumn<QStringList>("verwacht");
        QTest::newRow("a waiting entry came before the new one")
            << QStringList() << QStringList{"Anna:8"} << QStringList{"Bram:8"}
            << QStringList{"Anna:8", "Bram:8"};
        QTest::newRow("the list's entry came before a waiting one")
            << QStringList{"Noor:12"} << QStringList{"Sem:12"} << QStringList()
            << QStringList{"Noor:12", "Sem:12"};
    }
    // Three moments of arrival are played in order: the list in the file, the entries saved while
    // the folder is away, and those of the save after its return. Equal scores must end up in that
    // same order.
    void equalScoresKeepTheOrderInWhichTheyCame()
    {
        QFETCH(QStringList, lijst);
        QFETCH(QStringList, wachtend);
        QFETCH(QStringList, nieuw);
        QFETCH(QStringList, verwacht);
        // "Anna:8" is split at the first colon into the name and the score, the same form that
        // namen() gives back.
        const auto regels = [](const QStringList& tekst) {
            QList<ScoreRegel> uit;
            for (const QString& t : tekst)
                uit.append({t.section(':', 0, 0), t.section(':', 1).toDouble(), 2});
            return uit;
        };
        Plaatsen p;
        ScoreTabel begin{};
        for (const ScoreRegel& r : regels(lijst))
            rangschikScore(begin, r.Naam, r.Score, r.Niveau);
        schrijfBytes(p.gedeeldBestand(), schrijfScoreRecords(begin));
        ScoreOpslag opslag = p.gedeeldeOpslag();
        // Saved while the shared folder was away: they wait.
        const QString elders = p.basis.path() + QStringLiteral("/elders");
        QVERIFY(QDir().rename(p.gedeeld, elders));
        QVERIFY(opslag.bewaar(regels(wachtend)) != ScoreUitkomst::Bewaard);
        QVERIFY(QDir().rename(elders, p.gedeeld));
        // In the second row there is nothing new, yet this call must still carry the waiting entry
        // into the file.
        QCOMPARE(opslag.bewaar(regels(nieuw)), ScoreUitkomst::Bewaard);
        QCOMPARE(namen(leesTabel(p.gedeeldBestand())), verwacht);
    }

    // The list another game or the helper is rewriting: a reader that meets
    // it empty or cut short shows the list it read last, never the cut one.
    void aListCaughtCutShortIsNeverShown_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray heel = schrijfScoreRecords(tienMet("Nieuw"));
        QTest::newRow("empty") << QByteArray();
        // The closing quote is part of the search, so the cut falls right before the tenth record
        // and leaves nine whole ones.
        QTest::newRow("nine records") << heel.left(heel.indexOf("\"Nieuw10\""));
        // The last record ends in 91,1 and a line end. Five bytes less leaves a score of 9, which
        // looks like a number but is not the one written.
        QTest::newRow("cut inside the last record") << heel.chopped(5);
    }
    void aListCaughtCutShortIsNeverShown()
    {
        QFETCH(QByteArray, bytes);
        Plaatsen p;
        schrijfBytes(p.gedeeldBestand(), schrijfScoreRecords(tienMet("Oud")));
        ScoreOpslag opslag = p.gedeeldeOpslag();
        ScoreTabel eerst{};
        // This read gives the store the whole list it must fall back on when the file is cut short
        // below.
        opslag.lees(eerst);
        QCOMPARE(namen(eerst).size(), 10);

        schrijfBytes(p.gedeeldBestand(), bytes);
        ScoreTabel getoond{};
        opslag.lees(getoond);
        QCOMPARE(namen(getoond), namen(eerst));

        // A list that was whole again is shown again.
        schrijfBytes(p.gedeeldBestand(), schrijfScoreRecords(tienMet("Nieuw")));
        opslag.lees(getoond);
        QCOMPARE(namen(getoond).first(), QStringLiteral("Nieuw1:100"));
    }

    // Whatever lies in a shared folder: the next save reads what it can of
    // it, keeps the damaged file beside it and writes the ten records.
    void aDamagedListIsMendedByTheNextSave_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("verwacht");
        QTest::newRow("empty") << QByteArray() << QStringList{"Sem:12"};
        // Without line feeds or digits: never a list, never a score.
        QByteArray willekeurig(5000, 0);
        // A fixed seed gives the same bytes in every run, so a failure can be repeated.
        QRandomGenerator bron(30);
        for (char& b : willekeurig) {
            b = char(bron.bounded(256));
            if (b == '\n' || (b >= '0' && b <= '9'))
                b = 'x';
        }
        QTest::newRow("random bytes") << willekeurig << QStringList{"Sem:12"};
        // Every line is well formed, yet a file this long still counts as damaged. Ten of the
        // entries of 30 fill the table, so Sem:12 finds no place.
        QTest::newRow("10,000 lines")
            << QByteArray("\"Bas\",30,1\r\n").repeated(10000)
            << QStringList{"Bas:30", "Bas:30", "Bas:30", "Bas:30", "Bas:30",
                           "Bas:30", "Bas:30", "Bas:30", "Bas:30", "Bas:30"};
        // The record with the overlong name is dropped whole: its score of 40 does not appear, not
        // even under a shortened name.
        QTest::newRow("100,000-character name") << "\"" + QByteArray(100000, 'x') + "\",40,1\r\n"
                                                << QStringList{"Sem:12"};
        const QByteArray heel = schrijfScoreRecords(tienMet("Oud"));
        // Nine records survive and Sem:12 takes tenth place. The broken tenth would at best have
        // read as 9, below Sem.
        QTest::newRow("cut inside the last record")
            << heel.chopped(5)
            << QStringList{"Oud1:100", "Oud2:99", "Oud3:98", "Oud4:97", "Oud5:96",
                           "Oud6:95",  "Oud7:94", "Oud8:93", "Oud9:92", "Sem:12"};
    }
    void aDamagedListIsMendedByTheNextSave()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, verwacht);
        Plaatsen p;
        schrijfBytes(p.gedeeldBestand(), bytes);
        ScoreOpslag opslag = p.gedeeldeOpslag();
        QCOMPARE(opslag.bewaar({regel("Sem", 12)}), ScoreUitkomst::Bewaard);

        const QByteArray nu = leesBytes(p.gedeeldBestand());
        QCOMPARE(nu.count("\r\n"), 10);
        QVERIFY(isHeleLijst(nu));
        QCOMPARE(namen(tabelUit(nu)), verwacht);
        // The copy holds the damaged file's first bytes, up to a fixed size, so a huge file does
        // not leave an equally huge copy behind.
        QCOMPARE(leesBytes(p.gedeeldBestand() + QStringLiteral(".beschadigd")),
                 bytes.left(grootsteBeschadigdeKopie));
        QCOMPARE(namen(opslag.wachtend()), QStringList());
        // Mended once: the next save finds a whole list and keeps no copy.
        QVERIFY(QFile::remove(p.gedeeldBestand() + QStringLiteral(".beschadigd")));
        QCOMPARE(opslag.bewaar({regel("Sem", 11)}), ScoreUitkomst::Bewaard);
        QVERIFY(!QFileInfo::exists(p.gedeeldBestand() + QStringLiteral(".beschadigd")));
    }

    // Two records instead of ten is not a full list, but this store has read no other it could
    // show instead. The two entries are shown, and the next save ranks Sem:25 between them.
    void anOlderShorterListIsReadByTheReadingRule()
    {
        Plaatsen p;
        schrijfBytes(p.gedeeldBestand(), "\"Daan\",30,2\r\n\"Mila\",20,1\r\n");
        ScoreOpslag opslag = p.gedeeldeOpslag();
        ScoreTabel getoond{};
        opslag.lees(getoond);
        QCOMPARE(namen(getoond), (QStringList{"Daan:30", "Mila:20"}));
        QCOMPARE(opslag.bewaar({regel("Sem", 25)}), ScoreUitkomst::Bewaard);
        QCOMPARE(namen(leesTabel(p.gedeeldBestand())),
                 (QStringList{"Daan:30", "Sem:25", "Mila:20"}));
    }

    // A writer that rewrites the list in place, as an older program might,
    // while this game reads it again and again.
    void aReaderNeverShowsAListBeingRewritten()
    {
        Plaatsen p;
        const QByteArray a = schrijfScoreRecords(tienMet("A"));
        const QByteArray b = schrijfScoreRecords(tienMet("B"));
        schrijfBytes(p.gedeeldBestand(), a);
        ScoreOpslag opslag = p.gedeeldeOpslag();
        std::atomic<bool> klaar = false;
        std::atomic<int> herschreven = 0;
        std::thread schrijver([&] {
            for (int i = 0; !klaar; ++i) {
                QFile bestand(p.gedeeldBestand());
                // Opening empties the file at once. Without a buffer the new bytes go straight to
                // the file in the write below, not at some later flush.
                if (!bestand.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                    return;
                // Keeps the file empty for a moment, so the reader has a real chance of meeting it
                // in that state.
                QThread::usleep(300);
                bestand.write(i % 2 ? a : b);
                bestand.close();
                ++herschreven;
                QThread::usleep(700);
            }
        });
        const QStringList lijstA = namen(tabelUit(a));
        const QStringList lijstB = namen(tabelUit(b));
        // Errors are collected here instead of checked inside the loop: a failing QVERIFY returns
        // at once, and destroying a thread that was not joined ends the whole program.
        QString fout;
        // Read for as long as the writer needs for a few hundred rewrites.
        while (herschreven < 300 && fout.isEmpty()) {
            ScoreTabel getoond{};
            opslag.lees(getoond);
            const QStringList gezien = namen(getoond);
            if (gezien != lijstA && gezien != lijstB)
                fout = QString::number(gezien.size()) + QStringLiteral(" entries: ") +
                       gezien.join(QLatin1Char(' '));
        }
        // Must come before the join, as the writer goes on until it sees this flag.
        klaar = true;
        schrijver.join();
        QVERIFY2(fout.isEmpty(), qPrintable(fout));
    }

    // The player's own folder holds a list from before the shared one. Its entries show up in the
    // first read and go into the shared file with the next save, even one without new entries.
    void oldListOfThePlayerJoinsTheSharedListOnce()
    {
        Plaatsen p;
        ScoreTabel oud{};
        oud[0] = {QStringLiteral("Noor"), 30, 3};
        oud[1] = {QStringLiteral("Noor"), 12, 1};
        schrijfBytes(p.eigen + QStringLiteral("/scores1.dat"), schrijfScoreRecords(oud));
        ScoreTabel gedeeld{};
        gedeeld[0] = {QStringLiteral("Bram"), 20, 2};
        schrijfBytes(p.gedeeldBestand(), schrijfScoreRecords(gedeeld));

        ScoreOpslag opslag = p.gedeeldeOpslag();
        ScoreTabel getoond{};
        opslag.lees(getoond);
        QCOMPARE(namen(getoond), (QStringList{"Noor:30", "Bram:20", "Noor:12"}));
        QCOMPARE(opslag.bewaar({}), ScoreUitkomst::Bewaard);
        QCOMPARE(namen(leesTabel(p.gedeeldBestand())),
                 (QStringList{"Noor:30", "Bram:20", "Noor:12"}));

        // The next start finds the mark and leaves the old list alone.
        ScoreOpslag daarna = p.gedeeldeOpslag();
        // Nothing waits at the second start, and the save after it leaves three entries. Taken up
        // again, Noor would stand in the list twice over.
        QCOMPARE(namen(daarna.wachtend()), QStringList());
        QCOMPARE(daarna.bewaar({}), ScoreUitkomst::Bewaard);
        QCOMPARE(namen(leesTabel(p.gedeeldBestand())),
                 (QStringList{"Noor:30", "Bram:20", "Noor:12"}));
        // The old list stays where it is; what keeps it from being joined again is the mark, not
        // its absence.
        QVERIFY(QFileInfo::exists(p.eigen + QStringLiteral("/scores1.dat")));
    }

    // On a home that several computers share, each has its own pending file,
    // so only the claim keeps two computers starting at once from both
    // taking up the old list. A claim left by a program that stopped
    // half-way is taken over once it is an hour old.
    void anOldListClaimedElsewhereIsTakenUpOnlyWhenTheClaimIsAbandoned_data()
    {
        // Five seconds and 7200 seconds lie well to either side of the hour after which a claim
        // counts as abandoned, so a slow run does not tip a row over.
        QTest::addColumn<int>("claimAgeSeconds");
        QTest::addColumn<QStringList>("waiting");
        QTest::newRow("claimed a moment ago") << 5 << QStringList();
        QTest::newRow("claimed two hours ago") << 7200 << QStringList{"Noor:30"};
    }

    void anOldListClaimedElsewhereIsTakenUpOnlyWhenTheClaimIsAbandoned()
    {
        QFETCH(int, claimAgeSeconds);
        QFETCH(QStringList, waiting);
        Plaatsen p;
        ScoreTabel oud{};
        oud[0] = {QStringLiteral("Noor"), 30, 3};
        schrijfBytes(p.eigen + QStringLiteral("/scores1.dat"), schrijfScoreRecords(oud));
        const QString claim = p.eigen + QStringLiteral("/scores1.dat.wordt-samengevoegd");
        // The text is the same in both rows, date included. Only the file's modification time, set
        // below, makes one claim older than the other.
        schrijfBytes(claim, "ander-lokaal 2026-01-01T00:00:00Z\n");
        QFile claimFile(claim);
        QVERIFY(claimFile.open(QIODevice::ReadWrite));
        QVERIFY(claimFile.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-claimAgeSeconds),
                                      QFileDevice::FileModificationTime));
        claimFile.close();

        // No save or read is needed: the old list is taken up, or left alone, while the store is
        // being made.
        ScoreOpslag opslag = p.gedeeldeOpslag();
        QCOMPARE(namen(opslag.wachtend()), waiting);
        // The mark that the list was joined may exist only if it really was. Set too early, it
        // would keep the entries out for good.
        QCOMPARE(QFileInfo::exists(p.eigen + QStringLiteral("/scores1.dat.samengevoegd")),
                 !waiting.isEmpty());
    }

    void helperGetsTheEntriesOnItsInputAndNothingElse()
    {
        Plaatsen p;
        QDir().mkpath(p.helperMap);
        const QString uit = p.basis.path() + QStringLiteral("/uit");
        // The script writes down its environment, its number of arguments and its whole input, so
        // the test can check each way by which something might reach the helper.
        p.legHelper("env > '" + uit.toUtf8() + ".env'; echo $# > '" + uit.toUtf8() +
                    ".args'; cat > '" + uit.toUtf8() + ".in'");
        ScoreOpslag opslag = ScoreOpslag::kies({p.programma, p.eigen, {}, p.helperMap});
        QCOMPARE(opslag.plaats(), ScoreOpslag::Plaats::Helper);
        // Put in the game's own environment on purpose; it must not turn up in what the helper
        // received.
        qputenv("ONTHOUDTAL_GEHEIM", "niet doorgeven");
        const ScoreUitkomst uitkomst = opslag.bewaar(
            {ScoreRegel{QStringLiteral("Mila"), 17, 2},
             // What the helper would refuse is brought within its bounds.
             ScoreRegel{QStringLiteral("a\"b\tc\u00e9"), 12.5, 0},
             ScoreRegel{QString(150, QLatin1Char('x')), 13, 9},
             // Never placed, so never sent.
             ScoreRegel{QStringLiteral("nul"), 0, 1}, ScoreRegel{QString(), 8, 1},
             // Above what a series of 30 earns at its level: the
             // helper would refuse the whole input for it.
             ScoreRegel{QStringLiteral("vals"), 331, 1}, ScoreRegel{QStringLiteral("hoog"), 420, 9},
             ScoreRegel{QStringLiteral("te hoog"), 481, 9}});
        QCOMPARE(uitkomst, ScoreUitkomst::Bewaard);
        // Four of the eight entries arrive, in the order given. 12.5 becomes 12, the quote an
        // apostrophe, the tab a space, 150 characters 100, and level 9 becomes 6. At that level
        // 420 still passes and 481 does not.
        QCOMPARE(leesBytes(uit + ".in"), "Mila\t17\t2\na'b c\xc3\xa9\t12\t0\n" +
                                             QByteArray(100, 'x') + "\t13\t6\nhoog\t420\t6\n");
        QCOMPARE(leesBytes(uit + ".args"), QByteArray("0\n"));
        const QList<QByteArray> omgeving = leesBytes(uit + ".env").split('\n');
        // PWD is allowed because a shell may set it by itself. The empty piece comes from
        // splitting after the last line end.
        for (const QByteArray& regel : omgeving)
            QVERIFY2(regel.isEmpty() || regel.startsWith("PWD="), regel.constData());
    }

    // Each row fixes what one way of ending means: how the save is reported, what is in the file,
    // and whether the entries are kept for later.
    void helperAnswersDecideWhetherEntriesWait_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<ScoreUitkomst>("uitkomst");
        QTest::addColumn<QStringList>("inTabel");
        QTest::addColumn<QStringList>("wachtend");
        const QStringList beide{"Lotte:15", "Lotte:6"};
        QTest::newRow("saved") << QByteArray("exec '" + schrijver.toUtf8() + "' helper \"$0.map\"")
                               << ScoreUitkomst::Bewaard << beide << QStringList();
        QTest::newRow("busy") << QByteArray("exit 3") << ScoreUitkomst::Bezet << QStringList()
                              << beide;
        QTest::newRow("file not writable")
            << QByteArray("exit 4") << ScoreUitkomst::Onbereikbaar << QStringList() << beide;
        // The shell ends itself with a signal, so there is no exit code to read. It counts as
        // unreachable, and the entries wait.
        QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << ScoreUitkomst::Onbereikbaar
                                 << QStringList() << beide;
        // Refused input would be refused again: waiting would block every
        // later entry.
        QTest::newRow("refused") << QByteArray("exit 2") << ScoreUitkomst::Geweigerd
                                 << QStringList() << QStringList();
    }

    void helperAnswersDecideWhetherEntriesWait()
    {
        QFETCH(QByteArray, script);
        QFETCH(ScoreUitkomst, uitkomst);
        QFETCH(QStringList, inTabel);
        QFETCH(QStringList, wachtend);
        Plaatsen p;
        QDir().mkpath(p.helperMap);
        const QString helper = p.legHelper(script);
        // The stand-in finds the folder it keeps beside itself.
        QVERIFY(QFile::link(p.helperMap, helper + QStringLiteral(".map")));
        ScoreOpslag opslag = ScoreOpslag::kies({p.programma, p.eigen, {}, p.helperMap});
        QCOMPARE(opslag.bewaar({regel("Lotte", 6)}), uitkomst);
        // The next save brings the waiting entry along.
        QCOMPARE(opslag.bewaar({regel("Lotte", 15)}), uitkomst);
        // Both scores are there after a working helper. In the other rows no file was written, and
        // the table read is empty.
        QCOMPARE(namen(leesTabel(p.helperMap + QStringLiteral("/scores1.dat"))), inTabel);
        QCOMPARE(namen(opslag.wachtend()), wachtend);
    }

    // A helper still busy after it swapped the new list in (a slow disk) has
    // saved: ending it early and keeping the entry waiting would enter it
    // again with every later save.
    // The game ends while the helper is stalled: it gives up waiting, and
    // the next game enters the entry exactly once, whether the stalled
    // helper had saved it or never did.
    void anEntryInFlightWhenTheGameEndsIsEnteredOnce_data()
    {
        QTest::addColumn<QByteArray>("gestaakt");
        // The entry is in the file by the time the shell turns into sleep, so the helper is still
        // running after it has done its work.
        QTest::newRow("saved, then stalled")
            << "'" + schrijver.toUtf8() + "' helper \"$0.map\" && exec sleep 2";
        // Nothing is written in this row, so the entry exists only in what the game left behind.
        QTest::newRow("stalled, then ended without saving") << QByteArray("sleep 1; exit 4");
    }
    void anEntryInFlightWhenTheGameEndsIsEnteredOnce()
    {
        QFETCH(QByteArray, gestaakt);
        Plaatsen p;
        QDir().mkpath(p.helperMap);
        const QString helper = p.legHelper(gestaakt);
        QVERIFY(QFile::link(p.helperMap, helper + QStringLiteral(".map")));
        // The game runs as a process of its own, because its end, with the helper still busy, is
        // what is being tested.
        QProcess spel;
        spel.start(schrijver,
                   {QStringLiteral("einde"), p.programma, p.eigen, p.helperMap,
                    QStringLiteral("Lotte"), QStringLiteral("6"), QStringLiteral("300")});
        QVERIFY(spel.waitForFinished(10000));
        QCOMPARE(spel.readAllStandardOutput().trimmed(), QByteArray("klaar 0"));
        // The stalled run has ended by now.
        QThread::msleep(2000);

        // From here on the helper works normally, so what the next game enters depends only on
        // what the first one left behind.
        p.legHelper("exec '" + schrijver.toUtf8() + "' helper \"$0.map\"");
        ScoreOpslag volgende = ScoreOpslag::kies({p.programma, p.eigen, {}, p.helperMap});
        // No new entry is given: this save has to settle the one in flight, by entering it if the
        // helper had not and leaving it alone if it had.
        QCOMPARE(volgende.bewaar({}), ScoreUitkomst::Bewaard);
        QCOMPARE(namen(leesTabel(p.helperMap + QStringLiteral("/scores1.dat"))),
                 QStringList{"Lotte:6"});
        // One more save, since an entry wrongly kept would come in again now and give a second
        // Lotte:6.
        QCOMPARE(volgende.bewaar({regel("Sem", 2)}), ScoreUitkomst::Bewaard);
        QCOMPARE(namen(leesTabel(p.helperMap + QStringLiteral("/scores1.dat"))),
                 (QStringList{"Lotte:6", "Sem:2"}));
        // Once the matter is settled neither the doubtful nor the waiting entries leave a file, so
        // a later start has nothing to enter again.
        QVERIFY(!QFileInfo::exists(volgende.onzekerBestand()));
        QVERIFY(!QFileInfo::exists(volgende.wachtendBestand()));
    }

    // The helper saves at once and then stays alive for a second. The store must wait for its
    // answer and report the entry as saved.
    void aSlowHelperThatSavedEntersTheEntryOnce()
    {
        Plaatsen p;
        QDir().mkpath(p.helperMap);
        const QString helper =
            p.legHelper("'" + schrijver.toUtf8() + "' helper \"$0.map\" && exec sleep 1");
        QVERIFY(QFile::link(p.helperMap, helper + QStringLiteral(".map")));
        ScoreOpslag opslag = ScoreOpslag::kies({p.programma, p.eigen, {}, p.helperMap});
        QCOMPARE(opslag.bewaar({regel("Lotte", 6)}), ScoreUitkomst::Bewaard);
        // Four saves without new entries: were Lotte:6 still waiting, each would bring it along
        // and the list would fill with copies.
        for (int keer = 0; keer < 4; ++keer)
            opslag.bewaar({});
        QCOMPARE(namen(leesTabel(p.helperMap + QStringLiteral("/scores1.dat"))),
                 QStringList{"Lotte:6"});
        QCOMPARE(namen(opslag.wachtend()), QStringList());
    }
};

QTEST_GUILESS_MAIN(ScoreOpslagTest)
#include "tst_scoreopslag.moc"
