#pragma once

#include <QString>
#include <QStringList>

// Where the player's data folder lies on a network file system, a pupil may
// be logged in on two computers at once, and no file there may be written by
// two computers: locks do not travel between them and each keeps its own
// cache of the file's pages. So each computer writes what it keeps for the
// player (history, waiting entries, their locks) in a folder of its own,
// `<data folder>/computers/<name>`, and only reads the others'.

// This computer's folder name: its host name made safe for a file name and
// a short hash of /etc/machine-id (clients started from one image share the
// machine id, two images may share a host name). The same every time on one
// computer. A test plays several computers by setting ONTHOUDTAL_COMPUTER,
// which nothing else sets.
QString computerNaam();

// Whether the data folder is shared with other computers in this way.
bool gedeeldMetAndereComputers(const QString& dataMap);

// The folder this computer writes the player's state in: the data folder
// itself on a local disk (as the game always did), this computer's own
// folder under it on a network file system.
QString eigenSchrijfMap(const QString& dataMap);

// Makes `map` (dataMap or a folder under it) where it is missing. False where
// any folder on the way below dataMap is a link or not a folder at all: a
// link there, laid by another account, would have the history written
// wherever it points.
bool maakEigenSchrijfMap(const QString& dataMap, const QString& map);

// The other computers' folders under the data folder, in the order of their
// names: real folders only, never a link.
QStringList andereComputerMappen(const QString& dataMap, const QString& eigenMap);
