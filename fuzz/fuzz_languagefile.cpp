// A language file: its strings, messages and check text.

#include "inputfolder.h"
#include "languages.h"
#include "settingfiles.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const InputFolder folder;
    const QString file = folder.write(QStringLiteral("lang_075000.ini"), data, size);
    const languages::LanguageFile language = languages::readLanguageFile(file);
    // The font family, then at most the capped number of strings.
    if (language.sceneStrings.isEmpty() || language.sceneStrings.size() > 1 + settingfiles::kMaxListedEntries
        || language.messages.size() != 4)
        std::abort();
    // The name the language list shows for the file.
    (void)languages::listLanguages(folder.path());
    return 0;
}
