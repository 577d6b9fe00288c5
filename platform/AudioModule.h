#pragma once

#include "MediaPlayer.h"
#include "SoundPlayer.h"

// The sound effects and the music on one audio device, as the audio module
// (a shared object beside the executable) makes them. The module holds
// SDL2_mixer with FluidSynth and their forty-odd libraries; the program loads
// it only when it first needs sound, so that starting it loads none of them.
class AudioDevices
{
public:
    virtual ~AudioDevices() = default;
    virtual SoundPlayer& sound() = 0;
    virtual MediaPlayer& media() = 0;
};

// The one function the module exports: makes the devices (nothing is opened
// yet). The caller owns the result.
#define ONTHOUDTAL_AUDIO_ENTRY "onthoudtal_audio_devices"
using AudioDevicesEntry = AudioDevices* (*)();

// The module's file name in the program folder.
#define ONTHOUDTAL_AUDIO_MODULE "onthoudtal-audio.so"
