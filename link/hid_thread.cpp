/*
 * Sets up and tears down the link and keeps its device entries. The list sits behind a mutex
 * because discovery replaces it while exchange and listener threads read it. A path whose open
 * fails is emptied, so later opens of that interface give up at once until a new list arrives.
 * Both pools get one thread each, so exchanges run one at a time and listening runs beside them.
 */
#include "hid_thread.h"

#include "hidaccess.h"
#include "linklog.h"

#include <hidapi/hidapi.h>

// Starts true, so exchanges run until a loaded language file says otherwise.
std::atomic<bool> languageFileValid{true};

Hid_Thread::Hid_Thread()
    : QThread(nullptr)
{
    exchangePool.setMaxThreadCount(1);
    listenerPool.setMaxThreadCount(1);
}

Hid_Thread::~Hid_Thread()
{
    stopListener();
    // Exchanges still queued or sending use this object to their end.
    finishExchanges();
}

void Hid_Thread::finishExchanges()
{
    std::unique_lock lock(queueMutex);
    exchangeEnded.wait(lock, [this] { return exchangesPending.load() == 0; });
}

void Hid_Thread::setDeviceList(const DeviceList &entries)
{
    std::lock_guard lock(deviceListMutex);
    deviceList = entries;
}

DeviceList Hid_Thread::devices() const
{
    std::lock_guard lock(deviceListMutex);
    return deviceList;
}

DeviceEntry Hid_Thread::deviceEntry(quint32 did) const
{
    std::lock_guard lock(deviceListMutex);
    // An id past the list gives an empty entry, whose empty paths make openInterface return null
    // at once.
    return did < quint32(deviceList.size()) ? deviceList.at(did) : DeviceEntry{};
}

void Hid_Thread::clearPath(quint32 did, QString DeviceEntry::*path, const QString &failedPath)
{
    std::lock_guard lock(deviceListMutex);
    // Only the path that failed: discovery may have put a fresh list in place meanwhile.
    if (did < quint32(deviceList.size()) && deviceList[did].*path == failedPath)
        (deviceList[did].*path).clear();
}

void Hid_Thread::swichCurDevice(uint did)
{
    curDeviceId = did;
    startListener(did);
}

hid_device *Hid_Thread::openInterface(quint32 did, QString DeviceEntry::*path, hid_device *&handle)
{
    const QString target = deviceEntry(did).*path;
    if (target.isEmpty())
        return nullptr;
    // The interface's previous handle is closed before the reopen, so one handle per interface is
    // held at a time.
    hidaccess::close(handle);
    handle = hidaccess::openPath(target);
    if (!handle) {
        clearPath(did, path, target);
        return nullptr;
    }
    // A failure here is only logged; the handle is still returned and used.
    if (hid_set_nonblocking(handle, 0) < 0)
        qCDebug(lcLinkIo) << "set blocking failed:" << target;
    return handle;
}

hid_device *Hid_Thread::openCmdDevice(quint32 did)
{
    return openInterface(did, &DeviceEntry::path, cmdHandle);
}

void Hid_Thread::closeCmdDevice()
{
    hidaccess::close(cmdHandle);
    cmdHandle = nullptr;
}
