#pragma once

#include "commandframe.h"
#include "deviceentry.h"

#include <QFuture>
#include <QThread>
#include <QThreadPool>
#include <QVariantList>

#include <atomic>
#include <deque>
#include <functional>
#include <condition_variable>
#include <mutex>

struct hid_device_;
using hid_device = hid_device_;

// While false every exchange of the link fails at once. Loading a language file sets it
// to whether the file's check entry matched.
extern std::atomic<bool> languageFileValid;

// The keyboard link: the one object that talks to the keyboard. It keeps the device
// entries discovery found, frames every command into a command report, and runs one
// exchange at a time. Read exchanges run on the calling (GUI) thread; write exchanges run
// as tasks on a pool of the link's own, and the listener on a thread of its own. The link
// idle flag serialises the exchanges.
//
// Nothing of the link runs on Qt's global pool: Qt paints scaled pictures there and waits
// for them on the GUI thread, so a listener or a stalled write taking one of its threads
// would freeze the window (for good on a machine with one CPU).
//
// It derives from QThread for its slots only; its own thread is never started.
class Hid_Thread : public QThread
{
    Q_OBJECT

public:
    // A data report the keyboard does not send within this time fails its read. The
    // scene's reads wait on the GUI thread: a keyboard that stops answering must not
    // keep the window from answering for a second or more. A keyboard answers in a few
    // milliseconds.
    static constexpr int kDataReadTimeoutMs = 500;
    // How many times waitIdle waits for a busy link, at most 8 ms each.
    static constexpr int kIdleWaits = 255;

    // How an exchange ended: the keyboard took it, it could not be reached (no entry, or
    // its command interface did not open), or it was reached but did not answer.
    enum Outcome { Done = 0, NoKeyboard = 1, NoAnswer = 2 };
    Q_ENUM(Outcome)

    Hid_Thread();
    ~Hid_Thread() override;

    // Replaces the device entries as a whole (one discovery pass).
    void setDeviceList(const DeviceList &entries);
    DeviceList devices() const;
    quint32 deviceId() const { return curDeviceId.load(); }

    // Waits for the link idle flag and takes it: up to 255 waits of at most 8 ms, handling
    // GUI events between them. A wait ends early when the link is given back.
    bool waitIdle();
    // How many waits waitIdle makes before it gives up (255). Only for tests that need a
    // busy link refused and not the full two seconds of waiting.
    void setIdleWaits(int waits) { idleWaits = waits; }
    // Opens the command interface of entry did in blocking mode (closing cmdHandle first).
    // A path that fails to open is emptied until the next discovery pass.
    hid_device *openCmdDevice(quint32 did);
    // Write exchange: the command report, then length bytes of the data buffer.
    Outcome sendFrame(int length);
    // Read exchange: the command report, the answer report, then length bytes of data.
    Outcome receiveFrame(int length, frame::Report *answerKept = nullptr);
    // Until a write exchange that is still sending has ended.
    void finishWrites();
    // Whether no exchange holds the link now.
    bool isIdle() const { return linkIdle.load(); }

    // Each write is numbered in the order it is issued and carries the tag set when it
    // was issued; both come back with its outcome (writeEnded). The view tags a write
    // with the profile whose file records it. GUI thread.
    void setWriteTag(int tag) { writeTag = tag; }
    quint64 lastWriteSerial() const { return writeSerial; }

    // The listener on the notification interface (runs on its own thread).
    void startListener(uint did);
    void stopListener();
    bool isListening() const { return !listenerFuture.isFinished(); } // GUI thread
    hid_device *openNotifyDevice(uint did);
    void listenNotify(uint did);

public slots:
    void swichCurDevice(uint did);

    void hid_02H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3);
    void hid_04H_SetButtonSensitivity(uchar sens1);
    void hid_08H_SetLEDType(uchar type, uchar brightness, uchar speed, uchar direction,
                            uchar color, uchar bl0, uchar bl1);
    void hid_09H_StopMacroSending();
    void hid_0CH_SetKeyMatrix_1(const uchar *src128);
    void hid_0DH_SetKeyMatrix_2(const uchar *src128);
    void hid_0FH_SetISPBootLoader();
    void hid_10H_SetMacroKey(uchar macroId, const uchar *src128);
    void hid_12H_SetUserPicture(uchar index, uchar colorIndex, const uchar *src128);
    void hid_13H_SetRecoveryData();
    void hid_21H_SetCurrentProfile(uchar profileId);
    void hid_30H_SetSevenColor(const uchar *src64);

    // Each read says whether the keyboard answered; what it did not send keeps the
    // caller's values.
    bool hid_80H_GetFWVersion(ushort &version, uchar &mode_UsUk);
    bool hid_82H_GetKeyboardoption(uchar &byte1, uchar &byte2, uchar &byte3);
    bool hid_84H_GetButtonSensitivity(uchar &sens1);
    bool hid_88H_GetLEDType(uchar &type, uchar &brightness, uchar &speed, uchar &direction,
                            uchar &color, uchar &bl0, uchar &bl1);
    bool hid_8CH_GetKeyMatrix_1(uchar *src128);
    bool hid_8DH_GetKeyMatrix_2(uchar *src128);
    bool hid_90H_GetMacroKey(uchar macroId, uchar *src128);
    bool hid_92H_GetUserPicture(uchar index, uchar colorIndex, uchar *src128);
    bool hid_A1H_GetCurrentProfile(uchar &profileId);
    // The same read on the link's own thread: the answer comes by currentProfileRead.
    // For a regular look that must not hold the window up while the interface opens.
    void requestCurrentProfile();
    bool hid_B0H_GetSevenColor(uchar *src64);

    void hid_1CH_SetKeyMatrix_1(const uchar *src128);
    void hid_1DH_SetKeyMatrix_2(const uchar *src128);

signals:
    // The keyboard reported its lighting (the seven values of 08H), e.g. after the user
    // changed it on the keyboard itself. Emitted on the listener's thread.
    void keyboardLightingChanged(const QVariantList &ledType);
    // A write ended (emitted on the write's thread), with its number, its tag and its
    // Outcome. A write dropped because the link stayed busy ends as NoAnswer.
    void writeEnded(quint64 serial, int tag, int outcome);
    // A read ended (on the reading thread) with its Outcome; not for a read dropped
    // because the link stayed busy.
    void readEnded(int outcome);
    // The notification interface could not be opened again: the keyboard is gone.
    void keyboardRemoved();
    // The notification interface was opened again after a failed read: a report that
    // was on its way may be lost.
    void notificationsInterrupted();
    // The answer to requestCurrentProfile (emitted on the link's thread): the profile
    // byte and the read's Outcome (the byte means nothing unless Done).
    void currentProfileRead(int profile, int outcome);

private:
    enum class ReadOutcome { Busy, Failed, Done };
    class ExchangeScope;

    // The command procedure shared by every command slot.
    // How every exchange begins: the command interface opened and the command report
    // sent on it. Null when the exchange fails there.
    hid_device *openAndSendCommand(int &reportLength, Outcome &failure);
    void startWrite(const frame::Report &report, const uchar *block = nullptr, int length = 0);
    void runWriteTask(int length, quint64 serial, int tag);
    // Runs `task` on the write pool holding the link, which the calling (GUI) thread has
    // taken; the task gives it back.
    void startTask(std::function<void()> task);
    void runNextTask(); // on the write pool
    ReadOutcome runRead(const frame::Report &report, const frame::Report &answerPrefill,
                        uchar *block = nullptr, int length = 0);

    DeviceEntry deviceEntry(quint32 did) const; // empty entry when there is none
    // Opens one interface of entry did in blocking mode into handle, closing it first.
    // A path that fails to open is emptied until the next discovery pass.
    hid_device *openInterface(quint32 did, QString DeviceEntry::*path, hid_device *&handle);
    void clearPath(quint32 did, QString DeviceEntry::*path, const QString &failedPath);
    void closeCmdDevice();
    void closeNotifyDevice();
    void giveBackLink();

    mutable std::mutex deviceListMutex; // discovery replaces the list while tasks read it
    DeviceList deviceList;
    std::atomic<quint32> curDeviceId{0};
    hid_device *cmdHandle = nullptr;    // belongs to the exchange that holds the link
    hid_device *notifyHandle = nullptr; // belongs to the listener

    std::atomic<bool> linkIdle{true};
    int idleWaits = kIdleWaits; // of waitIdle; GUI thread only
    std::mutex idleMutex;
    std::condition_variable idleChanged; // the link given back, or a write task ended
    int writeTasks = 0; // write tasks not yet ended, guarded by idleMutex
    std::deque<std::function<void()>> queuedTasks; // guarded by idleMutex

    quint64 writeSerial = 0; // GUI thread
    int writeTag = -1;       // GUI thread

    std::atomic<bool> listenerRunning{false};
    QFuture<void> listenerFuture;

    // Belong to the exchange that holds the link.
    frame::Report commandReport{};
    frame::Report answerReport{};
    std::array<uchar, frame::kDataBufferSize> dataBuffer{};

    // One thread each: writes are serialised by the idle flag anyway, and a write task
    // that is on its way out only delays the next by its last instructions. Declared
    // last, so that their threads are joined before anything they used goes.
    QThreadPool writePool;
    QThreadPool listenerPool;
};
