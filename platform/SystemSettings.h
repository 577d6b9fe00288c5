#pragma once

#include <QString>

// A value an administrator set for every user of the computer, in
// /etc/xdg/onthoudtal/onthoudtal.conf (or the first folder of
// $XDG_CONFIG_DIRS), as `key` = "Group/Key". Empty when not set, and when
// something other than a plain file stands where a settings file would be.
QString systemSetting(const QString& key);

// A value the account set for itself in its own
// ~/.config/onthoudtal/onthoudtal.conf (or under $XDG_CONFIG_HOME), without
// the administrator's values QSettings would otherwise fall back on. Empty
// when not set.
QString accountSetting(const QString& key);
