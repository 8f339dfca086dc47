#pragma once

#include <QString>
#include <QStringList>

// The folders the user's files are kept in (settings and profiles, macros) are written
// and cleaned only while they are what they seem: a real folder, in a real folder (no
// symbolic link at either level), owned by the user running the utility. Root running
// the utility in a folder a user controls would otherwise write, and clean up, wherever
// a link the user made points; and a folder of another user is not this user's to change,
// whoever runs the utility.

// Why `folder` may not be written or cleaned; empty when it may (a folder not made yet
// is made by the utility, and so is the user's).
QString keptFolderRefusal(const QString &folder);

// The refusals of the settings and macro folders, one text each; empty when both are sound.
QStringList keptFoldersRefused();
