// Macro steps, one per line, encoded into the bytes the keyboard plays.

#include "macroencoding.h"
#include "shippedkeycodes.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<uchar> bytes = macros::encode(text.split(QLatin1Char('\n')), shippedKeyCodes());
    // Whatever the steps: the start and end markers, and whole two- or four-byte events.
    if (bytes.size() < 4 || bytes.size() % 2 != 0 || bytes[0] != 0x00 || bytes[1] != 0x01
        || bytes[bytes.size() - 2] != 0x00 || bytes.back() != 0x00)
        std::abort();
    return 0;
}
