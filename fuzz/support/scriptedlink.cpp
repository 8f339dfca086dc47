/*
 * Hands every fuzz target the one shared link, its single keyboard entry reset on each call.
 */
#include "scriptedlink.h"

Hid_Thread &scriptedLink(quint32 reportLength)
{
    static Hid_Thread link;
    link.setDeviceList({DeviceEntry{0, QStringLiteral("QN9"), QStringLiteral("scripted-command"),
                                    QStringLiteral("scripted-notification"), reportLength}});
    return link;
}
