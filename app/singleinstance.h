#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

// One utility per settings folder: two copies would interleave their reports to the
// keyboard and write the same profile files. The first copy holds a lock and listens; a
// later one asks it to come to the front and then leaves.
//
// The channel is a socket in the user's private folder, and both ends check who is at the
// other (the kernel's peer credentials): a socket of another user, wherever it was put,
// is never asked anything, and a connection from another user is never listened to.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // `lockPath`: the lock file beside the files this copy keeps (one copy per folder);
    // empty: a lock named after `name` in the user's private folder (or the temporary one). `channelFolder`: where the
    // channel's socket is made; empty: the user's private folder.
    explicit SingleInstance(const QString &name, const QString &lockPath = QString(),
                            const QString &channelFolder = QString(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // True for the first copy. A later copy has asked the first to come to the front, when
    // it could reach it (`reachedFirst`), unless `askToRaise` is false (a start in the
    // tray leaves the running copy as it is).
    bool claim(bool askToRaise = true);
    bool reachedFirst() const { return reached; }
    // The socket a later copy reaches this one by (empty when there is no private folder).
    QString channel() const { return serverName; }
    // Gives up the lock and the server: a start from now on becomes the first copy.
    void release();
    // Releases as soon as the window closes: the process may take a while longer to end,
    // and a start meanwhile must not be handed to a copy that is going away.
    void releaseOnClose(QObject *window);

    // For a command-line action. True: no copy runs, and the lock is held (no channel is
    // opened) until release; false: a running copy holds it, nothing is asked yet.
    bool claimWithoutChannel();
    // Sends `request` (a line) to the running copy and returns all it answers before it
    // closes the connection; empty when it cannot be reached or does not answer in time.
    QByteArray ask(const QByteArray &request, int timeoutMs) const;
    // How the first copy answers a request other than "raise"; without a handler such a
    // request is closed unanswered.
    void setRequestHandler(std::function<QByteArray(const QByteArray &)> handler) { requestHandler = std::move(handler); }

signals:
    void raiseRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void serve();
    bool askFirstToRaise() const;

    QString serverName;
    QLockFile lock;
    QLocalServer *server = nullptr;
    bool reached = false;
    std::function<QByteArray(const QByteArray &)> requestHandler;
};
