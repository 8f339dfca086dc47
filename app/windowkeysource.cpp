#include "windowkeysource.h"

#include "inputhooks.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <utility>

namespace {
// The native scan code of a key event is the XKB key code on X11 and on Wayland: the
// Linux key code moved up by this much. Other platforms give 0.
constexpr quint32 kKeycodeOffset = 8;
} // namespace

std::unique_ptr<WindowKeySource> WindowKeySource::start()
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application)
        return nullptr;
    std::unique_ptr<WindowKeySource> source(new WindowKeySource);
    application->installEventFilter(source.get());
    return source;
}

bool WindowKeySource::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Each key event from the window system arrives once, spontaneous, at a top-level
        // window; Qt passes it on to the focused widget and the scene's own window, which
        // are not taken again.
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched->isWindowType() && key->spontaneous() && !key->isAutoRepeat()
            && key->nativeScanCode() > kKeycodeOffset && key->nativeScanCode() <= 0xFFFF)
            deliver(quint16(key->nativeScanCode() - kKeycodeOffset), event->type() == QEvent::KeyPress);
        break;
    }
    case QEvent::ApplicationStateChange:
        // A key let go in another program is never seen here: the keys held when the
        // utility lost the focus count as released, as a system-wide source would see them.
        if (static_cast<QApplicationStateChangeEvent *>(event)->applicationState() != Qt::ApplicationActive)
            releaseHeldKeys();
        break;
    default:
        break;
    }
    return false;
}

void WindowKeySource::deliver(quint16 linuxCode, bool isDown)
{
    if (isDown)
        held.insert(linuxCode);
    else
        held.remove(linuxCode);
    const Keystroke stroke = keystrokes.stroke(linuxCode, isDown);
    keyboardHookProcedure(0, stroke.message, stroke.record);
}

void WindowKeySource::releaseHeldKeys()
{
    const QSet<quint16> released = std::exchange(held, {});
    for (const quint16 code : released)
        deliver(code, false);
}
