// The view's slots over the configuration and profile files.

#include "configurationlist.h"
#include "dialogfolder.h"
#include "filereplace.h"
#include "filedialogs.h"
#include "localfiles.h"
#include "myqquickview.h"
#include "scenecall.h"
#include "settingfiles.h"
#include "profilename.h"

#include <QQuickItem>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

QVariantList myQQuickView::loadApConfig()
{
    QVariantList entries = readConfigurationList(settingsStores.configuration());
    // The scene shows the custom background picture at once: only a local picture file
    // may be shown, anything else (a FIFO, a web address) counts as no picture.
    if (entries.size() > kBackgroundPictureEntry)
        entries[kBackgroundPictureEntry] = localPictureOrNothing(entries[kBackgroundPictureEntry].toString());
    return entries;
}

void myQQuickView::saveApConfig(const QVariantList &apConfigs)
{
    keep(&settingsStores.configuration(), configurationValues(apConfigs));
}

void myQQuickView::resetApconfig()
{
    // The marks of unsent profiles live in the configuration: the factory copy lacks them.
    if (kept(settingsStores.resetConfiguration(), settingfiles::configuration()) && !unsentProfiles.isEmpty())
        saveUnsentMarks();
}

bool myQQuickView::getIsSkinShow()
{
    // Each skin is a folder "skin" + number; plain files do not count.
    return QDir(settingfiles::skinFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() >= 2;
}

uchar myQQuickView::getMaxProfile()
{
    return maxProfile;
}

uchar myQQuickView::getMaxMacro()
{
    return maxMacro;
}

void myQQuickView::loadProfile(int profile)
{
    const QString file = chooseFileToOpen(container(), tr("Open File"),
                                          dialogFolder(QStringLiteral("profile"), QStandardPaths::DesktopLocation),
                                          tr("Profile(*.pf)"));
    rememberDialogFolder(QStringLiteral("profile"), file);
    if (file.isEmpty() || !importableOrTold(file))
        return;
    // The keyboard gets the new file when that profile is its current one.
    if (replacedSlot(profile, settingsStores.importProfile(profile, file))) {
        replacedOnKeyboardLater(profile);
        emit profileReplaced(profile, false);
    }
}

bool myQQuickView::importProfileFile(int profile, const QString &file)
{
    if (!isImportable(file) || !replacedSlot(profile, settingsStores.importProfile(profile, file)))
        return false;
    replacedOnKeyboardLater(profile);
    emit profileReplaced(profile, false);
    // The pages show the shown profile's new settings, as after a LOAD from its menu.
    if (profile == curProfile)
        callScene(rootObject(), "reloadProfilePages", Qt::QueuedConnection);
    return true;
}

void myQQuickView::saveProfile(int profile)
{
    const QString file = chooseFileToSave(
        container(), tr("Save File"),
        suggestedFile(QStringLiteral("profile"), QStandardPaths::DesktopLocation, profileName(profile) + QStringLiteral(".pf")),
        tr("Profile(*.pf)"), QStringLiteral("pf"));
    rememberDialogFolder(QStringLiteral("profile"), file);
    if (!file.isEmpty() && settingsStores.profile(profile) && kept(settingsStores.exportProfile(profile, file), file))
        tellUser(noticeText(Notice::ProfileExported).arg(profileName(profile), file));
}

void myQQuickView::resetProfile(int profile)
{
    if (replacedSlot(profile, settingsStores.resetProfile(profile))) {
        replacedOnKeyboardLater(profile);
        emit profileReplaced(profile, true);
    }
}

bool myQQuickView::undoProfileReplacement(int profile)
{
    if (!settingsStores.canUndoReplacement(profile) || !replacedSlot(profile, settingsStores.undoReplacement(profile)))
        return false;
    replacedOnKeyboardLater(profile);
    return true;
}

bool myQQuickView::replacedSlot(int profile, bool replaced)
{
    // A slot that does not exist is not a failed write.
    return settingsStores.profile(profile) ? kept(replaced, settingfiles::profile(profile + 1)) : false;
}

bool myQQuickView::importableOrTold(const QString &file)
{
    QString why;
    if (isImportable(file, &why))
        return true;
    tell(UserNotice::warning(noticeText(Notice::CannotImport).arg(why, file), {}, noticeText(Notice::CannotImportTitle)));
    return false;
}

QVariant myQQuickView::loadDefaultProfile(const QString &key)
{
    const QSettings factory(settingsPathToRead(settingfiles::factoryProfile()), QSettings::IniFormat);
    return factory.value(key);
}

QString myQQuickView::getCustomFilePath()
{
    const QString path = chooseFileToOpen(container(), tr("Open File"),
                                          dialogFolder(QStringLiteral("picture"), QStandardPaths::PicturesLocation),
                                          pictureFilter());
    if (path.isEmpty())
        return path;
    rememberDialogFolder(QStringLiteral("picture"), path);
    // Opening a FIFO would wait for a writer without end: only a regular file is opened.
    if (isRegularFile(path) && QFile(path).open(QIODevice::ReadOnly))
        return path;
    // Before a language is loaded the message texts are empty.
    tell(UserNotice::warningBox(globalStrings.value(2), QStringLiteral("%1%2").arg(globalStrings.value(3), path)));
    return {};
}
