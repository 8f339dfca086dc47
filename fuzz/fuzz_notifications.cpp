// The notification interface: reports of any length and content, read errors that make
// the listener reopen the interface, and time-outs, until the input is used up and the
// listener ends as after a removal.

#include "keyboardscript.h"
#include "scriptedlink.h"

#include <cstdlib>

namespace {
// Every lighting report passed on is the seven byte values of a lighting record.
void checkLighting(const QVariantList &ledType)
{
    if (ledType.size() != 7)
        std::abort();
    for (const QVariant &value : ledType) {
        if (value.toInt() < 0 || value.toInt() > 255)
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    keyboardscript::start(data, size);
    Hid_Thread &link = scriptedLink(64);
    static const QMetaObject::Connection watched =
        QObject::connect(&link, &Hid_Thread::keyboardLightingChanged, checkLighting);
    link.startListener(0);
    keyboardscript::waitForRefusedOpen();
    link.stopListener();
    return 0;
}
