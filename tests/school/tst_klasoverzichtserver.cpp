// The class overview against a real server (met-server.sh): read again on
// "Vernieuwen", and another classroom chosen by a teacher of several.
#include "KlasoverzichtStart.h"
#include "SchoolFixture.h"
#include "SchoolServer.h"
#include "SchoolVerbinding.h"
#include "frmKlasoverzicht.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace
{

frmKlasoverzicht* overzicht()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* venster = qobject_cast<frmKlasoverzicht*>(w); venster && venster->isVisible())
            return venster;
    return nullptr;
}

QStringList namen(const frmKlasoverzicht& venster)
{
    QStringList lijst;
    for (int rij = 0; rij < venster.tblKinderen->rowCount(); ++rij)
        lijst.append(venster.tblKinderen->item(rij, 0)->text());
    lijst.sort();
    return lijst;
}

} // namespace

class KlasoverzichtServerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void refreshAndChosenClassroomAreReadFromTheServer();
};

void KlasoverzichtServerTest::refreshAndChosenClassroomAreReadFromTheServer()
{
    if (qEnvironmentVariableIsEmpty("ONTHOUDTAL_TEST_LEERKRACHT"))
        QSKIP("beside a server only: met-server.sh");
    SchoolVerbinding kind(qEnvironmentVariable("ONTHOUDTAL_TEST_LEERLING"));
    const QString een = QStringLiteral("klas een");
    const QString twee = QStringLiteral("klas twee");
    QVERIFY(SchoolServer::stuur(kind, oefeningZending(een, "Anna", 1)));
    QVERIFY(SchoolServer::stuur(kind, oefeningZending(twee, "Bram", 1)));
    QVERIFY(SchoolServer::stuur(kind, oefeningZending(twee, "Cas", 1)));

    // What the teacher does, one step at a time once the window has read
    // what the step before asked for; each returns what it saw.
    QStringList gezien;
    const QList<std::function<void(frmKlasoverzicht&)>> stappen{
        [&](frmKlasoverzicht& v) {
            gezien << namen(v).join(u',');
            // A child plays meanwhile; the teacher asks for the overview afresh.
            SchoolServer::stuur(kind, oefeningZending(een, "Dewi", 1));
            QVERIFY(v.cmdVernieuwen->focusPolicy() & Qt::TabFocus);
            v.cmdVernieuwen->click();
        },
        [&](frmKlasoverzicht& v) {
            gezien << namen(v).join(u',');
            // The chooser lists every classroom; Down picks the next one.
            QVERIFY(v.cboKlas->isVisible());
            QCOMPARE(v.cboKlas->currentText(), een);
            QTest::keyClick(v.cboKlas, Qt::Key_Down);
        },
        [&](frmKlasoverzicht& v) {
            gezien << namen(v).join(u',') << v.windowTitle();
            v.close();
        },
    };
    qsizetype stap = 0;
    QTimer kijker;
    QElapsedTimer klok;
    klok.start();
    connect(&kijker, &QTimer::timeout, [&] {
        frmKlasoverzicht* v = overzicht();
        if (v == nullptr || klok.elapsed() > 60000) {
            for (QWidget* w : QApplication::topLevelWidgets())
                w->close();
            return;
        }
        // Read when the button is usable again and the rows are shown.
        if (!v->cmdVernieuwen->isEnabled() || v->tblKinderen->rowCount() == 0)
            return;
        if (stap < stappen.size())
            stappen.at(stap++)(*v);
    });
    kijker.start(50);
    toonKlasoverzicht({qEnvironmentVariable("ONTHOUDTAL_TEST_LEERKRACHT"), een},
                      QStringLiteral("/bin/false"));
    QCOMPARE(gezien, (QStringList{"Anna", "Anna,Dewi", "Bram,Cas",
                                  "Klasoverzicht klas twee - Onthoudtal"}));
}

QTEST_MAIN(KlasoverzichtServerTest)
#include "tst_klasoverzichtserver.moc"
