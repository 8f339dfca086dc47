#pragma once

#include <QString>

class QWidget;

// The view's file dialogs. Each is a window of its own, modal over the application: as a
// child of the main window it would take on the window's transparent style sheet and show
// black, with texts nobody can read. Where the platform has a dialog of its own, that one
// is used. An empty text: the user cancelled.
QString chooseFileToOpen(QWidget *over, const QString &title, const QString &folder, const QString &filter);
// A name typed without an extension gets `suffix`, so that the open dialog's filter for
// the same kind of file shows it again.
QString chooseFileToSave(QWidget *over, const QString &title, const QString &folder, const QString &filter,
                         const QString &suffix);
