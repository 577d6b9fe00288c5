#pragma once

#include <QString>

// Writes one line to the system's log (syslog, which systemd keeps in its
// journal), for the administrator: `journalctl -t onthoudtal` shows it
// whoever was logged in and wherever the game's error output went.
void writeToSystemJournal(const QString& line);
