#pragma once

#include <QObject>
#include <QString>

#include <sys/types.h>

class QLocalServer;

// One copy of the utility drives the keyboard, whoever runs it. The per-folder guard
// keeps two copies from sharing one folder; copies of different users (or one user's
// copies with different folders, root's and the installed one's) each have their own,
// and would interleave their reports to the keyboard. The first copy holds a name in
// the abstract socket namespace, which every user of the machine shares; a later copy
// finds it taken and asks who holds it (the peer's credentials, which cannot be forged):
// a copy of its own user is asked to come to the front, a copy of another user is
// named to the user. Only a copy of the same user is ever asked anything.
class KeyboardClaim : public QObject
{
    Q_OBJECT

public:
    explicit KeyboardClaim(const QString &name, QObject *parent = nullptr);

    // True when this copy holds the keyboard now. Otherwise `holder` is the user id of
    // the copy that does (-1 when it could not be told), and one of this user's own has
    // been asked to come to the front.
    bool claim();
    qint64 holder() const { return holderUid; }
    // Gives the name up as soon as the window closes (the process may take a while longer
    // to end, and a start meanwhile must not be refused for a copy going away).
    void releaseOnClose(QObject *window);
    // The text that tells the user which copy has the keyboard.
    QString heldElsewhereText() const;

signals:
    void raiseRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void serve();

    QString name;
    QLocalServer *server = nullptr;
    qint64 holderUid = -1;
};
