#include "LazyAudio.h"

#include "ModuleEntry.h"

#include <cstdio>

LazyAudio::LazyAudio(QString modulePath) : m_modulePath(std::move(modulePath)) {}

// The module stays loaded: its libraries keep threads and handlers of their
// own that must not lose their code.
LazyAudio::~LazyAudio() = default;

AudioDevices* LazyAudio::devices()
{
    if (m_tried)
        return m_devices.get();
    m_tried = true;
    QString error;
    const auto entry = reinterpret_cast<AudioDevicesEntry>(
        moduleEntry(m_modulePath, ONTHOUDTAL_AUDIO_ENTRY, error));
    if (entry == nullptr) {
        std::fprintf(stderr, "onthoudtal: geen geluid: %s\n", error.toLocal8Bit().constData());
        return nullptr;
    }
    m_devices.reset(entry());
    return m_devices.get();
}

void LazyAudio::Sound::startFromMemory(const QByteArray& wavImage)
{
    if (AudioDevices* devices = m_audio.devices())
        devices->sound().startFromMemory(wavImage);
}

void LazyAudio::Sound::waitForSound()
{
    // Nothing sounds before the module is loaded.
    if (m_audio.isLoaded())
        m_audio.m_devices->sound().waitForSound();
}

void LazyAudio::Media::setFileName(const QString& path)
{
    if (AudioDevices* devices = m_audio.devices())
        devices->media().setFileName(path);
}

void LazyAudio::Media::prepare(const QString& path)
{
    if (AudioDevices* devices = m_audio.devices())
        devices->media().prepare(path);
}

void LazyAudio::Media::play()
{
    if (AudioDevices* devices = m_audio.devices())
        devices->media().play();
}

void LazyAudio::Media::stop()
{
    // Nothing plays before the module is loaded.
    if (m_audio.isLoaded())
        m_audio.m_devices->media().stop();
}

int LazyAudio::Media::playState() const
{
    return m_audio.isLoaded() ? m_audio.m_devices->media().playState() : Stopped;
}

void LazyAudio::Media::setLoudness(double share)
{
    // Nothing plays before the module is loaded: no loudness to change.
    if (m_audio.isLoaded())
        m_audio.m_devices->media().setLoudness(share);
}

void LazyAudio::Media::setPlayCount(int count)
{
    if (AudioDevices* devices = m_audio.devices())
        devices->media().setPlayCount(count);
}
