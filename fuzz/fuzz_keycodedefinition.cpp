// The key-code definition: the name and code lists, and the map the macro encoder uses.

#include "definitiontables.h"
#include "inputfolder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const InputFolder folder;
    const QString file = folder.write(QStringLiteral("KeyCodeDef.bin"), data, size);
    const QVariantList names = definitions::loadKeyCodeList(file, QStringLiteral("common/usbStr"));
    const QVariantList codes = definitions::loadKeyCodeList(file, QStringLiteral("common/usbCode"));
    const QMap<QString, quint8> map = definitions::buildKeyCodeMap(names, codes);
    if (map.size() > qMin(names.size(), codes.size()))
        std::abort();
    return 0;
}
