#pragma once

#include "usernotice.h"

#include <QObject>

class myQQuickView;

// Shows the view's notices to the user: over the window (the view holds them until its
// scene runs), or in a message box. A box does not hold up the code that told it: it is
// opened and left to the user, and the caller goes on.
class NoticeShell : public QObject
{
    Q_OBJECT

public:
    explicit NoticeShell(myQQuickView *view);

    // A notice that comes before any window or event loop (the program is about to end):
    // shown in a box that is waited for.
    static void showAndWait(const UserNotice &notice);

private:
    void show(const UserNotice &notice);

    myQQuickView *view;
};
