#pragma once

#include "Geluid.h"
#include "Oefenvorm.h"

#include <QElapsedTimer>
#include <QObject>

#include <array>

class QTimer;
class SoundPlayer;

// Speaks a number one digit a second through the sound player, the last
// digit falling, and says when the child may answer: one second after the
// last digit began. The seconds are counted on one clock from the first
// digit, so that a late timer event never pushes the digits after it.
class Voorlezer : public QObject
{
    Q_OBJECT
public:
    Voorlezer(SoundPlayer& geluid, QObject* parent = nullptr);

    // Reads the twenty digit sounds from <program folder>/Geluid; a sound
    // that cannot be read stays silent, and its second passes all the same.
    void laad(const QString& programmaMap);

    // Starts speaking at once; a number being spoken is let go.
    void lees(const QString& nummer);
    void stop();
    bool bezig() const;

    // Speaks what is due by the clock; the timer calls it.
    void tik();

Q_SIGNALS:
    // The countdown may start: the last digit has sounded.
    void uitgesproken();

private:
    void planVolgende();

    SoundPlayer& m_geluid;
    std::array<Geluid, 10> m_midden;
    std::array<Geluid, 10> m_laatste;
    Vormregels::Luisterplan m_plan;
    qsizetype m_volgende = 0;
    bool m_bezig = false;
    QElapsedTimer m_klok;
    QTimer* m_timer = nullptr;
};
