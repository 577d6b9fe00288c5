// The forms of exercise a game starts with: read from the account's and the
// administrator's settings, shown and chosen on the settings panel.
#include "InstellingenPaneel.h"
#include "Oefeninstelling.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace
{
using Waarden = std::map<QString, QString>;
// Makes a settings lookup out of a map. The lambda holds its own copy, so it stays usable after
// the map it was made from is gone. A key that is not in the map gives a null QString, which
// counts as not set.
Instellingwaarde uit(const Waarden& waarden)
{
    return [waarden](const QString& sleutel) {
        const auto it = waarden.find(sleutel);
        return it == waarden.end() ? QString() : it->second;
    };
}

const Oefenkeuzes gewoon{};
Oefenkeuzes keuzes(Lengtekeuze lengte, bool achterstevoren, bool luisteren, bool zachter)
{
    // The inner braces fill vorm and the last value stands beside it. The order must follow the
    // fields of Oefenkeuzes: two swapped booleans would still compile.
    return {{lengte, achterstevoren, luisteren}, zachter};
}
} // namespace

// Qt Test runs a slot with a _data partner once for each row of that table. Because Q_OBJECT
// stands in a .cpp, the .moc has to be included at the end.
class OefenkeuzesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void choicesComeFromTheAccountBeforeTheAdministrator_data();
    void choicesComeFromTheAccountBeforeTheAdministrator();
    void choicesAreReadFromBothSettingsFiles();
    void panelShowsTheFormsBesideItsFramesWithoutCoveringThem();
    void everyFormControlIsNamedByItsCaption_data();
    void everyFormControlIsNamedByItsCaption();
    void followingLengthIsAFifthChoiceBesideTheDigits();
    void panelShowsAndReturnsTheChoicesInForce();
};

void OefenkeuzesTest::choicesComeFromTheAccountBeforeTheAdministrator_data()
{
    QTest::addColumn<Waarden>("eigen");
    QTest::addColumn<Waarden>("systeem");
    QTest::addColumn<Oefenkeuzes>("expected");
    const QString lengte = QStringLiteral("Oefenen/Lengte");
    const QString terug = QStringLiteral("Oefenen/Achterstevoren");
    const QString luister = QStringLiteral("Oefenen/Luisteren");
    const QString zacht = QStringLiteral("Oefenen/MuziekZachter");
    QTest::newRow("nothing set: the game's own") << Waarden{} << Waarden{} << gewoon;
    QTest::newRow("the administrator's choice")
        << Waarden{} << Waarden{{lengte, "vanzelf"}, {terug, "ja"}}
        << keuzes(Lengtekeuze::Vanzelf, true, false, false);
    QTest::newRow("every key set")
        << Waarden{{lengte, "vanzelf"}, {terug, "ja"}, {luister, "ja"}, {zacht, "ja"}} << Waarden{}
        << keuzes(Lengtekeuze::Vanzelf, true, true, true);
    // Lengte is vast over the administrator's vanzelf, Luisteren is ja over nee, Achterstevoren is
    // absent here and takes the administrator's ja, and MuziekZachter is set nowhere and stays
    // off.
    QTest::newRow("the account's own value goes first, key by key")
        << Waarden{{lengte, "vast"}, {luister, "ja"}}
        << Waarden{{lengte, "vanzelf"}, {terug, "ja"}, {luister, "nee"}}
        << keuzes(Lengtekeuze::Vast, true, true, false);
    QTest::newRow("letter case and spaces do not matter")
        << Waarden{{lengte, " VanZelf "}, {zacht, "JA"}} << Waarden{}
        << keuzes(Lengtekeuze::Vanzelf, false, false, true);
    // A word that is not recognised falls through to the administrator: 7 gives way to vanzelf and
    // 1 to ja. Behind yes there is no second value, so Achterstevoren ends as false.
    QTest::newRow("an unknown word counts as not set")
        << Waarden{{lengte, "7"}, {terug, "yes"}, {zacht, "1"}}
        << Waarden{{lengte, "vanzelf"}, {zacht, "ja"}}
        << keuzes(Lengtekeuze::Vanzelf, false, false, true);
    QTest::newRow("another section is not read")
        << Waarden{{QStringLiteral("School/Lengte"), "vanzelf"}} << Waarden{} << gewoon;
}

void OefenkeuzesTest::choicesComeFromTheAccountBeforeTheAdministrator()
{
    // The alias is needed in this macro: the comma inside the written-out map type would split its
    // arguments.
    QFETCH(Waarden, eigen);
    QFETCH(Waarden, systeem);
    QFETCH(Oefenkeuzes, expected);
    QCOMPARE(oefenkeuzesUit(uit(eigen), uit(systeem)), expected);
}

void OefenkeuzesTest::choicesAreReadFromBothSettingsFiles()
{
    QTemporaryDir systeem, eigen;
    // On Unix native settings are plain .conf files below these paths, so with both scopes
    // redirected the test reads its own folders and not the settings of the machine.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, systeem.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, eigen.path());
    // Writes one settings file, in a folder and under a name that are both onthoudtal. The QFile
    // closes as the lambda ends, so the text is on disk before the next read.
    const auto schrijf = [](const QString& map, const QByteArray& tekst) {
        QVERIFY(QDir().mkpath(map + QStringLiteral("/onthoudtal")));
        QFile f(map + QStringLiteral("/onthoudtal/onthoudtal.conf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(tekst);
    };
    QCOMPARE(leesOefenkeuzes(), gewoon);
    schrijf(systeem.path(), "[School]\nKlas=groep3a\n\n[Oefenen]\nLengte=vanzelf\n"
                            "Achterstevoren=ja\nMuziekZachter=ja\n");
    QCOMPARE(leesOefenkeuzes(), keuzes(Lengtekeuze::Vanzelf, true, false, true));
    // Only two keys are written for the account: nee now beats the administrator's ja, and
    // Luisteren is new. Lengte and MuziekZachter still come from the other file. The changed
    // result also shows that each call reads the files afresh.
    schrijf(eigen.path(), "[Oefenen]\nAchterstevoren=nee\nLuisteren=ja\n");
    QCOMPARE(leesOefenkeuzes(), keuzes(Lengtekeuze::Vanzelf, false, true, true));
}

void OefenkeuzesTest::panelShowsTheFormsBesideItsFramesWithoutCoveringThem()
{
    QWidget scherm;
    scherm.resize(1272, 866);
    InstellingenPaneel paneel(scherm);
    // The window itself is never shown, so isVisible() would be false whatever the panel does.
    // isVisibleTo() tells whether the frame would be seen if the window were.
    QVERIFY(!paneel.fraOefenen->isVisibleTo(&scherm));
    paneel.toon();
    QVERIFY(paneel.fraOefenen->isVisibleTo(&scherm));
    for (const QGroupBox* frame : {paneel.fraInstellen, paneel.fraInstellen2, paneel.fraInstellen3})
        QVERIFY(!frame->geometry().intersects(paneel.fraOefenen->geometry()));
    // Every caption is seen whole.
    for (const QAbstractButton* keuze : paneel.fraOefenen->findChildren<QAbstractButton*>()) {
        // The size hint is the width the whole caption and its indicator ask for; a narrower
        // control would cut the text off.
        QVERIFY2(keuze->sizeHint().width() <= keuze->width(), qPrintable(keuze->text()));
        QVERIFY(paneel.fraOefenen->rect().contains(keuze->geometry()));
    }
    paneel.verberg();
    QVERIFY(!paneel.fraOefenen->isVisibleTo(&scherm));
    QVERIFY(!paneel.isOpen());
}

void OefenkeuzesTest::everyFormControlIsNamedByItsCaption_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<QString>("opschrift");
    QTest::newRow("frame") << "fraOefenen"
                           << "oefenen ?";
    QTest::newRow("following length") << "optVanzelf"
                                      << "Vanzelf";
    QTest::newRow("backwards") << "chkAchterstevoren"
                               << "Achterstevoren";
    QTest::newRow("heard") << "chkLuisteren"
                           << "Luisteren";
    QTest::newRow("music softer") << "chkMuziekZachter"
                                  << "Muziek zachter tijdens het onthouden";
}

void OefenkeuzesTest::everyFormControlIsNamedByItsCaption()
{
    QFETCH(QString, naam);
    QFETCH(QString, opschrift);
    QWidget scherm;
    InstellingenPaneel paneel(scherm);
    QWidget* control = scherm.findChild<QWidget*>(naam);
    QVERIFY(control);
    // Buttons carry their caption as text and the frame carries it as a title, so the two are read
    // differently.
    if (auto* knop = qobject_cast<QAbstractButton*>(control))
        QCOMPARE(knop->text(), opschrift);
    else
        QCOMPARE(qobject_cast<QGroupBox*>(control)->title(), opschrift);
    QCOMPARE(control->accessibleName(), opschrift);
    // The frame only groups the controls and need not be a tab stop; the others must be reachable
    // with Tab.
    QVERIFY(control == paneel.fraOefenen || paneel.tabVolgorde().contains(control));
}

void OefenkeuzesTest::followingLengthIsAFifthChoiceBesideTheDigits()
{
    QWidget scherm;
    InstellingenPaneel paneel(scherm);
    QVERIFY(paneel.opt2->isChecked());
    paneel.optVanzelf->click();
    QVERIFY(!paneel.opt2->isChecked());
    // Zero stands for no fixed number of digits, so a caller has to look at the length choice as
    // well.
    QCOMPARE(paneel.gekozenCijfers(), 0);
    QCOMPARE(paneel.gekozenOefenkeuzes().vorm.lengte, Lengtekeuze::Vanzelf);
    paneel.opt4->click();
    QVERIFY(!paneel.optVanzelf->isChecked());
    QCOMPARE(paneel.gekozenCijfers(), 7);
    QCOMPARE(paneel.gekozenOefenkeuzes().vorm.lengte, Lengtekeuze::Vast);
    // The series length stays a group of its own.
    paneel.opt9->click();
    QVERIFY(paneel.opt4->isChecked());
}

void OefenkeuzesTest::panelShowsAndReturnsTheChoicesInForce()
{
    QWidget scherm;
    InstellingenPaneel paneel(scherm);
    QCOMPARE(paneel.gekozenOefenkeuzes(), gewoon);
    const Oefenkeuzes alles = keuzes(Lengtekeuze::Vanzelf, true, true, true);
    paneel.zetOefenkeuzes(alles);
    QVERIFY(paneel.optVanzelf->isChecked());
    QVERIFY(paneel.chkLuisteren->isChecked());
    QCOMPARE(paneel.gekozenOefenkeuzes(), alles);
    // Back to a fixed length: the game's own five digits.
    paneel.zetOefenkeuzes(gewoon);
    QCOMPARE(paneel.gekozenOefenkeuzes(), gewoon);
    // Once Vanzelf is let go, a digit option has to be chosen again, or there would be no number
    // to return.
    QCOMPARE(paneel.gekozenCijfers(), 5);
}

QTEST_MAIN(OefenkeuzesTest)
#include "tst_oefenkeuzes.moc"
