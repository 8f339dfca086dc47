/*
 * Shows each notice the view emits either as text in the window or in a message box. Boxes opened
 * from the signal are modeless, so the sender goes on. showAndWait instead runs a blocking box
 * owned by a local pointer.
 */
#include "noticeshell.h"

#include "myqquickview.h"

#include <QMessageBox>

namespace {

// One OK button, no parent: the box stands on its own, above the frameless window.
QMessageBox *boxFor(const UserNotice &notice)
{
    const auto icon = notice.severity == UserNotice::Severity::Warning ? QMessageBox::Warning
                                                                        : QMessageBox::Information;
    auto *box = new QMessageBox(icon, notice.title, notice.shownText(), QMessageBox::Ok);
    box->setObjectName(QStringLiteral("noticeBox"));
    return box;
}

} // namespace

NoticeShell::NoticeShell(myQQuickView *shownIn)
    : QObject(shownIn)
    , view(shownIn)
{
    connect(view, &myQQuickView::noticed, this, &NoticeShell::show);
}

void NoticeShell::showAndWait(const UserNotice &notice)
{
    std::unique_ptr<QMessageBox> box(boxFor(notice));
    box->exec();
}

void NoticeShell::show(const UserNotice &notice)
{
    if (notice.place == UserNotice::Place::Window) {
        view->showInWindow(notice.shownText());
        return;
    }
    QMessageBox *box = boxFor(notice);
    // The box has no parent and open() returns at once, so deleting on close is what frees it once
    // the user dismisses it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
