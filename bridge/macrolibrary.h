#pragma once

#include "settingfiles.h"

#include <QStringList>
#include <QVariantList>

// The user's macros, one INI file per macro in one folder: name + ".bin" with the group
// "config" (index: keyboard slot or -1, total: step count, repeat: 1 ... 3, did: device
// id) and the steps "macro/0" ... A name is a file's base name: an empty name, one
// holding a path separator, or one beginning with "." (a hidden file) names no macro, so
// nothing outside the folder is ever created, read, renamed, copied or deleted, and the
// list shows exactly the files a name reaches.
class MacroLibrary
{
public:
    explicit MacroLibrary(QString folder = settingfiles::macroFolder()); // with a trailing separator

    static bool isSafeName(const QString &name);
    bool exists(const QString &name) const;

    QStringList fileNames() const; // the macros' files, by name ignoring case, with the extension
    QString create();              // "Macro. 001", "Macro. 002", ... the first free one; empty on failure
    bool remove(const QString &name);
    bool rename(const QString &oldName, const QString &newName); // never over another file
    bool importFrom(const QString &name, const QString &chosenFile); // over an existing macro
    bool exportTo(const QString &name, const QString &target);

    QStringList steps(const QString &name) const; // empty when the macro does not exist
    // Whether all of the macro's steps are read (at most kMaxListedEntries). One that is
    // read in part is never written back: its end would be lost.
    bool readsWhole(const QString &name) const;
    // The writes say whether they reached the disk.
    bool setSteps(const QString &name, const QStringList &steps);
    QVariantList config(const QString &name) const; // [index, repeat]; empty when missing
    bool setConfig(const QString &name, const QVariant &index, const QVariant &repeat, uint deviceId);

    // Keeps one file per keyboard slot below maxMacro: files without a valid slot of their
    // own are deleted, and each free slot gets a new empty macro.
    void reconcile(int maxMacro);

    QString filePath(const QString &name) const { return path(name); }

private:
    QString path(const QString &name) const;
    bool writable(const QString &name) const;
    QString nextFreeName(int from) const;
    bool writeNew(const QString &name, int index) const;

    QString folder;
};
