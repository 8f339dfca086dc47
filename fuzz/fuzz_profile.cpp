// A profile file, as found in a slot at start or copied in by an import from anywhere:
// opened by the settings stores, then read the way the pages read the current profile.

#include "inputfolder.h"
#include "keymatrix.h"
#include "lightingblocks.h"
#include "settingfiles.h"
#include "settingsstores.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <cstdlib>

namespace {
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void readLikeThePages(const SettingsStore &profile)
{
    keymatrix::ComboTable combos;
    combos.loadFrom(profile);
    for (uint k = 0; k < keymatrix::kPositions; ++k)
        (void)combos.codes(k);
    QVariantList matrix;
    for (int k = 0; k < keymatrix::kPositions; ++k)
        matrix << listValue(profile.value(QStringLiteral("keydefine0/%1").arg(k)));
    (void)keymatrix::fromList(matrix);

    (void)listValue(profile.value(QStringLiteral("color/ledType"), 0));
    (void)lighting::colorBlock(listValue(profile.value(QStringLiteral("color/color"), 0)));
    for (int index = 0; index < 5; ++index) {
        const QVariantList picture =
            lighting::storedPicture(listValue(profile.value(QStringLiteral("userPicture/%1").arg(index), 0)));
        if (picture.size() != lighting::kPictureElements)
            std::abort();
        (void)lighting::pictureBlocks(picture);
    }
    (void)profile.value(QStringLiteral("sensor/reportRate_T6")).toInt();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const InputFolder folder;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    folder.write(QStringLiteral("modules/setting/p1.bin"), data, size);
    // The stores open their files relative to the executable's folder; libFuzzer writes
    // into folders named relative to the starting one.
    static const QString startFolder = QDir::currentPath();
    QDir::setCurrent(folder.path());
    {
        SettingsStores stores(1);
        SettingsStore *profile = stores.profile(0);
        if (!profile)
            std::abort();
        readLikeThePages(*profile);
        // Opening never loses what the user had: the file is untouched, or kept beside.
        const QString kept = stores.setAside().isEmpty() ? settingfiles::profile(1) : stores.setAside().constFirst();
        if (fileBytes(kept) != input)
            std::abort();
        // What the store would write for what it read reads back as the same values.
        const QByteArray text = profile->fileText();
        const QString ours = folder.write(QStringLiteral("ours.ini"), reinterpret_cast<const uint8_t *>(text.constData()),
                                          size_t(text.size()));
        if (SettingsStore(ours).fileText() != text)
            std::abort();
        // And it is what the settings class writes for the same values.
        const QString theirs = folder.path() + QStringLiteral("theirs.ini");
        {
            QSettings written(theirs, QSettings::IniFormat);
            for (const QString &key : profile->allKeys())
                written.setValue(key, profile->value(key));
        }
        if (fileBytes(theirs) != text)
            std::abort();
    }
    QDir::setCurrent(startFolder);
    return 0;
}
