#include "settingsstore.h"

#include "filereplace.h"
#include "settingstext.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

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
    if (!info.isFile()) {
        result = Read::Unparseable;
        return;
    }
    // Only read: a settings object that is given no value never writes or locks the file.
    const QSettings file(path, QSettings::IniFormat);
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
    if (result == Read::Unreadable || result == Read::Unparseable) {
        const QMap<QString, QVariant> setSince = std::exchange(values, {});
        readFile();
        if (result == Read::Unreadable || result == Read::Unparseable) {
            values = setSince;
            return false;
        }
        values.insert(setSince);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = fileText();
    if (file.write(text) != text.size() || !commitNewerThanBefore(file, path))
        return false;
    unsaved = false;
    result = Read::Ok;
    return true;
}
