// A macro file, as found in the macro folder or copied in by an import: its steps and
// configuration read and encoded for the keyboard, then the folder reconciled with the
// keyboard's macro slots, which reads every file's slot.

#include "inputfolder.h"
#include "macroencoding.h"
#include "macrolibrary.h"
#include "settingfiles.h"
#include "shippedkeycodes.h"

#include <cstdlib>

namespace {
// Few slots: each free one is a file written, and writes are slow next to the reading.
constexpr int kMacroSlots = 2;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const InputFolder folder;
    const QString name = QStringLiteral("Macro. 001");
    folder.write(name + QStringLiteral(".bin"), data, size);
    MacroLibrary library(folder.path());
    const QStringList steps = library.steps(name);
    if (steps.size() > settingfiles::kMaxListedEntries)
        std::abort();
    (void)library.readsWhole(name);
    (void)library.config(name);
    (void)macros::encode(steps, shippedKeyCodes());
    library.reconcile(kMacroSlots);
    return 0;
}
