#include "ProcessControl.h"

#include <cstdio>
#include <cstdlib>

void QtProcessControl::exitNow()
{
    // Ends here, without unwinding: leaving the event loop would run every
    // destructor on the way out, and closing the audio device waits on the
    // sound server, which has kept a finished game alive for seconds. Nothing
    // is lost: the score file is saved after every judged answer, and the
    // window system takes the windows away the moment the process is gone.
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}
