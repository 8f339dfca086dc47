#pragma once

#include <QString>

class QObject;

// Tells the user, once the window is up, when the hardware definition cannot be used and
// what to do: the window would otherwise come up without profile rows, its clicks doing
// nothing, and no word why. Nothing is said while `context` is gone by then.
void tellIfHardwareDefinitionUnusable(QObject *context, const QString &hwDefFile);
