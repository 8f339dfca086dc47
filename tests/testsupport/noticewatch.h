#pragma once

#include "myqquickview.h"
#include "usernotice.h"

#include <QList>
#include <QObject>
#include <QStringList>

// Every notice a view tells, in order, as the shell gets them.
class NoticeWatch : public QObject
{
public:
    explicit NoticeWatch(myQQuickView *view)
    {
        connect(view, &myQQuickView::noticed, this, [this](const UserNotice &notice) { told.append(notice); });
    }

    const QList<UserNotice> &notices() const { return told; }
    int count() const { return int(told.size()); }
    const UserNotice &first() const { return told.first(); }
    // What each notice shows: its text, with its details under it.
    QStringList texts() const
    {
        QStringList shown;
        for (const UserNotice &notice : told)
            shown.append(notice.shownText());
        return shown;
    }
    void clear() { told.clear(); }

private:
    QList<UserNotice> told;
};
