#include "keyboardcommand.h"

#include "commandline.h"
#include "devicediscovery.h"
#include "firmwareversion.h"
#include "hid_thread.h"
#include "myqquickview.h"
#include "settingfiles.h"
#include "widget.h"
#include "filereplace.h"
#include "profilename.h"
#include "settingsstores.h"
#include "unsentprofiles.h"

#include <QDebug>
#include <QSettings>

#include <functional>

namespace {
const char kSeparator = '\0';

// What the keyboard is asked, through whichever side holds the link.
struct KeyboardAccess
{
    std::function<bool()> connected;
    std::function<QString()> firmware;
    std::function<int()> profile; // 0-based, -1 when it did not answer
    std::function<void(int)> switchTo;
    // A profile slot's file copied out, or replaced by a file (checked as importable);
    // whether that was written.
    std::function<bool(int, const QString &)> exportSlot;
    std::function<bool(int, const QString &)> importSlot;
    // After an import: what the user is told of the keyboard.
    std::function<QString(int)> importedOnKeyboard;
};

// "export N FILE" and "import N FILE": the file is the rest of the line, spaces and all.
CommandAnswer answerFileRequest(const QByteArray &line, const KeyboardAccess &keyboard)
{
    const qsizetype afterVerb = line.indexOf(' ');
    const qsizetype afterNumber = line.indexOf(' ', afterVerb + 1);
    bool isNumber = false;
    const int slot = line.mid(afterVerb + 1, afterNumber - afterVerb - 1).toInt(&isNumber) - 1;
    const QString file = QString::fromUtf8(line.mid(afterNumber + 1));
    if (afterVerb < 0 || afterNumber < 0 || !isNumber || slot < 0 || slot >= CommandLine::kProfiles || file.isEmpty())
        return {2, QString(), QStringLiteral("Not understood: %1\n").arg(QString::fromUtf8(line))};
    if (line.startsWith("export ")) {
        if (!keyboard.exportSlot(slot, file))
            return {1, QString(), QStringLiteral("%1 could not be written to %2: %3.\n").arg(profileName(slot), file, writeFailureReason(file))};
        return {0, QStringLiteral("%1 exported to %2.\n").arg(profileName(slot), file), QString()};
    }
    QString why;
    if (!isImportable(file, &why))
        return {2, QString(), QStringLiteral("valdrin-qn9: %1 cannot be imported: %2\n").arg(file, why)};
    if (!keyboard.importSlot(slot, file))
        return {1, QString(), QStringLiteral("%1 could not be replaced: %2.\n").arg(profileName(slot), writeFailureReason(settingfiles::profile(slot + 1)))};
    return {0, QStringLiteral("%1 imported from %2; %3\n").arg(profileName(slot), file, keyboard.importedOnKeyboard(slot)), QString()};
}

CommandAnswer answer(const QByteArray &request, const KeyboardAccess &keyboard)
{
    const QByteArray line = request.endsWith('\n') ? request.chopped(1) : request;
    if (line.startsWith("export ") || line.startsWith("import "))
        return answerFileRequest(line, keyboard);
    const QList<QByteArray> words = request.trimmed().split(' ');
    if (words.value(0) == "status") {
        if (!keyboard.connected())
            return {1, QStringLiteral("connected: no\n"), QString()};
        const int profile = keyboard.profile();
        return {0,
                QStringLiteral("connected: yes\nfirmware: %1\nprofile: %2\n")
                    .arg(keyboard.firmware(), profile < 0 ? QStringLiteral("unknown") : profileName(profile)),
                QString()};
    }
    bool isNumber = false;
    const int wanted = words.value(1).toInt(&isNumber) - 1;
    if (words.value(0) == "profile" && words.size() == 2 && isNumber && wanted >= 0) {
        if (!keyboard.connected())
            return {1, QString(), QStringLiteral("The keyboard is not connected: %1 was not chosen.\n").arg(profileName(wanted))};
        keyboard.switchTo(wanted);
        // A write reports nothing: the keyboard is asked where it is now.
        if (keyboard.profile() != wanted)
            return {1, QString(), QStringLiteral("The keyboard did not take %1.\n").arg(profileName(wanted))};
        return {0, QStringLiteral("%1 is on the keyboard.\n").arg(profileName(wanted)), QString()};
    }
    return {2, QString(), QStringLiteral("Not understood: %1\n").arg(QString::fromUtf8(request.trimmed()))};
}
} // namespace

QByteArray encodeAnswer(const CommandAnswer &answer)
{
    return QByteArray::number(answer.exitCode) + kSeparator + answer.out.toUtf8() + kSeparator + answer.err.toUtf8();
}

CommandAnswer decodeAnswer(const QByteArray &reply)
{
    const QList<QByteArray> parts = reply.split(kSeparator);
    bool isNumber = false;
    const int code = parts.value(0).toInt(&isNumber);
    if (parts.size() != 3 || !isNumber)
        return {1, QString(), QStringLiteral("The running copy did not answer.\n")};
    return {code, QString::fromUtf8(parts[1]), QString::fromUtf8(parts[2])};
}

CommandAnswer answerInWindow(const QByteArray &request, Widget &window)
{
    myQQuickView *view = window.view();
    const KeyboardAccess keyboard{
        [view] { return view->connectionState() == myQQuickView::Connected; },
        [view] { return view->ui_80H_GetFWVersion(); },
        [&window] {
            uchar profile = 0;
            return window.link().hid_A1H_GetCurrentProfile(profile) ? int(profile) : -1;
        },
        // As the window's profile list switches: the window and its pages follow.
        [view](int index) { view->ui_21H_SetCurrentProfile(index); },
        [view](int index, const QString &file) { return view->stores().exportProfile(index, file); },
        // As LOAD: the window offers to take it back, and the keyboard gets it when the
        // profile is its current one.
        [view](int index, const QString &file) { return view->importProfileFile(index, file); },
        [view](int index) {
            return index == view->currentProfileIndex() && view->connectionState() == myQQuickView::Connected
                ? QStringLiteral("it is being sent to the keyboard.")
                : QStringLiteral("the keyboard gets it when %1 is its profile.").arg(profileName(index));
        },
    };
    return answer(request, keyboard);
}

CommandAnswer answerDirectly(const QByteArray &request)
{
    Hid_Thread link;
    DeviceDiscovery discovery(
        link,
        [] {
            return QSettings(settingfiles::configuration(), QSettings::IniFormat)
                .value(QStringLiteral("common/product_name"))
                .toStringList();
        },
        [] {});
    discovery.checkDevice();
    const KeyboardAccess keyboard{
        [&link] { return !link.devices().isEmpty() && !link.devices().at(0).path.isEmpty(); },
        [&link] {
            ushort version = 0;
            uchar mode = 0;
            link.hid_80H_GetFWVersion(version, mode);
            return firmwareVersionText(version);
        },
        [&link] {
            uchar profile = 0;
            return link.hid_A1H_GetCurrentProfile(profile) ? int(profile) : -1;
        },
        [&link](int index) { link.hid_21H_SetCurrentProfile(uchar(index)); },
        [](int index, const QString &file) { return SettingsStores(CommandLine::kProfiles).exportProfile(index, file); },
        // The slot is marked as not yet on the keyboard: the window sends it once that
        // profile is the keyboard's, as after a LOAD made while the keyboard was away.
        [](int index, const QString &file) {
            SettingsStores stores(CommandLine::kProfiles);
            if (!stores.importProfile(index, file))
                return false;
            SettingsStore &configuration = stores.configuration();
            QSet<int> unsent = unsentprofiles::fromText(
                configuration.value(unsentprofiles::key()).toString(), CommandLine::kProfiles);
            unsent.insert(index);
            if (!stores.write(&configuration, {{unsentprofiles::key(), unsentprofiles::toText(unsent)}}))
                qWarning().noquote() << QStringLiteral("%1 could not be marked as not yet on the keyboard: %2.")
                                            .arg(profileName(index), writeFailureReason(settingfiles::configuration()));
            return true;
        },
        [](int index) {
            return QStringLiteral("the keyboard gets it when the utility runs and %1 is its profile.").arg(profileName(index));
        },
    };
    const CommandAnswer result = answer(request, keyboard);
    link.stopListener();
    return result;
}
