/*
 * Follows the X11 root window's _NET_ACTIVE_WINDOW over a private xcb connection. start checks
 * $DISPLAY, connects, steps to the default screen, asks the server for property-change events on
 * its root and interns the three atoms the watcher needs. The constructor reads the window in
 * front once and hands the connection's socket to a QSocketNotifier, so readEvents runs only when
 * the server sends something. Each pass drains the queue and, when the active-window property
 * changed to another id, reads that window's class and pid and emits changed.
 */
#include "activewindow.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <unistd.h>
#include <xcb/xcb.h>

namespace {
// xcb's replies are malloc'ed.
struct FreeReply
{
    // xcb allocates replies with malloc, so they are released with std::free rather than delete.
    void operator()(void *reply) const { std::free(reply); }
};
template<typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // only_if_exists is 0, so the server creates the atom if it is missing; a failed reply gives
    // XCB_ATOM_NONE.
    const Reply<xcb_intern_atom_reply_t> reply{
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, quint16(strlen(name)), name), nullptr)};
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// One value of a 32-bit property, or 0.
quint32 cardinal(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    // Asks for one 32-bit long at offset 0.
    const Reply<xcb_get_property_reply_t> reply{
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1), nullptr)};
    // A missing property, another format or type, or fewer than 4 bytes gives 0, which callers
    // read as no window or no pid.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    return *static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
}

// WM_CLASS holds "instance\0class\0": the class is the second text.
QString windowClassOf(xcb_connection_t *connection, xcb_window_t window)
{
    constexpr quint32 kLongs = 64; // 256 bytes: far more than any class name
    const Reply<xcb_get_property_reply_t> reply{xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, kLongs), nullptr)};
    if (!reply || reply->format != 8)
        return QString();
    const QByteArray value(static_cast<const char *>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
    // For "xterm\0XTerm\0" the split gives "xterm", "XTerm" and an empty last part; part 1,
    // "XTerm", is returned.
    const QList<QByteArray> parts = value.split('\0');
    // A value holding a single text falls back to that text, the instance.
    return QString::fromLocal8Bit(parts.value(1).isEmpty() ? parts.value(0) : parts.value(1));
}
} // namespace

std::unique_ptr<ActiveWindowWatcher> ActiveWindowWatcher::start(QString *why)
{
    // Without $DISPLAY no connection is tried at all.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        if (why)
            *why = QStringLiteral("no X display");
        return nullptr;
    }
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns a connection object even when it fails, and that object must still be
    // freed with xcb_disconnect.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        if (why)
            *why = QStringLiteral("the X display could not be reached");
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // screenNumber is the screen named in $DISPLAY (":0.1" gives 1), so the iterator moves that
    // many steps from the first root.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    // Only property changes of the root window: the active window is one of them.
    const quint32 mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Without this mask the server sends no PropertyNotify for the root window, and readEvents
    // would never learn of a change.
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t active = atom(connection, "_NET_ACTIVE_WINDOW");
    const xcb_atom_t pid = atom(connection, "_NET_WM_PID");
    const xcb_atom_t supported = atom(connection, "_NET_SUPPORTED");
    return std::unique_ptr<ActiveWindowWatcher>(new ActiveWindowWatcher(connection, root, active, pid, supported));
}

ActiveWindowWatcher::ActiveWindowWatcher(xcb_connection_t *connection, quint32 root, quint32 activeAtom,
                                         quint32 pidAtom, quint32 supportedAtom)
    : connection(connection), root(root), activeAtom(activeAtom), pidAtom(pidAtom), supportedAtom(supportedAtom)
{
    active = readActiveWindow();
    // The notifier is a child of this object and reads the same descriptor that xcb_poll_for_event
    // empties.
    notifier = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &ActiveWindowWatcher::readEvents);
}

ActiveWindowWatcher::~ActiveWindowWatcher()
{
    // The notifier goes first so that it never watches a descriptor that xcb_disconnect has
    // closed.
    delete notifier;
    xcb_disconnect(connection);
}

void ActiveWindowWatcher::readEvents()
{
    // Reading a window's properties may queue further events, which the socket does not
    // announce again: they are taken before the pass ends.
    for (;;) {
        bool activeChanged = false;
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            // The top bit of response_type marks an event sent by another client; masking it off
            // treats such events like the server's own.
            if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY
                && reinterpret_cast<xcb_property_notify_event_t *>(event)->atom == activeAtom)
                activeChanged = true;
            // Every event is freed, whether or not it was relevant.
            std::free(event);
        }
        if (xcb_connection_has_error(connection)) {
            // The display is gone: nothing more will come, and a dead socket would wake
            // the loop without end.
            notifier->setEnabled(false);
            return;
        }
        // A drained queue with no active-window change ends the pass.
        if (!activeChanged)
            return;
        const ActiveWindow now = readActiveWindow();
        if (now.id != active.id) { // the window manager may write the same window again
            active = now;
            emit changed(active);
        }
    }
}

bool ActiveWindowWatcher::windowManagerTellsActiveWindow() const
{
    // 1024 longs is 4096 bytes of atoms.
    constexpr quint32 kMostAtoms = 1024; // window managers list a few hundred at most
    const Reply<xcb_get_property_reply_t> reply{xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supportedAtom, XCB_ATOM_ATOM, 0, kMostAtoms), nullptr)};
    if (!reply || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 1200 bytes gives 300 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, xcb_atom_t(activeAtom)) != atoms + count;
}

ActiveWindow ActiveWindowWatcher::readActiveWindow() const
{
    ActiveWindow window;
    window.id = cardinal(connection, root, activeAtom, XCB_ATOM_WINDOW);
    // With no window in front, class and pid are not read: the class stays empty and ownWindow
    // stays false.
    if (window.id == 0)
        return window;
    window.windowClass = windowClassOf(connection, window.id);
    // A window without _NET_WM_PID reads 0, which never equals this process's pid, so the window
    // counts as another program's.
    window.ownWindow = cardinal(connection, window.id, pidAtom, XCB_ATOM_CARDINAL) == quint32(::getpid());
    return window;
}
