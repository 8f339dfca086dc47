#pragma once

#include <QString>

#include <cstdint>

struct xcb_connection_t;

// Asks a top-level X11 window of another program whether its event loop answers: the
// window manager's ping (_NET_WM_PING). Qt answers it on the program's GUI thread, so a
// window whose GUI thread is blocked stays silent.
class WindowPing
{
public:
    WindowPing(); // connects to $DISPLAY
    ~WindowPing();
    WindowPing(const WindowPing &) = delete;
    WindowPing &operator=(const WindowPing &) = delete;

    bool isValid() const { return connection != nullptr; }

    // Milliseconds until the window answered, or -1 when it did not within `limitMs`.
    int roundTrip(uint32_t window, int limitMs);

private:
    uint32_t atom(const char *name);

    xcb_connection_t *connection = nullptr;
    uint32_t root = 0;
    uint32_t protocols = 0;
    uint32_t ping = 0;
    uint32_t stamp = 0;
};
