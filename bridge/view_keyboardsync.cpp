// Keeping the profile files and the keyboard in step. A profile's file is what that
// profile should be on the keyboard: a file the keyboard has not received is marked and
// sent whole once its profile is the keyboard's current one and the keyboard answers.
// The keyboard's current profile is read before the stored values of a profile are sent
// (and regularly while the window is visible): when the keyboard was switched on its
// own keys, the window follows it and nothing is sent to a profile whose file does not
// record it.

#include "hid_thread.h"
#include "keymatrix.h"
#include "lightingblocks.h"
#include "myqquickview.h"
#include "profilekeys.h"
#include "settingsstores.h"
#include "unsentprofiles.h"
#include "profilename.h"

#include <QGuiApplication>
#include <QScopeGuard>

#include <limits>

namespace {
constexpr int kProfileCheckMs = 1000;
// After a whole profile the keyboard did not take, it is sent again on its own no sooner.
constexpr int kWholeSendRetryMs = 5000;
// Macros sent with a profile: the slots a saved macro is sent to.
constexpr int kMacroSlots = 17;
} // namespace

void myQQuickView::setLink(Hid_Thread *keyboardLink)
{
    link = keyboardLink;
    if (!link)
        return;
    // Queued, reads as well: outcomes are taken in the order the exchanges ended.
    connect(link, &Hid_Thread::writeEnded, this, &myQQuickView::writeEnded, Qt::QueuedConnection);
    connect(link, &Hid_Thread::readEnded, this, &myQQuickView::exchangeEnded, Qt::QueuedConnection);
    connect(link, &Hid_Thread::keyboardRemoved, this, [this] { setConnection(NotConnected); },
            Qt::QueuedConnection);
    connect(link, &Hid_Thread::currentProfileRead, this, &myQQuickView::keyboardProfileRead, Qt::QueuedConnection);
    connect(link, &Hid_Thread::notificationsInterrupted, this, &myQQuickView::readKeyboardLightingAgain,
            Qt::QueuedConnection);
    // Direct when commands are issued here, queued when the link's thread ends the last:
    // the state is read when the signal is taken, so a late one tells nothing stale.
    connect(link, &Hid_Thread::busyChanged, this, [this] {
        const bool busy = keyboardBusy();
        if (busy != linkBusy) {
            linkBusy = busy;
            emit keyboardBusyChanged();
        }
    });

    unsentProfiles = unsentprofiles::fromText(
        settingsStores.configuration().value(unsentprofiles::key()).toString(), maxProfile);

    keyboardProfileCheck.setInterval(kProfileCheckMs);
    connect(&keyboardProfileCheck, &QTimer::timeout, this, &myQQuickView::checkKeyboardProfile);
    connect(this, &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible) {
            keyboardProfileCheck.start();
            checkKeyboardProfile();
        } else {
            keyboardProfileCheck.stop();
        }
    });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            checkKeyboardProfile();
    });
}

bool myQQuickView::keyboardBusy() const
{
    return link && !link->isIdle();
}

void myQQuickView::markUnsent(int profile)
{
    if (!settingsStores.profile(profile))
        return;
    if (wholeSend && wholeSend->profile == profile)
        wholeSend->replaced = true;
    if (unsentProfiles.contains(profile))
        return;
    unsentProfiles.insert(profile);
    saveUnsentMarks();
}

void myQQuickView::replacedOnKeyboardLater(int profile)
{
    markUnsent(profile);
    if (profile == curProfile)
        sendIfUnsent();
}

void myQQuickView::clearUnsent(int profile)
{
    if (unsentProfiles.remove(profile))
        saveUnsentMarks();
}

void myQQuickView::saveUnsentMarks()
{
    keep(&settingsStores.configuration(), {{unsentprofiles::key(), unsentprofiles::toText(unsentProfiles)}});
}

void myQQuickView::sendIfUnsent()
{
    if (!link || !unsentProfiles.contains(curProfile) || (wholeSend && wholeSend->profile == curProfile))
        return;
    // A profile that followed the keyboard is looked at again by the follow itself.
    if (readKeyboardProfile() == curProfile)
        sendWholeProfile();
}

void myQQuickView::sendWholeProfile()
{
    const SettingsStore *profile = currentProfile();
    if (!link || !profile)
        return;
    const int slot = curProfile;
    // Each write waits for the one before by handling events: the user's clicks and keys
    // are not taken until the last is issued, so that nothing (a profile switch, another
    // apply) comes between two parts of the profile.
    holdingInput = true;
    const auto takeInputAgain = qScopeGuard([this] { holdingInput = false; });
    // In flight from the first write on: a wait for the link between two writes handles
    // events, and a look at the keyboard then must not start the profile a second time.
    wholeSend = WholeSend{slot, std::numeric_limits<quint64>::max(), false, false};
    link->setWriteTag(slot);

    // The matrix as the key page sends it: a position without a stored pair is 0.
    QVariantList matrix;
    for (int k = 0; k < keymatrix::kPositions; ++k) {
        const QVariantList pair = listValue(profile->value(profilekeys::keydefine(kbLayoutType, QString::number(k))));
        matrix << (pair.size() == 2 ? pair.at(0) : 0) << (pair.size() == 2 ? pair.at(1) : 0);
    }
    const keymatrix::Table keys = keymatrix::fromList(matrix);
    link->hid_0CH_SetKeyMatrix_1(keys.data());
    link->hid_0DH_SetKeyMatrix_2(keys.data() + keymatrix::kHalfBytes);
    keymatrix::ComboTable combos;
    combos.loadFrom(*profile);
    link->hid_1CH_SetKeyMatrix_1(combos.bytes().data());
    link->hid_1DH_SetKeyMatrix_2(combos.bytes().data() + keymatrix::kHalfBytes);

    // Every macro that holds a slot, so that a key of this profile plays what its file says.
    for (const QString &file : macroLibrary.fileNames()) {
        const QString name = file.chopped(QStringLiteral(".bin").size());
        bool isNumber = false;
        const int index = macroLibrary.config(name).value(0).toInt(&isNumber);
        if (isNumber && index >= 0 && index < kMacroSlots)
            ui_10H_SetMacroKey(index, name);
    }

    const QVariantList colors = profilekeys::storedList(profile, profilekeys::colors());
    if (colors.size() == lighting::kColorComponents)
        link->hid_30H_SetSevenColor(lighting::colorBlock(colors).data());
    for (uchar index = 0; index < profilekeys::kPictures; ++index)
        sendUserPicture(index, lighting::storedPicture(profilekeys::storedList(profile, profilekeys::picture(index))));
    const QVariantList ledType = profilekeys::storedList(profile, profilekeys::ledType());
    if (ledType.size() == profilekeys::kLedTypeCount) {
        uchar v[profilekeys::kLedTypeCount];
        for (int i = 0; i < profilekeys::kLedTypeCount; ++i)
            v[i] = uchar(ledType.at(i).toInt() & 0xFF); // read back as texts
        link->hid_08H_SetLEDType(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    }
    link->setWriteTag(-1);
    if (wholeSend && wholeSend->profile == slot)
        wholeSend->lastSerial = link->lastWriteSerial();
}

int myQQuickView::readKeyboardProfile(bool follow)
{
    uchar profile = 0;
    if (!link || !link->hid_A1H_GetCurrentProfile(profile) || profile >= maxProfile)
        return -1;
    if (follow)
        followKeyboardProfile(profile);
    return profile;
}

void myQQuickView::followKeyboardProfile(int profile)
{
    if (profile == curProfile)
        return;
    const int left = curProfile;
    // At start the window simply opens on the keyboard's profile.
    if (sceneRunning) {
        tellUser(unsentProfiles.contains(left)
                     ? noticeText(Notice::FollowingKeyboardKeepingLeft).arg(profileName(profile), profileName(left))
                     : noticeText(Notice::FollowingKeyboard).arg(profileName(profile)));
    }
    setCurrentProfile(quint8(profile));
    // The profile followed may itself wait to be sent; looked at once this is done.
    QTimer::singleShot(0, this, &myQQuickView::sendIfUnsent);
}

bool myQQuickView::keyboardTakes(int profile)
{
    if (profile < 0 || !link)
        return true;
    const int onKeyboard = readKeyboardProfile(false);
    if (onKeyboard == profile)
        return true;
    // Given up behind this window's earlier commands, on a keyboard busy with them: they
    // leave it on the profile the window shows, and this change goes out after them.
    if (onKeyboard < 0 && profile == curProfile && link->lastReadOutcome() == Hid_Thread::ReadOutcome::Waited)
        return true;
    const bool wasUnsent = unsentProfiles.contains(profile);
    markUnsent(profile);
    if (onKeyboard >= 0) {
        followKeyboardProfile(onKeyboard); // says that the change waits in its profile
    } else if (!wasUnsent || !toldKeptForLater) {
        toldKeptForLater = true;
        // The read just given up on a stuck keyboard reaches the connection state only
        // by a queued outcome: it is asked of the link.
        const bool notAnswering = connection == NotAnswering || link->lastReadOutcome() == Hid_Thread::ReadOutcome::Stuck;
        tellUser(noticeText(notAnswering ? Notice::KeptUntilAnswer : Notice::KeptUntilConnected)
                     .arg(profileName(profile)));
    }
    return false;
}

void myQQuickView::sendTagged(int profile, const std::function<void()> &send)
{
    if (link)
        link->setWriteTag(profile);
    send();
    if (link)
        link->setWriteTag(-1);
}

void myQQuickView::writeEnded(quint64 serial, int tag, int outcome)
{
    exchangeEnded(outcome);
    if (appliedSend && serial >= appliedSend->firstSerial) {
        appliedSend->failed = appliedSend->failed || outcome != Hid_Thread::Done;
        if (serial >= appliedSend->lastSerial) {
            const AppliedSend sent = *std::exchange(appliedSend, std::nullopt);
            if (!sent.failed)
                tellUser(noticeText(Notice::SavedAndTaken).arg(profileName(sent.profile)));
        }
    }
    if (outcome != Hid_Thread::Done && tag >= 0) {
        if (wholeSend && wholeSend->profile == tag)
            wholeSend->failed = true;
        if (!unsentProfiles.contains(tag)) {
            markUnsent(tag);
            if (!toldKeptForLater) {
                toldKeptForLater = true;
                tellUser(noticeText(Notice::ChangeNotTaken).arg(profileName(tag)));
            }
        }
    }
    if (!wholeSend || serial < wholeSend->lastSerial)
        return;
    const WholeSend sent = *std::exchange(wholeSend, std::nullopt);
    if (sent.failed) {
        sinceWholeSendFailed.start();
    } else if (sent.replaced) {
        sendIfUnsent();
    } else {
        clearUnsent(sent.profile);
        tellUser(noticeText(Notice::ProfileOnKeyboard).arg(profileName(sent.profile)));
    }
}

void myQQuickView::exchangeEnded(int outcome)
{
    setConnection(outcome == Hid_Thread::Done         ? Connected
                  : outcome == Hid_Thread::NoKeyboard ? NotConnected
                                                      : NotAnswering);
}

void myQQuickView::setConnection(int state)
{
    if (state == connection)
        return;
    connection = state;
    emit connectionStateChanged(state);
    if (state != Connected)
        return;
    toldKeptForLater = false;
    // Back after it did not answer: what it missed is sent, unless it just refused it.
    if (!sinceWholeSendFailed.isValid() || sinceWholeSendFailed.hasExpired(kWholeSendRetryMs))
        QTimer::singleShot(0, this, &myQQuickView::sendIfUnsent);
}

void myQQuickView::readKeyboardLightingAgain()
{
    // A lighting change made on the keyboard may have been missed: a profile in step
    // takes what the keyboard shows. At start the scene reads it when it is set up.
    if (sceneRunning && !isUnsent(curProfile)) {
        syncLed();
        zzzBrisol();
    }
}

void myQQuickView::checkKeyboardProfile()
{
    // Not while an exchange runs (the request would wait for it) or without a keyboard
    // (discovery finds it again and reads its profile). The read runs on the link's
    // thread: opening the interface may take the kernel a while.
    if (!link || !link->isIdle() || connection == NotConnected || !isVisible())
        return;
    profileLook = {link->lastWriteSerial(), curProfile};
    link->requestCurrentProfile();
}

void myQQuickView::keyboardProfileRead(int profile, int outcome)
{
    exchangeEnded(outcome);
    // An answer overtaken by a profile chosen or a write issued since it was asked for
    // says nothing about the keyboard now.
    const bool overtaken = !link || link->lastWriteSerial() != profileLook.lastSerial
        || curProfile != profileLook.shown;
    if (outcome != Hid_Thread::Done || overtaken || profile < 0 || profile >= maxProfile)
        return;
    if (profile != curProfile)
        followKeyboardProfile(profile);
    else if (unsentProfiles.contains(curProfile)
             && (!sinceWholeSendFailed.isValid() || sinceWholeSendFailed.hasExpired(kWholeSendRetryMs)))
        sendIfUnsent();
}
