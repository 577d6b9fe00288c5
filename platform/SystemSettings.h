#pragma once

#include <QString>

// A value an administrator set for every user of the computer, in
// /etc/xdg/onthoudtal/onthoudtal.conf (or the first folder of
// $XDG_CONFIG_DIRS), as `key` = "Group/Key". Empty when not set, and when
// something other than a plain file stands where a settings file would be.
QString systemSetting(const QString& key);
