#pragma once

// Qt 6.4's Wayland text input reads the input device of the session's first
// seat without asking whether there is one: on a compositor without any seat
// (a headless weston, a kiosk started without input devices) the first text
// field to take the focus crashes the program. A seat without a keyboard (a
// touch screen, a tablet) is a seat all the same and does not.
//
// Asked before Qt starts: where the Wayland session has no seat, Qt's text
// input protocol is left out (there is nothing to type with anyway). A
// choice of input method the user made (QT_IM_MODULE) stands, and a program
// told to use another platform than Wayland connects to nothing.
void leaveOutTextInputWithoutSeat();
