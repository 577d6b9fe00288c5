#pragma once

#include <QString>

// A value an administrator set for every user of the computer, in
// /etc/xdg/onthoudtal/onthoudtal.conf (or the first folder of
// $XDG_CONFIG_DIRS), as `key` = "Group/Key". Empty when not set.
QString systemSetting(const QString& key);
