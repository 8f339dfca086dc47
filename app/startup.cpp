#include "startup.h"

#include "autoprofiles.h"
#include "inputhooks.h"
#include "myqquickview.h"
#include "scenedelivery.h"
#include "widget.h"

std::unique_ptr<InputHooks> startUtility(Widget &window, InputSourceFactory sources, bool minimized)
{
    window.checkDevice();
    // The first pass leaves the layout type at 0 once the firmware is read.
    auto hooks = std::make_unique<InputHooks>(window.view()->sizing().kbLayoutType == 0, std::move(sources));
    hooks->setKeyboardCallback(&deliverKeyToScene, &window);
    hooks->setMouseCallback(&deliverButtonToScene, &window);
    // Keyboards and mice plugged in later are read from the next pass on.
    QObject::connect(&window, &Widget::devicesChecked, hooks.get(), &InputHooks::rescanDevices);
    window.showAndStartScene(minimized);
    // The profile follows the window in front, where the rules say so.
    window.automaticProfiles().startFollowing();
    return hooks;
}
