/*
 * Checks the background music by the calls it makes on a RecordingMediaPlayer, so no tune is
 * heard. A frmMuziek holds the state that MuziekAanUit and KiesMuziek work on, and the MuziekKeuze
 * menu puts the chosen number there before its button starts the tune. Most tests load the holder,
 * clear the call log, do one thing and compare the log in exact order. Clearing after the set-up
 * matters, since making and loading the holder log calls of their own.
 */
#include "Muziek.h"
#include "MuziekKeuze.h"
#include "TestDoubles.h"
#include "frmMuziek.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

namespace
{
const QString workingFolder = QStringLiteral("werkmap");

// The log entry for setting a tune's file name, such as "file werkmap/Geluid/ballet.mid". Paths
// are compared as text, so the folder need not exist.
QString tune(const char* file)
{
    return QStringLiteral("file ") + workingFolder + QStringLiteral("/Geluid/") +
           QString::fromLatin1(file);
}

// Finds an option by what the user reads, not by its place in the array, which does not follow the
// tune numbers. Gives null when no caption matches, so the caller checks before clicking.
QRadioButton* optionWithCaption(MuziekKeuze& menu, const QString& caption)
{
    for (QRadioButton* option : menu.optMuziek) {
        if (option != nullptr && option->text() == caption)
            return option;
    }
    return nullptr;
}
} // namespace

class TstMuziek : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void makingTheHolderOnlyReadsAheadLoadingPlaysTheDefaultTuneTwentyTimes()
    {
        RecordingMediaPlayer player;
        // The player is declared before the holder and so outlives it, also while the holder is
        // being destroyed.
        frmMuziek holder(player, workingFolder);
        QCOMPARE(player.calls, QStringList({QStringLiteral("count 20"),
                                            QStringLiteral("prepare ") + workingFolder +
                                                QStringLiteral("/Geluid/cooleys.mid")}));
        QCOMPARE(player.playState(), int(MediaPlayer::Stopped));

        holder.Form_Load();
        // The first two entries are those of the constructor; mid(2) leaves just what Form_Load
        // added.
        QCOMPARE(player.calls.mid(2), QStringList({tune("cooleys.mid"), QStringLiteral("play")}));
        // The number is 7 although cooleys.mid is playing, and 7 stands for pipeswed.mid. That is
        // why the button, pressed without a choice, changes the tune.
        QCOMPARE(holder.achtergrond().muziekNummer, 7);
        QVERIFY(!holder.isVisible());
    }

    // Only two states react: 2 goes to 0 by a stop, and 0 goes to 2 by a play. In the others the
    // log stays empty and the state is unchanged, also for a code such as -1.
    void muziekAanUitStopsPlayingStartsStoppedLeavesOtherStates_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("stateAfter");
        QTest::newRow("playing is stopped") << 2 << QStringList{QStringLiteral("stop")} << 0;
        QTest::newRow("stopped is played") << 0 << QStringList{QStringLiteral("play")} << 2;
        QTest::newRow("paused is left alone") << 1 << QStringList{} << 1;
        QTest::newRow("waiting is left alone") << 3 << QStringList{} << 3;
        QTest::newRow("opening is left alone") << 6 << QStringList{} << 6;
        QTest::newRow("unknown code is left alone") << -1 << QStringList{} << -1;
    }
    void muziekAanUitStopsPlayingStartsStoppedLeavesOtherStates()
    {
        QFETCH(int, state);
        QFETCH(QStringList, calls);
        QFETCH(int, stateAfter);
        RecordingMediaPlayer player;
        frmMuziek holder(player, workingFolder);
        holder.Form_Load();
        player.calls.clear();
        // Set straight on the double, after loading has left it playing, so that states no call
        // here leads to can be tried without a log entry.
        player.state = state;

        MuziekAanUit(holder.achtergrond());

        QCOMPARE(player.calls, calls);
        QCOMPARE(player.playState(), stateAfter);
    }

    void twoTogglesWhilePlayingStopAndPlayAgain()
    {
        RecordingMediaPlayer player;
        frmMuziek holder(player, workingFolder);
        holder.Form_Load();
        player.calls.clear();

        MuziekAanUit(holder.achtergrond());
        MuziekAanUit(holder.achtergrond());

        // No file name is set in between: the second toggle plays the tune that was already there.
        QCOMPARE(player.calls, QStringList({QStringLiteral("stop"), QStringLiteral("play")}));
        QCOMPARE(player.playState(), int(MediaPlayer::Playing));
        QCOMPARE(player.fileName, workingFolder + QStringLiteral("/Geluid/cooleys.mid"));
    }

    void eachOptionWithOkPlaysItsTuneFromTheStart_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("file");
        QTest::newRow("Iers deuntje 1") << "Iers deuntje 1"
                                        << "1" << tune("wilucome.mid");
        QTest::newRow("kleine symfonie") << "kleine symfonie"
                                         << "2" << tune("ballet.mid");
        QTest::newRow("Iers deuntje 3") << "Iers deuntje 3"
                                        << "3" << tune("highreel.mid");
        QTest::newRow("piano-muziek") << "piano-muziek"
                                      << "4" << tune("furelise2.mid");
        QTest::newRow("even dansen ?") << "even dansen ?"
                                       << "5" << tune("duits.mid");
        QTest::newRow("regendansje") << "regendansje"
                                     << "6" << tune("singingrain.mid");
        QTest::newRow("Iers deuntje 2") << "Iers deuntje 2"
                                        << "7" << tune("pipeswed.mid");
    }
    void eachOptionWithOkPlaysItsTuneFromTheStart()
    {
        QFETCH(QString, caption);
        QFETCH(QString, tag);
        QFETCH(QString, file);
        RecordingMediaPlayer player;
        frmMuziek holder(player, workingFolder);
        holder.Form_Load();
        QWidget screen;
        // Declared after its parent, the menu is destroyed first and takes itself off the parent's
        // list of children. In the other order the parent would delete an object on the stack.
        MuziekKeuze menu(holder, &screen);
        QSignalSpy closed(&menu, &MuziekKeuze::gesloten);
        menu.show();
        // The music is off when the tune is chosen: choosing starts it.
        MuziekAanUit(holder.achtergrond());
        // Drops the stop made by switching the music off. The stop expected below is therefore the
        // button's own, given even though nothing plays.
        player.calls.clear();

        QRadioButton* option = optionWithCaption(menu, caption);
        QVERIFY(option != nullptr);
        option->click();
        QCOMPARE(holder.achtergrond().muziekNummer, tag.toInt());
        // A click on an option only stores its number; the player hears nothing until the button
        // is pressed.
        QVERIFY(player.calls.isEmpty());
        menu.cmdMuziekKeuze->click();

        QCOMPARE(player.calls, QStringList({QStringLiteral("stop"), file,
                                            QStringLiteral("count 20"), QStringLiteral("play")}));
        QCOMPARE(player.playState(), int(MediaPlayer::Playing));
        // The parent is never shown, so isVisible() would be false in any case. isHidden() tells
        // that the menu itself was closed after its show().
        QVERIFY(menu.isHidden());
        QCOMPARE(closed.count(), 1);
        QVERIFY(option->isChecked());
    }

    void okWithoutChoosingPlaysIersDeuntje2()
    {
        RecordingMediaPlayer player;
        frmMuziek holder(player, workingFolder);
        holder.Form_Load();
        MuziekKeuze menu(holder, nullptr);
        player.calls.clear();

        menu.cmdMuziekKeuze->click();

        QCOMPARE(player.calls, QStringList({QStringLiteral("stop"), tune("pipeswed.mid"),
                                            QStringLiteral("count 20"), QStringLiteral("play")}));
    }

    // Options 0 and 6 are clicked in turn and only the last counts: option 6 carries number 6,
    // singingrain.mid. The second press comes without a new choice and must start the same tune
    // again.
    void okPlaysTheLastOptionClickedAndKeepsItForNextTime()
    {
        RecordingMediaPlayer player;
        frmMuziek holder(player, workingFolder);
        holder.Form_Load();
        MuziekKeuze menu(holder, nullptr);
        menu.optMuziek[0]->click();
        menu.optMuziek[6]->click();
        menu.cmdMuziekKeuze->click();
        QCOMPARE(player.fileName, workingFolder + QStringLiteral("/Geluid/singingrain.mid"));
        player.calls.clear();

        menu.cmdMuziekKeuze->click();

        QCOMPARE(player.calls, QStringList({QStringLiteral("stop"), tune("singingrain.mid"),
                                            QStringLiteral("count 20"), QStringLiteral("play")}));
        QVERIFY(menu.optMuziek[6]->isChecked());
        QVERIFY(!menu.optMuziek[0]->isChecked());
    }

    void kiesMuziekReadsTheTuneNumberAsANumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("file");
        // An empty text stands for no file entry in the log, which the test below turns into a
        // shorter expected list.
        const QString keepsCurrent;
        QTest::newRow("plain number") << "3" << tune("highreel.mid");
        QTest::newRow("spaces around") << " 3 " << tune("highreel.mid");
        QTest::newRow("fraction with zero") << "3.0" << tune("highreel.mid");
        QTest::newRow("default tune by number") << "8" << tune("cooleys.mid");
        // Not rounded to 3 or 4: a number with a real fraction names no tune, while "3.0" is
        // simply 3.
        QTest::newRow("true fraction keeps the tune") << "3.5" << keepsCurrent;
        QTest::newRow("beyond the table keeps the tune") << "9" << keepsCurrent;
        QTest::newRow("zero keeps the tune") << "0" << keepsCurrent;
        QTest::newRow("words keep the tune") << "drie" << keepsCurrent;
        QTest::newRow("empty keeps the tune") << "" << keepsCurrent;
    }
    void kiesMuziekReadsTheTuneNumberAsANumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, file);
        RecordingMediaPlayer player;
        frmMuziek holder(player, workingFolder);
        holder.Form_Load();
        // Stored before the log is cleared, so that only the calls of KiesMuziek are compared.
        holder.kiesNummer(text);
        player.calls.clear();

        KiesMuziek(holder.achtergrond());

        // For "3" the list becomes stop, file, count 20, play. For "9" the file entry is missing,
        // yet the other three remain: a number that names no tune starts the current one again.
        QStringList expected{QStringLiteral("stop")};
        if (!file.isEmpty())
            expected.append(file);
        expected << QStringLiteral("count 20") << QStringLiteral("play");
        QCOMPARE(player.calls, expected);
    }

    void closingTheHolderStopsOnlyAPlayingTune_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("playing") << 2 << QStringList{QStringLiteral("stop")};
        QTest::newRow("stopped") << 0 << QStringList{};
        QTest::newRow("paused") << 1 << QStringList{};
    }
    void closingTheHolderStopsOnlyAPlayingTune()
    {
        QFETCH(int, state);
        QFETCH(QStringList, calls);
        RecordingMediaPlayer player;
        frmMuziek holder(player, workingFolder);
        holder.Form_Load();
        player.calls.clear();
        player.state = state;

        // Qt sends the close event to a window that is not visible too, so the holder need not be
        // shown first. The log is compared before the holder is destroyed.
        holder.close();

        QCOMPARE(player.calls, calls);
    }
};

// The holder and the menu are widgets, so this needs a full QApplication and not the guiless main.
QTEST_MAIN(TstMuziek)
#include "tst_muziek.moc"
