#pragma once

#include <QString>
#include <QStringList>

// Where the program keeps its files. It addresses every file relative to its working
// directory ("./modules/setting/p1.bin"), and that directory is chosen here: the folder
// beside the executable when the program may write there (the build tree, a portable
// copy), otherwise a folder of the user's own with the same layout. An installed copy
// lives in a folder only root may write, where settings would silently not be saved.
//
// The per-user folder holds real copies of the files the user changes (the
// configuration, the profile slots, the macros) and symbolic links to the installed
// copies of everything shipped read-only (definitions, factory files, languages,
// pictures, sounds). The links are made again at every start, so they follow an upgrade
// or a move of the installed folder, and a link to a file no longer shipped goes away.

struct DataFolder
{
    QString path; // the folder holding modules/: the working directory of the run
    bool perUser = false; // `path` is the per-user folder
    QStringList problems; // why the per-user folder could not be prepared: nothing is saved
    QString runtimeRefusal; // why the run-time folder is not written; empty when it is
};

// Why the program may not write the folders it writes under `runtimeFolder`
// (modules/setting and modules/macro): they cannot be written, or are not the running
// user's to write (keptfolders.h). Empty when it may.
QString runtimeFolderRefusal(const QString &runtimeFolder);
bool runtimeFolderWritable(const QString &runtimeFolder);

// Lays out `userFolder` for a run from the installed `runtimeFolder`: the files the user
// changes are copied where they are missing and never replaced when present; the
// shipped read-only data is linked. Returns what could not be done (empty: ready).
QStringList prepareUserFolder(const QString &runtimeFolder, const QString &userFolder);

// The folder of this run: `runtimeFolder` when writable, else `userFolder` prepared. When
// that cannot be prepared the run stays in `runtimeFolder`, where nothing can be saved,
// and the problems say why.
DataFolder chooseDataFolder(const QString &runtimeFolder, const QString &userFolder);
