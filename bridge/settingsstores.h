#pragma once

#include "settingsstore.h"

#include <QList>
#include <QStringList>

#include <map>
#include <memory>
#include <utility>
#include <vector>

// Values a write puts into a store, by key ("color/ledType"), in the order given.
using SettingValues = QList<std::pair<QString, QVariant>>;

// The open settings stores of the configuration and of every profile slot. A slot's file
// is replaced only as a whole: the new content is copied in atomically and a fresh store
// read from it at the same slot; when the copy fails the old file and its store stay
// exactly as they were.
class SettingsStores
{
public:
    // Opens the configuration, then the profile slots 1 ... profileCount in order.
    explicit SettingsStores(int profileCount);
    ~SettingsStores(); // writes what is still pending

    SettingsStore &configuration() { return *config; }
    const SettingsStore &configuration() const { return *config; }
    int profileCount() const { return int(profiles.size()); }
    SettingsStore *profile(int slot) const; // null outside 0 ... profileCount - 1
    int slotOf(const SettingsStore *store) const; // -1 for a store that is no profile slot

    bool resetConfiguration();                             // from the factory copy
    bool importProfile(int slot, const QString &file);     // an importable file, taken as it is
    bool resetProfile(int slot);                           // from the factory profile
    bool exportProfile(int slot, const QString &target);   // a byte copy of the slot file

    // A slot replaced by an import or a reset keeps what it held before (one level per
    // slot, for this run) until that is put back or the slot is replaced again.
    bool canUndoReplacement(int slot) const;
    bool undoReplacement(int slot); // puts the kept content back; false when none or not written

    // Applies to `store` (the configuration or one of the profiles) those of `values` that
    // differ from what it holds, and puts it on disk at once; whether its file holds them.
    // The file is replaced only when the store holds something it lacks: values that are
    // already there leave it untouched. Values whose write failed stay in the store and
    // are written with the next one.
    // Inside a group the values are applied at once (reads see them) and the store is
    // only marked; the file is written when the group ends.
    bool write(SettingsStore *store, const SettingValues &values);

    // A group: the writes made while it is open reach each file in one replacement when
    // the outermost group ends. Groups nest.
    void beginGroup() { ++groupDepth; }
    bool inGroup() const { return groupDepth > 0; }
    // Ends a group. At the outermost, each store changed in the group is put on disk:
    // its file and whether the file got there, in the order they were first written.
    QList<std::pair<QString, bool>> endGroup();

    // Files found unparseable at start and kept beside under these names.
    QStringList setAside() const { return unreadable; }

private:
    static bool reopenOnCopy(std::unique_ptr<SettingsStore> &store, const QString &source);
    bool replaceProfile(int slot, const QString &source); // keeps the content it replaces
    std::unique_ptr<SettingsStore> openStore(const QString &path);
    bool owns(const SettingsStore *store) const;
    SettingsStore *owned(const QString &path) const; // by the store's file name

    QStringList unreadable; // before config: the stores are opened in the initialiser list
    std::unique_ptr<SettingsStore> config;
    std::vector<std::unique_ptr<SettingsStore>> profiles;
    std::map<int, QByteArray> replacedProfiles; // by slot: the content before its last replacement
    int groupDepth = 0;
    QStringList groupFiles; // the files of the stores changed in the open group
};

// Whether two values are kept as the same text in a settings file. Values read back from
// a file are texts, values applied since keep their own types: the number 3 and the text
// "3" are the same, and so are lists of the same texts. A value whose file form is not a
// plain text or a list of them (a one-element list, a byte array, ...) counts as
// different from everything.
bool sameInFile(const QVariant &a, const QVariant &b);

// Those of `values` that `store` (a settings store or a settings object) does not hold
// as they are.
template <typename Store>
SettingValues changedValues(const Store &store, const SettingValues &values)
{
    SettingValues changed;
    for (const auto &[key, value] : values) {
        if (!store.contains(key) || !sameInFile(store.value(key), value))
            changed.append({key, value});
    }
    return changed;
}

// Applies the values to the store, in order.
template <typename Store>
void setValues(Store &store, const SettingValues &values)
{
    for (const auto &[key, value] : values)
        store.setValue(key, value);
}

// A list value as read from a settings file. The file form of a one-element list is its
// single text, which must become a one-element list, not a list of its characters.
QVariantList listValue(const QVariant &value);
