// The exercise screen in the forms beside the game's own: a length that
// follows the child, a number typed backwards, and the settings that start
// every game with them.
#include "SpelOpzet.h"

#include <QGroupBox>

namespace
{
// Chooses forms on the panel and closes it: the game reset takes them up.
void kies(SpelOpzet& spel, bool vanzelf, bool achterstevoren, bool luisteren = false)
{
    frmOnthoudtal& s = *spel.scherm;
    s.imgInstellen_Click();
    if (vanzelf)
        s.instellingen.optVanzelf->click();
    s.instellingen.chkAchterstevoren->setChecked(achterstevoren);
    s.instellingen.chkLuisteren->setChecked(luisteren);
    s.cmdInstellen_Click();
}

QString omgekeerd(QString tekst)
{
    std::reverse(tekst.begin(), tekst.end());
    return tekst;
}

// Answers the exercise on screen right or wrong and judges it.
void antwoord(SpelOpzet& spel, bool juist)
{
    const bool terug = spel.scherm->instellingen.chkAchterstevoren->isChecked();
    const QString goed = terug ? omgekeerd(spel.nummer()) : spel.nummer();
    spel.tik(juist ? goed : QString(goed.size(), QLatin1Char('0')));
    spel.scherm->cmdControleer_Click();
}
} // namespace

class OefenvormSchermTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void followingLengthStartsAtTheSpanAndFollowsTheAnswers();
    void followingGameEarnsByLengthAndRanksItsLongestRightLevel();
    void backwardsAnswerIsJudgedAgainstTheReversedNumber();
    void settingsStartTheGameWithTheirFormAndTabReachesEveryChoice();
    void musicIsSofterOnlyWhileANumberIsRemembered();
    void heardNumberIsSpokenAndTheCountdownWaitsForTheLastDigit();
};

void OefenvormSchermTest::followingLengthStartsAtTheSpanAndFollowsTheAnswers()
{
    SpelOpzet spel;
    spel.platform.logboek.span = 5;
    kies(spel, true, false);
    QCOMPARE(spel.scherm->txtAntwoord->maxLength(), 9);
    spel.start();
    QCOMPARE(spel.platform.logboek.spanVragen, QStringList{QStringLiteral("Lotte")});
    QList<int> lengtes{int(spel.nummer().size())};
    for (const bool juist : {true, true, false, true, true, true, true}) {
        antwoord(spel, juist);
        lengtes.append(int(spel.nummer().size()));
    }
    QCOMPARE(lengtes, (QList<int>{5, 5, 6, 5, 5, 6, 6, 7}));
    const QList<Oefenverslag>& verslagen = spel.platform.logboek.verslagen;
    QVERIFY(verslagen.last().vanzelf);
    QVERIFY(!verslagen.last().achterstevoren);
}

void OefenvormSchermTest::followingGameEarnsByLengthAndRanksItsLongestRightLevel()
{
    SpelOpzet spel;
    kies(spel, true, false);
    spel.start();
    // No history: three digits, which earn only the seconds left.
    QCOMPARE(spel.nummer().size(), 3);
    antwoord(spel, true);
    QCOMPARE(spel.scherm->spel.Punten, 10);
    QCOMPARE(spel.platform.logboek.verslagen.last().niveau, 0);
    antwoord(spel, true);
    QCOMPARE(spel.nummer().size(), 4);
    antwoord(spel, true);
    QCOMPARE(spel.scherm->spel.Punten, 31);
    QCOMPARE(spel.platform.logboek.verslagen.last().niveau, 1);
    antwoord(spel, false);
    QVERIFY(spel.scoresBewaard());
    // The top 10 keeps the level of the four digits answered right.
    QCOMPARE(spel.scherm->Scores[0].Score, 31.0);
    QCOMPARE(spel.scherm->Scores[0].Niveau, 1.0);
}

void OefenvormSchermTest::backwardsAnswerIsJudgedAgainstTheReversedNumber()
{
    SpelOpzet spel;
    spel.platform.random.fallback = 0.4321;
    kies(spel, false, true);
    spel.start();
    frmOnthoudtal& s = *spel.scherm;
    QCOMPARE(s.lblOpdracht2->text(), QStringLiteral("Tik het nummer achterstevoren."));
    const QString nummer = spel.nummer();
    QCOMPARE(nummer.size(), 5);
    spel.tik(nummer);
    s.cmdControleer_Click();
    const auto& fout = spel.platform.dialogs.messages.last();
    QCOMPARE(fout.title, QStringLiteral("OEPS ! FOUT !"));
    QVERIFY2(fout.text.contains(QStringLiteral("Het juiste NUMMER was ") + nummer +
                                QStringLiteral(" .\r\nAchterstevoren is dat ") + omgekeerd(nummer) +
                                QStringLiteral(" .")),
             qPrintable(fout.text));
    QCOMPARE(s.spel.Punten, 0);
    antwoord(spel, true);
    QCOMPARE(spel.platform.dialogs.messages.last().title, QStringLiteral("PRIMA !"));
    // The level of the game's own five digits, plus the seconds left.
    QCOMPARE(s.spel.Punten, 12);
    QVERIFY(spel.platform.logboek.verslagen.last().achterstevoren);
    QVERIFY(!spel.platform.logboek.verslagen.last().vanzelf);
}

void OefenvormSchermTest::settingsStartTheGameWithTheirFormAndTabReachesEveryChoice()
{
    TestPlatform platform;
    ScoreOpslag bestand = ScoreOpslag::kies(
        {platform.programFolder(), platform.programFolder() + QStringLiteral("/gebruiker")});
    const Oefenkeuzes keuzes{{Lengtekeuze::Vanzelf, true, false}, true};
    Schermen schermen(platform.services, bestand, keuzes);
    frmOnthoudtal& s = schermen.toonOefenScherm();
    QCOMPARE(s.instellingen.gekozenOefenkeuzes(), keuzes);
    QVERIFY(s.spel.vorm.volgtHetKind());
    QCOMPARE(s.lblOpdracht2->text(), QStringLiteral("Tik het nummer achterstevoren."));

    // Tab goes from the sound switch through the new choices to "Sluiten".
    s.imgInstellen_Click();
    QList<QWidget*> na;
    for (QWidget* w = s.instellingen.chkGeluid->nextInFocusChain(); na.size() < 5;
         w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            na.append(w);
    QCOMPARE(na, (QList<QWidget*>{s.instellingen.optVanzelf, s.instellingen.chkAchterstevoren,
                                  s.instellingen.chkLuisteren, s.instellingen.chkMuziekZachter,
                                  s.instellingen.cmdInstellen}));
}

void OefenvormSchermTest::musicIsSofterOnlyWhileANumberIsRemembered()
{
    const auto luidheid = [](const QStringList& calls) {
        return calls.filter(QStringLiteral("loudness"));
    };
    SpelOpzet spel;
    // The game's own form never touches the music.
    spel.start();
    antwoord(spel, true);
    QVERIFY(luidheid(spel.platform.media.calls).isEmpty());

    frmOnthoudtal& s = *spel.scherm;
    s.imgInstellen_Click();
    s.instellingen.chkMuziekZachter->setChecked(true);
    s.cmdInstellen_Click();
    spel.start();
    QCOMPARE(spel.platform.media.loudness, 0.3);
    antwoord(spel, false);
    QCOMPARE(luidheid(spel.platform.media.calls),
             (QStringList{"loudness 0.3", "loudness 1", "loudness 0.3"}));
    // Switched off while a number is remembered: loud again at the reset.
    s.imgInstellen_Click();
    s.instellingen.chkMuziekZachter->setChecked(false);
    s.cmdInstellen_Click();
    QCOMPARE(spel.platform.media.loudness, 1.0);
}

void OefenvormSchermTest::heardNumberIsSpokenAndTheCountdownWaitsForTheLastDigit()
{
    SpelOpzet spel;
    kies(spel, true, false, true);
    frmOnthoudtal& s = *spel.scherm;
    spel.start();
    QCOMPARE(spel.platform.logboek.spanVragen, QStringList{QStringLiteral("Lotte~")});
    QCOMPARE(spel.nummer().size(), 3);
    QVERIFY(!s.lblNummer->isVisible());
    QVERIFY(!s.tmrTijd2->isActive());
    QVERIFY(!s.cmdControleer->isEnabled());
    QCOMPARE(spel.platform.sound.played.size(), 1);
    // A key before the last digit is not taken, and no box tells off.
    const qsizetype boxen = spel.platform.dialogs.messages.size();
    spel.tik(QStringLiteral("5"));
    spel.tik(QStringLiteral("x"));
    QVERIFY(s.txtAntwoord->text().isEmpty());
    QCOMPARE(spel.platform.dialogs.messages.size(), boxen);

    QTRY_VERIFY_WITH_TIMEOUT(s.tmrTijd2->isActive(), 5000);
    QCOMPARE(spel.platform.sound.played.size(), 3);
    QVERIFY(s.cmdControleer->isEnabled());
    QCOMPARE(s.spel.secondenOver, 10);
    antwoord(spel, true);
    QCOMPARE(spel.platform.dialogs.messages.last().title, QStringLiteral("PRIMA !"));
    QVERIFY(spel.platform.logboek.verslagen.last().luisteren);
    // The next number is spoken again, its countdown waiting.
    QVERIFY(!s.tmrTijd2->isActive());
    s.imgInstellen_Click();
    s.cmdInstellen_Click();
}

QTEST_MAIN(OefenvormSchermTest)
#include "tst_oefenvormscherm.moc"
