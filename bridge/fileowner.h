#pragma once

#include <QString>

// Run as root in a folder a user owns (a copy of the utility in the user's home), the
// files root writes would be root's from then on, and the user could no longer replace
// them: Qt's atomic save refuses a target its user cannot write. A file root puts there
// therefore goes to the owner the place already has. Only root can give a file away, so
// for anyone else these do nothing. A failure is logged, and the file stays as it is:
// its content matters more than its owner.

// Gives the open file `fd`, written to take the place of `target`, the owner, group and
// mode of the file at `target`; when there is none, the owner and group of its folder.
void keepOwnerOfReplaced(int fd, const QString &target);

// Gives the file at `path`, which this process has just made, the owner and group of its
// folder. Only a regular file of ours with a single name is given away: in a folder the
// user owns, something else may have been put in its place meanwhile.
void giveToFolderOwner(const QString &path);
