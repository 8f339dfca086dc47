// The view's slots over the definition tables and the language files.

#include "autostart.h"
#include "definitiontables.h"
#include "hid_thread.h"
#include "languages.h"
#include "myqquickview.h"
#include "settingfiles.h"

#include <QCoreApplication>

QVariantList myQQuickView::loadHWDef()
{
    return definitions::loadHardwareDefinition(settingfiles::hardwareDefinition(), kbLayoutType);
}

QVariantList myQQuickView::loadUsbStr()
{
    return definitions::loadKeyCodeList(settingfiles::keyCodeDefinition(), QStringLiteral("common/usbStr"));
}

QVariantList myQQuickView::loadUsbCode()
{
    return definitions::loadKeyCodeList(settingfiles::keyCodeDefinition(), QStringLiteral("common/usbCode"));
}

QVariantMap myQQuickView::chkLanguages()
{
    return languages::listLanguages(settingfiles::languageFolder());
}

bool myQQuickView::autostartEnabled()
{
    return autostart::isOn();
}

bool myQQuickView::setAutostartEnabled(bool on)
{
    if (autostart::setOn(on, QCoreApplication::applicationFilePath()))
        return true;
    tellUser(noticeText(on ? Notice::AutostartNotWritten : Notice::AutostartNotRemoved).arg(autostart::entryPath()));
    return false;
}

QVariantMap myQQuickView::languageOwnNames()
{
    return languages::listOwnNames(settingfiles::languageFolder());
}

QStringList myQQuickView::getGlobalStrings(const QString &langCode)
{
    const languages::ShownLanguage shown = languages::languageToShow(langCode);
    const languages::LanguageFile &language = shown.file;
    globalStrings = language.messages;
    notices = language.notices;
    // Another language than the one chosen would otherwise come up without a word.
    if (shown.stoodIn)
        tell(UserNotice::warning(noticeText(Notice::LanguageMissing).arg(settingfiles::languageFile(langCode))));
    // A language file whose check text does not match its strings stops the keyboard link.
    const bool wasValid = languageFileValid.exchange(language.checkMatches);
    // Silently the window would go on showing changes the keyboard never gets: say why,
    // once each time the link stops.
    if (wasValid && !language.checkMatches)
        tell(UserNotice::warning(noticeText(Notice::KeyboardNotChanged).arg(settingfiles::languageFile(shown.code)), {},
                                 noticeText(Notice::KeyboardNotChangedTitle)));
    return language.sceneStrings;
}
