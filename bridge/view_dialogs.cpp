// Where the view's file dialogs start, and what the picture dialog offers.

#include "dialogfolder.h"
#include "myqquickview.h"

#include <QFileInfo>
#include <QImageReader>

namespace {
QString folderKey(const QString &kind)
{
    return QStringLiteral("dialogs/") + kind;
}
} // namespace

QString myQQuickView::dialogFolder(const QString &kind, QStandardPaths::StandardLocation fallback) const
{
    // The folder is kept as text in the configuration; one that has gone since is not used.
    const QString kept = settingsStores.configuration().value(folderKey(kind)).toString();
    return !kept.isEmpty() && QFileInfo(kept).isDir() ? kept : dialogStartFolder(fallback);
}

QString myQQuickView::suggestedFile(const QString &kind, QStandardPaths::StandardLocation fallback,
                                    const QString &fileName) const
{
    return dialogFolder(kind, fallback) + QLatin1Char('/') + fileName;
}

void myQQuickView::rememberDialogFolder(const QString &kind, const QString &chosenFile)
{
    const QString folder = QFileInfo(chosenFile).absolutePath();
    if (!chosenFile.isEmpty() && folder != settingsStores.configuration().value(folderKey(kind)).toString())
        keep(&settingsStores.configuration(), {{folderKey(kind), folder}});
}

QString myQQuickView::pictureFilter() const
{
    // Every picture format this Qt reads (PNG, JPEG, BMP, WebP where its plugin is here).
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    patterns.removeDuplicates();
    return tr("Image Files(%1)").arg(patterns.join(QLatin1Char(' ')));
}
