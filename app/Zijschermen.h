#pragma once

#include "ScoreTabel.h"

class QWidget;
class frmMuziek;

// What the exercise screen may ask of the screens around it: the music
// holder, the top-10 list, the farewell screen, the help window and the about
// screen. The screen keeper answers; the exercise screen knows no more of it.
class Zijschermen
{
public:
    virtual ~Zijschermen() = default;

    // The hidden music holder, made at the first call; its music starts when
    // the start-up loads it.
    virtual frmMuziek& muziek() = 0;

    // Fills the top-10 list from the table; the top-10 screen is made hidden
    // at its first use.
    virtual void vulTop10Lijst(const ScoreTabel& tabel) = 0;
    virtual void toonTop10() = 0;

    virtual void toonAfscheid() = 0;

    virtual void toonHelp() = 0;
    virtual void sluitHelp() = 0;

    // Shows the about screen and hides the exercise screen; agreeing shows
    // the exercise screen again as it was.
    virtual void toonOver(QWidget& oefenScherm) = 0;

protected:
    Zijschermen() = default;
    Zijschermen(const Zijschermen&) = default;
    Zijschermen& operator=(const Zijschermen&) = default;
};
