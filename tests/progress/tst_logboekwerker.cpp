// The history written on a thread of its own: every step in order, the inner
// logboek got ready, written and closed on that one thread, and nothing left
// undone once it is closed.

#include "DatabaseLogboek.h"
#include "LogboekWerker.h"
#include "VoortgangDatabase.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <mutex>

namespace
{

// Notes each step and the thread it ran on; a record takes a while, as a
// busy disk would.
class TrageLogboek final : public Logboek
{
public:
    void legVast(const Oefenverslag& verslag) override
    {
        QThread::msleep(30);
        noteer(QStringLiteral("legVast %1").arg(verslag.volgnummer));
    }
    void bereidVoor() override { noteer(QStringLiteral("bereidVoor")); }
    void sluit() override { noteer(QStringLiteral("sluit")); }
    int cijferSpan(const QString&, bool, bool) override { return 7; }

    QStringList stappen()
    {
        const std::lock_guard slot(m_slot);
        return m_stappen;
    }
    QSet<QThread*> draden()
    {
        const std::lock_guard slot(m_slot);
        return m_draden;
    }

private:
    void noteer(const QString& stap)
    {
        const std::lock_guard slot(m_slot);
        m_stappen.append(stap);
        m_draden.insert(QThread::currentThread());
    }
    std::mutex m_slot;
    QStringList m_stappen;
    QSet<QThread*> m_draden;
};

Oefenverslag verslag(int volgnummer)
{
    Oefenverslag v;
    v.tijdstip = QDateTime::currentDateTime();
    v.naam = QStringLiteral("Lotte");
    v.nummer = QStringLiteral("1234");
    v.cijfers = 4;
    v.niveau = 2;
    v.antwoord = v.nummer;
    v.juist = true;
    v.reeksGrootte = 3;
    v.volgnummer = volgnummer;
    return v;
}

} // namespace

class LogboekWerkerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void closingWaitsForEveryRecordAllOnOneThreadOfItsOwn()
    {
        TrageLogboek binnen;
        LogboekWerker werker(binnen);
        werker.bereidVoor();
        for (int i = 1; i <= 3; ++i)
            werker.legVast(verslag(i));
        werker.sluit();
        QCOMPARE(binnen.stappen(),
                 (QStringList{"bereidVoor", "legVast 1", "legVast 2", "legVast 3", "sluit"}));
        QCOMPARE(binnen.draden().size(), 1);
        QVERIFY(!binnen.draden().contains(QThread::currentThread()));
        // Closed is closed: a late record is let go, not written after it.
        werker.legVast(verslag(4));
        werker.sluit();
        QVERIFY(werker.wachtTotKlaar(std::chrono::seconds(5)));
        QCOMPARE(binnen.stappen().size(), 5);
    }

    // A database connection serves only the thread that made it: the
    // records reach the file, and the series left early is marked so.
    void recordsReachTheHistoryThroughTheWorkersOwnConnection()
    {
        QTemporaryDir map;
        {
            VoortgangDatabase database(map.path());
            DatabaseLogboek binnen(database);
            LogboekWerker werker(binnen);
            werker.bereidVoor();
            werker.legVast(verslag(1));
            werker.legVast(verslag(2));
            werker.sluit();
        }
        VoortgangDatabase lezer(map.path());
        QCOMPARE(lezer.open(), VoortgangDatabase::Opening::Klaar);
        const QList<Oefenverslag> lijst = lezer.oefeningen(QStringLiteral("Lotte"));
        QCOMPARE(lijst.size(), 2);
        QCOMPARE(lijst.last().reeksStand, ReeksStand::Afgebroken);
    }

    // The length a following game starts at: the child's span as the
    // history knows it, asked on the history's own thread.
    void spanComesFromTheChildsOwnHistory()
    {
        QTemporaryDir map;
        VoortgangDatabase database(map.path());
        DatabaseLogboek binnen(database);
        LogboekWerker werker(binnen);
        QCOMPARE(werker.cijferSpan(QStringLiteral("Lotte"), false, false), 0);
        for (int i = 1; i <= 5; ++i) {
            Oefenverslag v = verslag(i);
            v.nummer = v.antwoord = QStringLiteral("12345");
            v.cijfers = 5;
            werker.legVast(v);
        }
        QCOMPARE(werker.cijferSpan(QStringLiteral("Lotte"), false, false), 5);
        QCOMPARE(werker.cijferSpan(QStringLiteral("Bram"), false, false), 0);
        // Backwards is a form of its own.
        QCOMPARE(werker.cijferSpan(QStringLiteral("Lotte"), true, false), 0);
    }

    // A history that takes too long counts as showing nothing: the child
    // waits half a second at most.
    void slowHistoryGivesNoSpanWithinItsBound()
    {
        TrageLogboek binnen;
        LogboekWerker werker(binnen);
        QCOMPARE(werker.cijferSpan(QStringLiteral("Lotte"), false, false), 7);
        for (int i = 1; i <= 40; ++i)
            werker.legVast(verslag(i));
        // 40 records of 30 ms each are more than the bound.
        QCOMPARE(werker.cijferSpan(QStringLiteral("Lotte"), false, false), 0);
        werker.sluit();
    }
};

QTEST_GUILESS_MAIN(LogboekWerkerTest)
#include "tst_logboekwerker.moc"
