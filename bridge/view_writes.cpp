// How the view keeps what the user applies: every write is put on disk at once (or, for
// writes the scene keeps together, once when the group ends), and a write that does not
// get there is told to the user (once, until a write to that file succeeds again), so
// that nothing is reported as kept that was not.

#include "filereplace.h"
#include "hid_thread.h"
#include "myqquickview.h"

#include <QFileInfo>
#include <QQmlEngine>

#include <algorithm>
#include <utility>

void myQQuickView::keep(SettingsStore *store, const SettingValues &values, std::function<void()> then)
{
    const QString file = store ? store->fileName() : QString();
    const int profile = settingsStores.slotOf(store);
    const bool applied = !store || settingsStores.write(store, values);
    if (settingsStores.inGroup()) {
        if (applied)
            afterGroup.push_back({file, profile, std::move(then)});
        else
            refusedInGroup.insert(file);
        return;
    }
    // No slot to keep it in: nothing is lost by going on. A profile's values go to the
    // keyboard only while it is on that profile.
    if ((!store || kept(applied, file)) && then && keyboardTakes(profile))
        sendTagged(profile, then);
}

void myQQuickView::keepTogether(const QJSValue &calls)
{
    settingsStores.beginGroup();
    const QJSValue result = QJSValue(calls).call();
    endKeepingTogether();
    // What was applied before an error is kept and sent; the error goes on to the caller.
    if (result.isError())
        engine()->throwError(result);
}

void myQQuickView::endKeepingTogether()
{
    const QList<std::pair<QString, bool>> written = settingsStores.endGroup();
    if (settingsStores.inGroup())
        return; // an outer group writes them
    QSet<QString> failed = std::exchange(refusedInGroup, {});
    for (const QString &file : failed)
        kept(false, file);
    for (const auto &[file, ok] : written) {
        if (!failed.contains(file) && !kept(ok, file))
            failed.insert(file);
    }
    // The keyboard is asked once per profile whether it is on it, before the first
    // command of the group.
    QMap<int, bool> takes;
    int sentTo = -1;
    // Watched from before the first write: waiting for the link between two writes
    // handles events, and an early write's end may come in the middle of the sends.
    appliedSend.reset();
    if (failed.isEmpty() && link)
        appliedSend = AppliedSend{-1, link->lastWriteSerial() + 1};
    for (AfterKept &after : std::exchange(afterGroup, {})) {
        if (failed.contains(after.file) || !after.then)
            continue;
        if (!takes.contains(after.profile))
            takes[after.profile] = keyboardTakes(after.profile);
        if (takes[after.profile]) {
            sendTagged(after.profile, after.then);
            sentTo = after.profile;
        }
    }
    // All of it stored and handed to the keyboard: told once the keyboard has taken it.
    // What was not stored or is kept for later is told where that is found.
    if (!appliedSend)
        return;
    if (sentTo < 0 || takes.size() != 1 || std::any_of(takes.cbegin(), takes.cend(), [](bool t) { return !t; })) {
        appliedSend.reset();
        return;
    }
    appliedSend->profile = sentTo;
    appliedSend->lastSerial = link->lastWriteSerial();
}

bool myQQuickView::kept(bool written, const QString &file)
{
    if (written) {
        failingFiles.remove(file);
        return true;
    }
    if (failingFiles.contains(file))
        return false;
    failingFiles.insert(file);
    tell(UserNotice::warning(noticeText(Notice::CouldNotSave).arg(QFileInfo(file).fileName(), writeFailureReason(file)),
                             {}, noticeText(Notice::CouldNotSaveTitle)));
    return false;
}
