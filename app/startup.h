#pragma once

#include "inputsource.h"

#include <memory>

class InputHooks;
class Widget;

// After the window is built: the first discovery pass, the input hooks delivering to the
// scene, then the window shown with its scene initialised and started. The caller keeps
// the hooks for the life of the event loop and removes them before the window goes.
// `sources` starts the hooks' system-wide sources; `minimized` starts in the tray.
[[nodiscard]] std::unique_ptr<InputHooks> startUtility(Widget &window, InputSourceFactory sources = systemInputSources(),
                                                       bool minimized = false);
