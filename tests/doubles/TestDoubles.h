#pragma once

// Doubles of the platform services: they record what the screens ask of the
// platform and answer from a script, so no test blocks on a box or a sound.

#include "Browser.h"
#include "DialogService.h"
#include "Logboek.h"
#include "MediaPlayer.h"
#include "Oefenverslag.h"
#include "PictureLoader.h"
#include "ProcessControl.h"
#include "ProgramFolders.h"
#include "RandomSource.h"
#include "Services.h"
#include "SoundPlayer.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

class ScriptedDialogs final : public DialogService
{
public:
    struct Message {
        QString text;
        QString title;
        Icon icon;
        Buttons buttons;
    };
    struct Prompt {
        QString title;
        QString prompt;
    };

    QList<Message> messages;
    QList<Prompt> prompts;
    // Answers given in turn; once used up, OK (or No) and "" are given.
    QList<Answer> answers;
    QStringList textAnswers;
    // Save-file questions asked (title: suggestion) and the paths given in
    // turn; once used up, "" (cancelled).
    QStringList saveQuestions;
    QStringList saveAnswers;
    // Print dialogs asked (their titles) and whether a printer was chosen,
    // in turn; once used up, cancelled. A chosen printer is a PDF file at
    // `printFile`, on A4 as the real dialog sets it up.
    QStringList printQuestions;
    QList<bool> printAnswers;
    QString printFile;
    // Runs while a box is "open", before it returns: a test can let timers
    // tick or click things as a user could not.
    std::function<void(const Message&)> whileMessageOpen;
    std::function<void(const Prompt&)> whilePromptOpen;

    using DialogService::showMessage;
    Answer showMessage(QWidget* parent, const QString& text, const QString& title, Icon icon,
                       Buttons buttons, const std::function<void()>& beforeShowing) override;
    // Closes every box open, whatever its window: the program closed them.
    void closeMessages(QWidget* parent) override;
    QString askText(QWidget* parent, const QString& title, const QString& prompt) override;
    QString askSaveFileName(QWidget* parent, const QString& title, const QString& suggested,
                            const QString& filter) override;

    PrintResult print(QWidget* parent, const QString& title,
                      const std::function<bool(QPagedPaintDevice&)>& draw) override;

    QStringList titles() const;
    // The boxes open now, outermost first, and those the program closed.
    QStringList openTitles() const;
    QStringList closedByProgram;

private:
    QList<qsizetype> m_open; // indexes into messages
};

class ScriptedRandom final : public RandomSource
{
public:
    // Values handed out in turn; once used up, `fallback` is given.
    QList<double> values;
    double fallback = 0.5;
    int reseeds = 0;
    int draws = 0;

    void reseedFromClock() override { ++reseeds; }
    double next() override;
};

class RecordingSoundPlayer final : public SoundPlayer
{
public:
    // Every sound started, in order.
    QList<QByteArray> played;
    // Runs when the caller waits for the sound last started, which is then
    // still being heard.
    std::function<void(const QByteArray&)> whilePlaying;
    void startFromMemory(const QByteArray& wavImage) override;
    void waitForSound() override;

private:
    bool m_sounding = false;
};

class RecordingMediaPlayer final : public MediaPlayer
{
public:
    // Every operation in order: "file <path>", "prepare <path>", "play", "stop",
    // "count <n>", "loudness <share>".
    QStringList calls;
    QString fileName;
    int state = Stopped;
    int playCount = 1;
    double loudness = 1;

    void setFileName(const QString& path) override;
    void prepare(const QString& path) override;
    void play() override;
    void stop() override;
    int playState() const override { return state; }
    void setPlayCount(int count) override;
    void setLoudness(double share) override;
};

class RecordingBrowser final : public Browser
{
public:
    struct Navigation {
        QString link;
        QString targetFrame;
    };
    QList<Navigation> navigations;
    void navigate(const QString& link, const QString& targetFrame) override;
};

// Records every path asked for and gives a small picture, or a null one for
// paths whose file name is in `missing`.
class RecordingPictureLoader final : public PictureLoader
{
public:
    QStringList paths;
    QSet<QString> missing;
    Picture load(const QString& path) override;
    QStringList fileNames() const;
};

// Counts the ends asked for and runs the steps handed in, as the real one
// does before the process is gone.
class RecordingProcessControl final : public ProcessControl
{
public:
    int exits = 0;
    std::vector<std::function<void()>> steps;
    void bijHetEinde(std::function<void()> stap) override { steps.push_back(std::move(stap)); }
    void exitNow() override
    {
        ++exits;
        for (const auto& stap : steps)
            stap();
    }
};

// Keeps every judged exercise reported to it.
class RecordingLogboek final : public Logboek
{
public:
    QList<Oefenverslag> verslagen;
    int voorbereid = 0;
    int gesloten = 0;
    void legVast(const Oefenverslag& verslag) override { verslagen.append(verslag); }
    // Answers every question about a span with `span`, and notes the form
    // asked for ("Lotte" plus "<" for backwards and "~" for heard).
    int span = 0;
    QStringList spanVragen;
    int cijferSpan(const QString& naam, bool achterstevoren, bool luisteren) override
    {
        spanVragen.append(naam + (achterstevoren ? QStringLiteral("<") : QString()) +
                          (luisteren ? QStringLiteral("~") : QString()));
        return span;
    }
    void bereidVoor() override { ++voorbereid; }
    void sluit() override { ++gesloten; }
};

// A whole set of doubles with a temporary program folder (holding empty
// Beeld, Data and Geluid folders) that is also the working folder.
class TestPlatform
{
public:
    TestPlatform();

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RecordingPictureLoader pictures;
    ScriptedRandom random;
    RecordingSoundPlayer sound;
    RecordingMediaPlayer media;
    RecordingBrowser browser;
    RecordingProcessControl process;
    RecordingLogboek logboek;
    ProgramFolders folders;
    Services services;

    QString programFolder() const { return folders.programFolder(); }
    // Writes a file under the program folder, making its folders.
    void writeFile(const QString& relativePath, const QByteArray& bytes) const;
};
