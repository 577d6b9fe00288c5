// Erasing a child in the progress window the class overview opens on a copy
// of the server's data: on a real PostgreSQL server (met-server.sh) the child
// leaves the classroom on the server and then the copy, and a child of the
// same name in another classroom keeps everything; where the server refuses
// or cannot be reached, nothing is erased anywhere and the teacher is told.
#include "SchoolFixture.h"
#include "SchoolServer.h"
#include "SchoolVerbinding.h"
#include "ServerKopie.h"
#include "TestDoubles.h"
#include "VoortgangDatabase.h"
#include "frmVoortgang.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace
{

QString omgeving(const char* naam)
{
    return qEnvironmentVariable(naam);
}

qint64 telling(const char* sql, const QString& naam)
{
    SchoolVerbinding beheerder(omgeving("ONTHOUDTAL_TEST_BEHEERDER"));
    const auto rijen = beheerder.voerUit(sql, {naam});
    return rijen && !rijen->isEmpty() ? rijen->first().first().toLongLong() : -1;
}

qint64 oefeningenVan(const QString& kind)
{
    return telling("SELECT count(*) FROM onthoudtal.oefening WHERE kind = $1", kind);
}

qint64 scoresVan(const QString& kind)
{
    return telling("SELECT count(*) FROM onthoudtal.topscore WHERE naam = $1", kind);
}

} // namespace

class ServerWissenTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void erasingInTheCopyErasesTheChildInItsClassroomThenTheCopy();
    void refusedOrUnreachableServerErasesNothingAnywhere_data();
    void refusedOrUnreachableServerErasesNothingAnywhere();

private:
    // Wim and Wies in two classrooms, each with exercises and a top-10 entry;
    // the copy holds what the overview would lay in it for Wim.
    void vulServerEnKopie();

    const QString wim = QStringLiteral("Wim 'de' \\ Wisser");
    const QString wies = QStringLiteral("Wies");
    StilleServer m_stil;
    StilleServer m_dicht{false};
    std::unique_ptr<QTemporaryDir> m_map;
    std::unique_ptr<VoortgangDatabase> m_kopie;
};

void ServerWissenTest::initTestCase()
{
    if (omgeving("ONTHOUDTAL_TEST_LEERKRACHT").isEmpty())
        QSKIP("runs beside a server of its own: met-server.sh");
    QVERIFY(m_stil.poort != 0 && m_dicht.poort != 0);
}

void ServerWissenTest::init()
{
    vulServerEnKopie();
}

void ServerWissenTest::vulServerEnKopie()
{
    SchoolVerbinding beheerder(omgeving("ONTHOUDTAL_TEST_BEHEERDER"));
    QVERIFY(beheerder.voerUit("SELECT onthoudtal.wis_kind_overal($1)", {wim}));
    QVERIFY(beheerder.voerUit("SELECT onthoudtal.wis_kind_overal($1)", {wies}));
    SchoolVerbinding kind(omgeving("ONTHOUDTAL_TEST_LEERLING"));
    for (const QString& klas : {QStringLiteral("groep 3a"), QStringLiteral("groep 4")}) {
        for (int i = 1; i <= 3; ++i) {
            QVERIFY2(SchoolServer::stuur(kind, oefeningZending(klas, wim, i)),
                     qPrintable(kind.fout()));
            QVERIFY(SchoolServer::stuur(kind, oefeningZending(klas, wies, i)));
        }
        QVERIFY(SchoolServer::stuur(kind, scoreZending(klas, wim, 30)));
        QVERIFY(SchoolServer::stuur(kind, scoreZending(klas, wies, 20)));
    }
    SchoolVerbinding juf(omgeving("ONTHOUDTAL_TEST_LEERKRACHT"));
    const auto vanWim = SchoolServer::oefeningen(juf, QStringLiteral("groep 3a"), wim);
    QVERIFY2(vanWim && vanWim->size() == 3, qPrintable(juf.fout()));

    m_kopie.reset();
    m_map = std::make_unique<QTemporaryDir>();
    m_kopie = std::make_unique<VoortgangDatabase>(m_map->path());
    QCOMPARE(m_kopie->open(), VoortgangDatabase::Opening::Klaar);
    for (const Oefenverslag& v : *vanWim)
        QVERIFY(m_kopie->schrijf(v, v.volgnummer == 1));
}

void ServerWissenTest::erasingInTheCopyErasesTheChildInItsClassroomThenTheCopy()
{
    TestPlatform platform;
    ServerKopie bron(omgeving("ONTHOUDTAL_TEST_LEERKRACHT"), QStringLiteral("groep 3a"));
    frmVoortgang scherm(*m_kopie, platform.dialogs, wim, &bron);
    platform.dialogs.answers = {DialogService::Answer::Yes};
    scherm.cmdWissen->click();

    QCOMPARE(platform.dialogs.messages.size(), 1);
    QVERIFY(platform.dialogs.messages[0].text.contains(
        QLatin1String("in klas groep 3a op de server van de school")));
    // The other Wim, of groep 4, keeps his exercises and his place.
    QCOMPARE(oefeningenVan(wim), 3);
    QCOMPARE(scoresVan(wim), 1);
    QCOMPARE(telling("SELECT count(*) FROM onthoudtal.oefening WHERE kind = $1 AND klas = "
                     "'groep 4'",
                     wim),
             3);
    QCOMPARE(oefeningenVan(wies), 6);
    QCOMPARE(scoresVan(wies), 2);
    QVERIFY(m_kopie->oefeningen(wim).isEmpty());
    QCOMPARE(scherm.cboKind->count(), 0);
}

void ServerWissenTest::refusedOrUnreachableServerErasesNothingAnywhere_data()
{
    QTest::addColumn<QString>("verbinding");
    QTest::addColumn<QString>("reden");
    // A pupil's login in the teacher's place: the server answers no.
    QTest::newRow("refused") << omgeving("ONTHOUDTAL_TEST_LEERLING")
                             << QStringLiteral("weigert het");
    const QString op = QStringLiteral("host=127.0.0.1 dbname=onthoudtal user=juf_anna port=");
    QTest::newRow("nothing listening")
        << op + QString::number(m_dicht.poort) << QStringLiteral("niet te bereiken");
    QTest::newRow("never answers")
        << op + QString::number(m_stil.poort) << QStringLiteral("niet te bereiken");
    QTest::newRow("no server set") << QString() << QStringLiteral("geen server");
}

void ServerWissenTest::refusedOrUnreachableServerErasesNothingAnywhere()
{
    QFETCH(QString, verbinding);
    QFETCH(QString, reden);
    TestPlatform platform;
    ServerKopie bron(verbinding, QStringLiteral("groep 3a"), std::chrono::seconds(1));
    frmVoortgang scherm(*m_kopie, platform.dialogs, wim, &bron);
    platform.dialogs.answers = {DialogService::Answer::Yes};
    scherm.cmdWissen->click();

    QCOMPARE(platform.dialogs.messages.size(), 2);
    const QString bericht = platform.dialogs.messages[1].text;
    QVERIFY2(bericht.contains(QLatin1String("is nergens gewist")) && bericht.contains(reden),
             qPrintable(bericht));
    QCOMPARE(oefeningenVan(wim), 6);
    QCOMPARE(scoresVan(wim), 2);
    QCOMPARE(m_kopie->oefeningen(wim).size(), 3);
    QCOMPARE(scherm.cboKind->currentText(), wim);
    QVERIFY(scherm.cmdWissen->isEnabled());
}

QTEST_MAIN(ServerWissenTest)
#include "tst_serverwissen.moc"
