#pragma once

#include "settingfiles.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

// A macro that claimed the keyboard slot of a macro before it by name, and where it went.
struct MacroSlotMove
{
    QString name;       // the macro that moved
    QString keptBy;     // the macro that keeps the slot
    int slot = -1;      // the slot both claimed
    int newSlot = -1;   // the slot it holds now; -1 when it has none of its own
    // With no slot free: the file it was moved to, out of the list (an importable macro
    // file). Empty when it was not moved: it still claims `slot`.
    QString setAsideAs;
};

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
    // Takes the steps, step count and repeat mode of the chosen file into an existing
    // macro, which keeps its name and keyboard slot; written at once, or not at all.
    bool importFrom(const QString &name, const QString &chosenFile);
    bool exportTo(const QString &name, const QString &target);

    QStringList steps(const QString &name) const; // empty when the macro does not exist
    // Whether all of the macro's steps are read (at most kMaxListedEntries). One that is
    // read in part is never written back: its end would be lost.
    bool readsWhole(const QString &name) const;
    // The writes say whether they reached the disk.
    bool setSteps(const QString &name, const QStringList &steps);
    QVariantList config(const QString &name) const; // [index, repeat]; empty when missing
    bool setConfig(const QString &name, const QVariant &index, const QVariant &repeat, uint deviceId);

    // Keeps one file per keyboard slot below maxMacro: files without a valid slot are
    // deleted; of the files claiming one slot the first by name keeps it and each later
    // one moves to the lowest free slot, or, with none free, out of the list to a macro
    // file beside it (its steps are never lost); then each slot still free gets a new
    // empty macro. Returns the moves, in name order.
    QList<MacroSlotMove> reconcile(int maxMacro);
    // Only the first part of reconcile: gives each macro claiming a slot that a macro
    // before it by name holds a slot of its own (or sets it aside). Nothing is deleted
    // or created: this runs at every start.
    QList<MacroSlotMove> resolveSharedSlots(int maxMacro);
    // Moves each macro file far larger than any macro out of the list, beside it as
    // "<name>.bin.unreadable": parsing it would hold up the window, and it is no macro
    // the utility wrote. Returns the names it was kept under.
    QStringList setAsideOversized() const;

    QString filePath(const QString &name) const { return path(name); }

private:
    static constexpr int kSlotLimit = 256;
    QString path(const QString &name) const;
    bool writable(const QString &name) const;
    QString nextFreeName(int from) const;
    bool writeNew(const QString &name, int index) const;
    bool writeIndex(const QString &name, int index) const;
    QString setAside(const QString &name) const;

    QString folder;
};
