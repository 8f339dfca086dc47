// The configuration file's list the scene starts from, with the background picture
// entry checked the way the view hands it over.

#include "configurationlist.h"
#include "inputfolder.h"
#include "localfiles.h"
#include "settingfiles.h"
#include "settingsstore.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const InputFolder folder;
    const QString file = folder.write(QStringLiteral("apConfig.bin"), data, size);
    const SettingsStore store(file);
    const QVariantList entries = readConfigurationList(store);
    if (entries.size() > settingfiles::kMaxListedEntries)
        std::abort();
    if (entries.size() > kBackgroundPictureEntry)
        (void)localPictureOrNothing(entries[kBackgroundPictureEntry].toString());
    return 0;
}
