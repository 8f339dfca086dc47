/*
 * Builds the key name to code map once per process from two lists of the shipped definition file,
 * and aborts when it comes out empty.
 */
#include "shippedkeycodes.h"

#include "definitiontables.h"

#include <cstdlib>

const QMap<QString, quint8> &shippedKeyCodes()
{
    // Built on the first call only; every later call returns the same map.
    static const QMap<QString, quint8> map = [] {
        const QString file = QStringLiteral(VALDRIN_SHIPPED_SETTINGS "KeyCodeDef.bin");
        const auto m = definitions::buildKeyCodeMap(
            definitions::loadKeyCodeList(file, QStringLiteral("common/usbStr")),
            definitions::loadKeyCodeList(file, QStringLiteral("common/usbCode")));
        if (m.isEmpty())
            std::abort(); // without names no step would ever encode
        return m;
    }();
    return map;
}
