#include "TestDoubles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>

DialogService::Answer ScriptedDialogs::showMessage(QWidget* /*parent*/, const QString& text,
                                                   const QString& title, Icon icon, Buttons buttons,
                                                   const std::function<void()>& beforeShowing)
{
    // Runs before the message is logged, so a box shown from this callback comes earlier in the
    // list.
    if (beforeShowing)
        beforeShowing();
    messages.append({text, title, icon, buttons});
    // The index stays valid when the hook shows another box. With box 0 open and box 1 shown from
    // its hook, box 1 removes its own entry and takes the first answer, and box 0 gets the next
    // one.
    const qsizetype nummer = messages.size() - 1;
    m_open.append(nummer);
    if (whileMessageOpen)
        whileMessageOpen(messages.last());
    // A box the program closed was answered by no one.
    const bool beantwoord = m_open.removeOne(nummer);
    // A box closed by the program leaves the queue untouched, so its scripted answer goes to the
    // next box.
    if (beantwoord && !answers.isEmpty())
        return answers.takeFirst();
    return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
}

void ScriptedDialogs::closeMessages(QWidget* /*parent*/)
{
    for (const qsizetype nummer : std::as_const(m_open))
        closedByProgram.append(messages[nummer].title);
    // Emptying the list is what tells each showMessage still running that its box was closed,
    // because its removeOne then finds nothing.
    m_open.clear();
}

QString ScriptedDialogs::askText(QWidget* /*parent*/, const QString& title, const QString& prompt)
{
    prompts.append({title, prompt});
    if (whilePromptOpen)
        whilePromptOpen(prompts.last());
    // Taken after the hook has run, so the hook can still queue the reply. Without one the result
    // is a null string.
    return textAnswers.isEmpty() ? QString() : textAnswers.takeFirst();
}

QString ScriptedDialogs::askSaveFileName(QWidget* /*parent*/, const QString& title,
                                         const QString& suggested, const QString& /*filter*/)
{
    saveQuestions.append(title + QStringLiteral(": ") + suggested);
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

DialogService::PrintResult
ScriptedDialogs::print(QWidget* /*parent*/, const QString& title,
                       const std::function<bool(QPagedPaintDevice&)>& draw)
{
    printQuestions.append(title);
    // One answer is used per call. A false or absent one returns before the writer exists, so
    // nothing is drawn.
    if (printAnswers.isEmpty() || !printAnswers.takeFirst())
        return PrintResult::Cancelled;
    QPdfWriter printer(printFile);
    printer.setResolution(300);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter));
    return draw(printer) ? PrintResult::Printed : PrintResult::Failed;
}

QStringList ScriptedDialogs::titles() const
{
    QStringList result;
    for (const Message& message : messages)
        result.append(message.title);
    return result;
}

QStringList ScriptedDialogs::openTitles() const
{
    QStringList result;
    for (const qsizetype nummer : m_open)
        result.append(messages[nummer].title);
    return result;
}

double ScriptedRandom::next()
{
    // Counts fallback draws too, so it can exceed the number of scripted values.
    ++draws;
    return values.isEmpty() ? fallback : values.takeFirst();
}

void RecordingSoundPlayer::startFromMemory(const QByteArray& wavImage)
{
    played.append(wavImage);
    m_sounding = true;
}

void RecordingSoundPlayer::waitForSound()
{
    // The hook runs once per started sound; a second wait without a new start skips it.
    if (m_sounding && whilePlaying)
        whilePlaying(played.last());
    m_sounding = false;
}

void RecordingMediaPlayer::setFileName(const QString& path)
{
    calls.append(QStringLiteral("file ") + path);
    fileName = path;
}

void RecordingMediaPlayer::prepare(const QString& path)
{
    // Only logged: the current file name and state stay as they were.
    calls.append(QStringLiteral("prepare ") + path);
}

void RecordingMediaPlayer::play()
{
    calls.append(QStringLiteral("play"));
    state = Playing;
}

void RecordingMediaPlayer::stop()
{
    calls.append(QStringLiteral("stop"));
    state = Stopped;
}

void RecordingMediaPlayer::setLoudness(double share)
{
    calls.append(QStringLiteral("loudness %1").arg(share));
    loudness = share;
}

void RecordingMediaPlayer::setPlayCount(int count)
{
    calls.append(QStringLiteral("count %1").arg(count));
    playCount = count;
}

void RecordingBrowser::navigate(const QString& link, const QString& targetFrame)
{
    navigations.append({link, targetFrame});
}

Picture RecordingPictureLoader::load(const QString& path)
{
    paths.append(path);
    // Matched on the bare file name, whatever the folder; the request is logged even when the
    // picture is missing.
    if (missing.contains(QFileInfo(path).fileName()))
        return {};
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return Picture(image);
}

QStringList RecordingPictureLoader::fileNames() const
{
    QStringList names;
    for (const QString& path : paths)
        names.append(QFileInfo(path).fileName());
    return names;
}

TestPlatform::TestPlatform()
    : folders(dir.path(), dir.path()), services{dialogs, pictures, random,  sound,  media,
                                                browser, process,  folders, logboek}
{
    QDir root(dir.path());
    for (const char* sub : {"Beeld", "Data", "Geluid"})
        root.mkpath(QString::fromLatin1(sub));
}

void TestPlatform::writeFile(const QString& relativePath, const QByteArray& bytes) const
{
    const QString path = dir.path() + QLatin1Char('/') + relativePath;
    // Creates absent parent folders first, since opening a file for writing does not. An existing
    // file is replaced.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}
