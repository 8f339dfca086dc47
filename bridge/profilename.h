#pragma once

#include <QString>

// How the window, the tray menu, the notices and the command line name profile `index`
// (from 0): P01, P02 ...
inline QString profileName(int index)
{
    return QStringLiteral("P%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}
