#pragma once

// What may stand where the program expects one of its own files: left by a broken disk,
// a stray tool, an editor that saved in another encoding or a hand-made FIFO.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMetaType>
#include <QString>
#include <QStringEncoder>

#include <sys/stat.h>

enum class Damage { Empty, Noise, Utf16, Folder, Fifo, Unreadable };
Q_DECLARE_METATYPE(Damage)

// Puts the damage at `path`, in place of what is there. `sound` is the text of a good
// file: the UTF-16 copy and the unreadable file hold it, so only the damage is wrong.
inline bool makeDamaged(const QString &path, Damage damage, const QByteArray &sound)
{
    const QByteArray name = QFile::encodeName(path);
    const auto write = [&path](const QByteArray &content) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
    if (QFile::exists(path) && !QFile::remove(path))
        return false;
    switch (damage) {
    case Damage::Empty:
        return write({});
    case Damage::Noise: {
        QByteArray noise;
        for (int i = 0; i < 512; ++i)
            noise.append(char((i * 167 + 41) & 0xFF)); // every byte, '[', '=' and line ends among them
        return write(noise);
    }
    case Damage::Utf16: {
        QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        return write(utf16(QString::fromUtf8(sound)));
    }
    case Damage::Folder:
        return QDir().mkdir(path);
    case Damage::Fifo:
        return ::mkfifo(name.constData(), 0600) == 0;
    case Damage::Unreadable:
        return write(sound) && ::chmod(name.constData(), 0) == 0;
    }
    return false;
}
