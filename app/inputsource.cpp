#include "inputsource.h"

#include "evdevinputsource.h"
#include "x11inputsource.h"

#include <QGuiApplication>

namespace {
// The X server reached through DISPLAY is a Wayland session's XWayland when the
// utility's windows are Wayland windows: it sees no key typed into them, nor into other
// Wayland programs, so it is no source of desktop events there.
bool displayIsTheDesktop()
{
    return !qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

std::unique_ptr<InputSource> startFirst(InputKind kind)
{
    if (auto evdev = EvdevInputSource::open(kind))
        return evdev;
    if (!displayIsTheDesktop())
        return nullptr;
    return X11InputSource::start(kind);
}
} // namespace

InputSourceFactory systemInputSources()
{
    return {[] { return startFirst(InputKind::Keys); }, [] { return startFirst(InputKind::Buttons); }};
}
