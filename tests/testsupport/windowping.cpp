/*
 * Sends a _NET_WM_PING client message to a window over its own XCB connection and waits for the
 * answer carrying the same stamp, timing the round trip; atoms and the root's event mask are set
 * up once in the constructor.
 */
#include "windowping.h"

#include <QElapsedTimer>

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>

WindowPing::WindowPing()
{
    int screenNumber = 0;
    connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns a connection object even on failure, and it must still be disconnected
    // to be freed.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        connection = nullptr;
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Steps to the screen that $DISPLAY names, whose number xcb_connect reported.
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    root = screens.data->root;
    // Qt sends the answer to the root window for clients that select structure changes
    // there (or redirect them, which only a window manager may).
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    protocols = atom("WM_PROTOCOLS");
    ping = atom("_NET_WM_PING");
}

WindowPing::~WindowPing()
{
    if (connection)
        xcb_disconnect(connection);
}

uint32_t WindowPing::atom(const char *name)
{
    xcb_intern_atom_reply_t *reply
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    // 0 when the server gave no reply; free accepts the null reply.
    const uint32_t value = reply ? reply->atom : 0;
    std::free(reply);
    return value;
}

int WindowPing::roundTrip(uint32_t window, int limitMs)
{
    if (!connection)
        return -1;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = ping;
    // A fresh stamp for each ping keeps a late answer to an earlier ping from counting.
    message.data.data32[1] = ++stamp;
    message.data.data32[2] = window;
    QElapsedTimer clock;
    clock.start();
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
    for (;;) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            // The high bit marks an event sent by another client, as the answer is, so it is
            // masked off before the type is compared.
            const bool answer = (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE
                && reinterpret_cast<xcb_client_message_event_t *>(event)->data.data32[0] == ping
                && reinterpret_cast<xcb_client_message_event_t *>(event)->data.data32[1] == stamp;
            std::free(event);
            if (answer)
                return int(clock.elapsed());
        }
        const qint64 left = limitMs - clock.elapsed();
        if (left <= 0 || xcb_connection_has_error(connection))
            return -1;
        // Sleeps only until the connection has data or the time left runs out: with a 600 ms limit
        // and 450 ms gone, at most 150 ms.
        pollfd wait{xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&wait, 1, int(left));
    }
}
