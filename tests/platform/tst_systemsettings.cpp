// The administrator's settings: read from the system's settings folder, and
// never waited for when something else than a file stands in its place.

#include "StepDeadline.h"
#include "SystemSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Builds a settings folder of its own for each row, points XDG_CONFIG_DIRS at it and asks
// systemSetting for one key. The plain file must yield its value; a named pipe at either place
// must yield an empty string. Opening a pipe to read normally blocks until a writer appears, and
// none ever does here, so a reader that simply opened the path would hang.
class SystemSettingsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void settingIsReadOnlyFromAPlainFile_data()
    {
        QTest::addColumn<QString>("inPlace");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain file") << "file"
                                    << "onthoudtal/onthoudtal.conf"
                                    << "/srv/klas";
        QTest::newRow("named pipe for the program's file") << "pipe"
                                                           << "onthoudtal/onthoudtal.conf"
                                                           << "";
        QTest::newRow("named pipe for the maker's file") << "pipe"
                                                         << "onthoudtal.conf"
                                                         << "";
    }
    void settingIsReadOnlyFromAPlainFile()
    {
        QFETCH(QString, inPlace);
        QFETCH(QString, where);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // Made for every row, since neither mkfifo nor QFile creates a missing parent folder.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("onthoudtal"))));
        const QString path = dir.filePath(where);
        if (inPlace == "pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Scores]\nGedeeldeMap=/srv/klas\n");
        }
        // Set before the call and anew for each row, as each has its own temporary folder.
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dir.path()));

        const StepDeadline deadline;
        QCOMPARE(systemSetting(QStringLiteral("Scores/GedeeldeMap")), expected);
    }
};

QTEST_GUILESS_MAIN(SystemSettingsTest)
#include "tst_systemsettings.moc"
