#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

// The values of one settings file, read from it once and then held here: reads are
// answered from memory, and saving replaces the whole file at once through a temporary
// one, with one data sync (the file on disk is the old or the new one, never a mix).
// Nothing is written until `save`, and then only when a value was set or removed since
// the file was read or last saved.
class SettingsStore : public QObject
{
    Q_OBJECT
public:
    // What reading the file gave.
    enum class Read { Ok, Missing, Unreadable, Unparseable };

    // Reads `path` through Qt's settings class, whose INI reading the stores keep. A path
    // that names something other than a regular file is not opened (a FIFO would block
    // the reading) and reads as unparseable, and so does a file far larger than any of
    // the utility's (its parse would hold up the window).
    explicit SettingsStore(const QString &path);

    QString fileName() const { return path; } // absolute
    Read readResult() const { return result; }
    QVariant value(const QString &key, const QVariant &defaultValue = {}) const;
    bool contains(const QString &key) const { return values.contains(key); }
    QStringList allKeys() const { return values.keys(); }

    // Sets a value in memory; `save` puts it in the file.
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    bool hasUnsaved() const { return unsaved; }
    // Writes the file when a value is unsaved; whether the file holds every value. A file
    // that is there but could not be read is never overwritten (what the user had there
    // would be lost): it is read again first, and the values set since go over it.
    bool save();
    // The text the file gets from `save`.
    QByteArray fileText() const;

private:
    void readFile();

    QString path;
    Read result = Read::Missing;
    QMap<QString, QVariant> values;
    bool unsaved = false;
};
