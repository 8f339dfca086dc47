#include "settingsstore.h"

#include "filereplace.h"
#include "keptfolders.h"
#include "localfiles.h"
#include "privatefolder.h"
#include "settingstext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <atomic>

namespace {
// Qt's settings class keeps every file it has parsed in a process-wide cache, keyed by
// the name it was given, and takes a cached file whose size and time are unchanged from
// there, without its parse error: a file found unparseable once would read as empty, and
// so as sound, the next time. A store therefore parses the file under a private name
// that was never read before, a symbolic link to it that goes when the reading is done.
// A link, not a copy: reading writes nothing (a copy is written and synced to disk, for
// every store at every start). Also a first reading by a store: other readers of these
// files (the macro library, the definitions) go through the settings class itself.
// The links live in the user's private folder, named after the process: a run that is
// killed while reading leaves one link, which the next start removes.
class ParsedName
{
public:
    explicit ParsedName(const QString &original)
    {
        static const QString folder = privateRuntimeFolder();
        static std::atomic<quint64> counter;
        const QString name = QStringLiteral("%1/%2-%3.ini").arg(folder).arg(QCoreApplication::applicationPid()).arg(++counter);
        // Without a private folder the file is read where it is, cache and all.
        // A link of an ended run that had this process id is in the way: it is removed.
        linked = !folder.isEmpty()
            && (QFile::link(original, name) || (QFile::remove(name) && QFile::link(original, name)));
        parsed = linked ? name : original;
    }
    ~ParsedName()
    {
        if (linked)
            QFile::remove(parsed);
    }
    ParsedName(const ParsedName &) = delete;
    ParsedName &operator=(const ParsedName &) = delete;

    QString path() const { return parsed; }

private:
    QString parsed;
    bool linked = false;
};
} // namespace

SettingsStore::SettingsStore(const QString &path)
    : path(QFileInfo(path).absoluteFilePath())
{
    readFile();
}

void SettingsStore::readFile()
{
    values.clear();
    const QFileInfo info(path);
    if (!info.exists()) {
        result = Read::Missing;
        return;
    }
    if (!info.isFile() || info.size() > kLargestSettingsFile) {
        result = Read::Unparseable;
        return;
    }
    // Only read: a settings object that is given no value never writes or locks the file.
    const ParsedName parsedName(path);
    const QSettings file(parsedName.path(), QSettings::IniFormat);
    // Only keys in the form the settings class gives the keys it is handed ("a/b") can
    // be read through it: a key read with empty parts ("a//b/", from a damaged file)
    // holds a value no reader gets, and written back as it is it could make the file
    // unreadable. Such keys are not kept.
    for (const QString &key : file.allKeys()) {
        if (!key.isEmpty() && key.split(u'/', Qt::SkipEmptyParts).join(u'/') == key)
            values.insert(key, file.value(key));
    }
    switch (file.status()) {
    case QSettings::NoError:
        result = Read::Ok;
        break;
    case QSettings::AccessError:
        result = Read::Unreadable;
        break;
    case QSettings::FormatError:
        result = Read::Unparseable;
        break;
    }
    if (result != Read::Ok)
        values.clear();
}

QVariant SettingsStore::value(const QString &key, const QVariant &defaultValue) const
{
    return values.value(key, defaultValue);
}

void SettingsStore::setValue(const QString &key, const QVariant &value)
{
    values.insert(key, value);
    unsaved = true;
}

void SettingsStore::remove(const QString &key)
{
    unsaved = values.remove(key) > 0 || unsaved;
}

QByteArray SettingsStore::fileText() const
{
    return settingsFileText(values);
}

bool SettingsStore::save()
{
    if (!unsaved)
        return true;
    if (!keptFolderRefusal(QFileInfo(path).absolutePath()).isEmpty())
        return false; // the values stay, unsaved
    if (result == Read::Unreadable || result == Read::Unparseable) {
        const QMap<QString, QVariant> setSince = std::exchange(values, {});
        readFile();
        if (result == Read::Unreadable || result == Read::Unparseable) {
            values = setSince;
            return false;
        }
        values.insert(setSince);
    }
    if (!replaceWithBytes(path, fileText()))
        return false;
    unsaved = false;
    result = Read::Ok;
    return true;
}
