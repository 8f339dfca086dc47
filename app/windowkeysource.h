#pragma once

#include "inputsource.h"
#include "linuxscancodes.h"

#include <QSet>

#include <memory>

// Key events of the utility's own windows, for where no system-wide source can start (a
// Wayland session that may not read /dev/input, an X server without XInput 2): while one
// of its windows has the focus, the keys typed there reach the keyboard hook procedure
// as a system-wide source would hand them. Keys typed into other programs are not seen.
class WindowKeySource : public InputSource
{
    Q_OBJECT

public:
    // Watches the key events of every window of the application; nothing without a
    // graphical application.
    static std::unique_ptr<WindowKeySource> start();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowKeySource() = default;
    void deliver(quint16 linuxCode, bool isDown);
    void releaseHeldKeys();

    LinuxKeystrokes keystrokes;
    QSet<quint16> held; // keys seen pressed and not yet released
};
