// The entry of the audio module: the SDL2_mixer players behind the interface
// the program knows.

#include "AudioModule.h"
#include "SdlAudio.h"

#include <QtGlobal>

namespace
{

class SdlAudioDevices final : public AudioDevices
{
public:
    SoundPlayer& sound() override { return m_sound; }
    MediaPlayer& media() override { return m_media; }

private:
    // Declared first, so that it outlives both players.
    SdlAudio m_audio;
    SdlSoundPlayer m_sound{m_audio};
    SdlMediaPlayer m_media{m_audio};
};

} // namespace

extern "C" Q_DECL_EXPORT AudioDevices* onthoudtal_audio_devices()
{
    return new SdlAudioDevices;
}
