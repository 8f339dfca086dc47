// The hardware definition: the sizing read when the view is built, then the drawn layout
// of the group it names and of group 0, which the profile keys use after a firmware read.

#include "definitiontables.h"
#include "hardwaresizing.h"
#include "inputfolder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const InputFolder folder;
    const QString file = folder.write(QStringLiteral("HWDef.bin"), data, size);
    const HardwareSizing sizing = readHardwareSizing(file);
    if (sizing.maxProfile > 10) // the slots the view opens
        std::abort();
    QList<quint8> layouts{sizing.kbLayoutType};
    if (sizing.kbLayoutType != 0)
        layouts.append(0);
    for (const quint8 layout : layouts) {
        const QVariantList table = definitions::loadHardwareDefinition(file, layout);
        // Two counts, then six elements per key, whatever the counts claim.
        if (table.size() < 2 || (table.size() - 2) % 6 != 0)
            std::abort();
    }
    return 0;
}
