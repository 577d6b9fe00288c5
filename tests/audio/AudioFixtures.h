#pragma once

// Small sound and tune images made in the test itself, so the real players
// can be tried on known lengths and on broken data.

#include <QByteArray>
#include <QtEndian>

#include <cmath>
#include <initializer_list>

namespace fixtures
{

inline void appendLe32(QByteArray& bytes, quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

inline void appendLe16(QByteArray& bytes, quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

// The RIFF/WAVE header of a PCM image whose data chunk claims dataBytes.
inline QByteArray wavHeader(quint32 dataBytes, int sampleRate, int channels, int bitsPerSample,
                            quint16 formatTag = 1)
{
    const quint16 blockAlign = static_cast<quint16>(channels * bitsPerSample / 8);
    QByteArray bytes("RIFF");
    appendLe32(bytes, 36 + dataBytes);
    bytes.append("WAVEfmt ");
    appendLe32(bytes, 16);
    appendLe16(bytes, formatTag);
    appendLe16(bytes, static_cast<quint16>(channels));
    appendLe32(bytes, static_cast<quint32>(sampleRate));
    appendLe32(bytes, static_cast<quint32>(sampleRate) * blockAlign);
    appendLe16(bytes, blockAlign);
    appendLe16(bytes, static_cast<quint16>(bitsPerSample));
    bytes.append("data");
    appendLe32(bytes, dataBytes);
    return bytes;
}

// A whole WAV image of a quiet sine tone.
inline QByteArray wavTone(int milliseconds, int sampleRate = 22050, int channels = 1,
                          int bitsPerSample = 16)
{
    const int frames = sampleRate * milliseconds / 1000;
    const int bytesPerSample = bitsPerSample / 8;
    QByteArray bytes = wavHeader(static_cast<quint32>(frames * channels * bytesPerSample),
                                 sampleRate, channels, bitsPerSample);
    for (int frame = 0; frame < frames; ++frame) {
        const double value = 0.3 * std::sin(2.0 * M_PI * 440.0 * frame / sampleRate);
        for (int channel = 0; channel < channels; ++channel) {
            if (bitsPerSample == 8)
                bytes.append(static_cast<char>(static_cast<quint8>(128 + value * 127)));
            else
                appendLe16(bytes, static_cast<quint16>(static_cast<qint16>(value * 32767)));
        }
    }
    return bytes;
}

// A Standard MIDI File of one piano note of about `quarters` half-seconds
// (120 beats a minute, 96 ticks a beat).
inline QByteArray midiNote(int quarters = 4)
{
    QByteArray track;
    for (int byte : {0x00, 0xC0, 0x00, 0x00, 0x90, 0x3C, 0x64})
        track.append(static_cast<char>(byte));
    // The note's length as a variable-length delta time.
    const int ticks = 96 * quarters;
    if (ticks >= 128)
        track.append(static_cast<char>(0x80 | (ticks >> 7)));
    track.append(static_cast<char>(ticks & 0x7F));
    // Note off, then "all sound off", so that nothing rings on after the end.
    for (int byte : {0x80, 0x3C, 0x40, 0x00, 0xB0, 0x78, 0x00, 0x00, 0xFF, 0x2F, 0x00})
        track.append(static_cast<char>(byte));

    QByteArray file("MThd");
    for (int byte : {0, 0, 0, 6, 0, 0, 0, 1, 0, 96})
        file.append(static_cast<char>(byte));
    file.append("MTrk");
    for (int shift : {24, 16, 8, 0})
        file.append(static_cast<char>((track.size() >> shift) & 0xFF));
    return file + track;
}

} // namespace fixtures
