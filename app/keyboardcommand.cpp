#include "keyboardcommand.h"

#include "devicediscovery.h"
#include "firmwareversion.h"
#include "hid_thread.h"
#include "myqquickview.h"
#include "settingfiles.h"
#include "widget.h"
#include "profilename.h"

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
};

CommandAnswer answer(const QByteArray &request, const KeyboardAccess &keyboard)
{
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
    };
    const CommandAnswer result = answer(request, keyboard);
    link.stopListener();
    return result;
}
