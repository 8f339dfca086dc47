// How the view keeps what the user applies: every write is put on disk at once, and a
// write that does not get there is told to the user (once, until a write to that file
// succeeds again), so that nothing is reported as kept that was not.

#include "filereplace.h"
#include "myqquickview.h"

#include <QFileInfo>
#include <QMessageBox>

bool myQQuickView::keep(QSettings *store, const std::function<void(QSettings &)> &change)
{
    if (!store)
        return true; // no slot to keep it in: nothing is lost by going on
    const QString file = store->fileName();
    return kept(settingsStores.write(store, change), file);
}

bool myQQuickView::kept(bool written, const QString &file)
{
    if (written) {
        failingFiles.remove(file);
        return true;
    }
    if (failingFiles.contains(file))
        return false;
    failingFiles.insert(file);
    QMessageBox::warning(nullptr, tr("Could not save"),
                         tr("Could not save %1: %2.").arg(QFileInfo(file).fileName(), writeFailureReason(file)));
    return false;
}
