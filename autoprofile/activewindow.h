#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;
struct xcb_connection_t;

// The window in front as the desktop's window manager names it.
struct ActiveWindow
{
    quint32 id = 0;         // 0: no window is in front (or none the X server knows)
    QString windowClass;    // the class part of WM_CLASS ("firefox")
    bool ownWindow = false; // one of this program's windows
};

// Follows the window in front on an X11 display (and XWayland's windows): the window
// manager keeps it in the root window's _NET_ACTIVE_WINDOW, whose changes the X server
// sends as events. Nothing runs while it does not change: the connection's socket wakes
// the event loop only for those events.
class ActiveWindowWatcher : public QObject
{
    Q_OBJECT

public:
    // Connects to the display of $DISPLAY; null when there is none, with the reason.
    static std::unique_ptr<ActiveWindowWatcher> start(QString *why = nullptr);
    ~ActiveWindowWatcher() override;

    ActiveWindow current() const { return active; }
    // Whether the window manager says it keeps _NET_ACTIVE_WINDOW (in _NET_SUPPORTED): a
    // bare X server, or a window manager without it, never changes it.
    bool windowManagerTellsActiveWindow() const;

signals:
    // Another window came to the front.
    void changed(const ActiveWindow &window);

private:
    ActiveWindowWatcher(xcb_connection_t *connection, quint32 root, quint32 activeAtom, quint32 pidAtom,
                        quint32 supportedAtom);
    void readEvents();
    ActiveWindow readActiveWindow() const;

    xcb_connection_t *connection;
    quint32 root;
    quint32 activeAtom; // _NET_ACTIVE_WINDOW
    quint32 pidAtom;    // _NET_WM_PID
    quint32 supportedAtom; // _NET_SUPPORTED
    QSocketNotifier *notifier = nullptr;
    ActiveWindow active;
};
