#include "inputfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

namespace {
// One private folder per fuzzing process, under the system's temporary folder.
const QString &processFolder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/valdrin-fuzz-XXXXXX"));
    if (!dir.isValid())
        std::abort(); // nothing could be read back: every result would be void
    static const QString path = dir.path();
    return path;
}
} // namespace

InputFolder::InputFolder()
{
    static quint64 inputs = 0;
    folder = QStringLiteral("%1/%2/").arg(processFolder()).arg(++inputs);
    if (!QDir().mkpath(folder))
        std::abort();
}

InputFolder::~InputFolder()
{
    QDir(folder).removeRecursively();
}

QString InputFolder::write(const QString &relativeName, const uint8_t *data, size_t size) const
{
    const QString path = folder + relativeName;
    QFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}
