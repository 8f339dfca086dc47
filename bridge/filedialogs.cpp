/*
 * Shows open and save file dialogs as parentless, application-modal windows that the window
 * manager keeps above the caller's window. Each returns the first selected file.
 */
#include "filedialogs.h"

#include <QFileDialog>
#include <QWidget>
#include <QWindow>

namespace {
QString run(QFileDialog &dialog, QWidget *over)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    // Kept above the main window by the window manager, without being its child.
    if (over && over->window()->windowHandle()) {
        // winId creates the native window, so windowHandle is not null when the transient parent
        // is set.
        dialog.winId();
        dialog.windowHandle()->setTransientParent(over->window()->windowHandle());
    }
    // A cancelled dialog gives an empty string; so does an accepted one with no selection, through
    // value(0).
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}
} // namespace

QString chooseFileToOpen(QWidget *over, const QString &title, const QString &folder, const QString &filter)
{
    QFileDialog dialog(nullptr, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile accepts only a file that is already there.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog, over);
}

QString chooseFileToSave(QWidget *over, const QString &title, const QString &folder, const QString &filter,
                         const QString &suffix)
{
    QFileDialog dialog(nullptr, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    return run(dialog, over);
}
