#pragma once

#include <QString>

// A folder of this user's own for what lives only while the utility runs: the channel a
// second start reaches the first copy by, and the names settings files are parsed under.
// The shared temporary folder is no place for them: another user can create a name there
// first and so receive what was meant for this user's copy.
//
// The folder is "valdrin-qn9" in the user's runtime folder ($XDG_RUNTIME_DIR, which only
// the user may enter), or "valdrin-qn9-<user id>" in the temporary folder when there is
// none. It is made closed to everyone else (0700) and used only while it is a real folder
// (not a link), owned by the user running the utility and closed to everyone else; when it
// is not (another user made it first), the result is empty and a warning says why.
QString privateRuntimeFolder();

// Whether `folder` is a real folder (not a symbolic link) owned by the effective user and
// closed to group and others.
bool isPrivateFolder(const QString &folder);

// Names earlier runs of this user left in the private folder: settings files parsed under
// a name there are linked as "<process id>-<n>.ini", and a run that was killed while it read
// one leaves its link. Removes those whose process has ended, and the per-run folders
// ("valdrin-settings-XXXXXX") earlier versions made in the temporary folder for the same
// purpose. Returns what was removed.
QStringList removeLeftoverParsedNames();
