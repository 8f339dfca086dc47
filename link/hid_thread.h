#pragma once

#include "commandframe.h"
#include "deviceentry.h"

#include <QFuture>
#include <QThread>
#include <QThreadPool>
#include <QVariantList>

#include <atomic>
#include <chrono>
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
// exchange at a time. Every exchange, read or write, waits in one queue and runs on a
// thread of the link's own, in the order it was issued; the listener has a thread of its
// own. So the commands a caller issues in one go (an apply) reach the keyboard together:
// nothing issued later runs between them, and nothing is dropped because the link was
// busy. The caller's thread never runs an event loop for the link: a write returns at
// once, and a read waits for its answer at most kReadWaitMs without handling any events.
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
    // A data report the keyboard does not send within this time fails its read, so that
    // a keyboard that stops answering frees the link's thread for what is queued behind.
    // A keyboard answers in a few milliseconds.
    static constexpr int kDataReadTimeoutMs = 500;
    // The longest a read holds its caller up, queue and exchange together. What has not
    // come by then keeps the caller's values.
    static constexpr int kReadWaitMs = 500;
    // An exchange that has been running this long has met a keyboard that does not
    // answer: one answers in a few milliseconds, a whole block in some tens, and a busy
    // machine must not make a keyboard that answers look silent.
    static constexpr int kStuckExchangeMs = 400;
    static_assert(kStuckExchangeMs < kReadWaitMs, "a read alone on a silent keyboard is told as stuck");
    // A read that held its caller this long for a keyboard that did not answer is
    // remembered this long, until an exchange is taken: the reads of a run that follow it
    // are not tried, even when its own exchange has ended (a data report that did not come
    // in time). A read after a longer pause tries the keyboard again.
    static constexpr int kSilenceRememberedMs = 1000;

    // How an exchange ended: the keyboard took it, it could not be reached (no entry, or
    // its command interface did not open), or it was reached but did not answer.
    enum Outcome { Done = 0, NoKeyboard = 1, NoAnswer = 2 };
    Q_ENUM(Outcome)
    // How the last read of the calling thread ended: answered; failed; or given up at
    // kReadWaitMs, either behind exchanges of a keyboard that is answering (Waited: its
    // earlier commands are still on their way) or on one that has stopped answering.
    enum class ReadOutcome { Done, Failed, Waited, Stuck };

    Hid_Thread();
    ~Hid_Thread() override;

    // Replaces the device entries as a whole (one discovery pass).
    void setDeviceList(const DeviceList &entries);
    DeviceList devices() const;
    quint32 deviceId() const { return curDeviceId.load(); }

    // Until every exchange issued so far has ended.
    void finishExchanges();
    // Whether no exchange waits or runs now.
    bool isIdle() const { return exchangesPending.load() == 0; }
    // How the calling thread's last read ended (the thread that reads is the GUI thread).
    ReadOutcome lastReadOutcome() const { return lastRead; }
    // How long a read holds its caller up (kReadWaitMs). Only for tests that need reads
    // given up without waiting the whole time in every case.
    void setReadWait(std::chrono::milliseconds wait) { readWait = wait; }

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
    // A write ended (emitted on the link's thread), with its number, its tag and its
    // Outcome.
    void writeEnded(quint64 serial, int tag, int outcome);
    // A read ended with its Outcome (on the link's thread); or its caller stopped waiting
    // for a keyboard that does not answer (NoAnswer, on the caller's thread), and the
    // read's own end follows when it comes.
    void readEnded(int outcome);
    // The notification interface could not be opened again: the keyboard is gone.
    void keyboardRemoved();
    // The notification interface was opened again after a failed read: a report that
    // was on its way may be lost.
    void notificationsInterrupted();
    // Exchanges began to wait or run (emitted on the issuing thread), or the last one
    // ended (on the link's thread): isIdle() tells which, now.
    void busyChanged();
    // The answer to requestCurrentProfile (emitted on the link's thread): the profile
    // byte and the read's Outcome (the byte means nothing unless Done).
    void currentProfileRead(int profile, int outcome);

private:
    class ExchangeScope;
    struct PendingRead;
    using Block = std::array<uchar, frame::kDataBufferSize>;

    // How every exchange begins: the command interface opened and the command report
    // sent on it. Null when the exchange fails there.
    hid_device *openAndSendCommand(const frame::Report &command, int &reportLength, Outcome &failure);
    // Write exchange: the command report, then length bytes of block in data reports.
    Outcome sendFrame(const frame::Report &command, const uchar *block, int length);
    // Read exchange: the command report, the answer report into answer, then length
    // bytes of data into block.
    Outcome receiveFrame(const frame::Report &command, frame::Report &answer, uchar *block, int length);
    // Opens the command interface of entry did in blocking mode (closing cmdHandle first).
    hid_device *openCmdDevice(quint32 did);

    void startWrite(const frame::Report &report, const uchar *block = nullptr, int length = 0);
    // Puts `task` at the end of the queue; the link's thread runs it in its turn. It
    // returns how its exchange ended.
    void startTask(std::function<Outcome()> task);
    void runNextTask(); // on the link's thread
    // Issues a read and waits for it at most kReadWaitMs. answer comes pre-filled and
    // block holds the caller's values; both are replaced only by a read that ended.
    ReadOutcome runRead(const frame::Report &report, frame::Report &answer,
                        uchar *block = nullptr, int length = 0);
    // Whether the exchange running now has run kStuckExchangeMs or longer, or a read has
    // just been held that long by a keyboard that did not answer.
    bool exchangeStuck() const;

    DeviceEntry deviceEntry(quint32 did) const; // empty entry when there is none
    // Opens one interface of entry did in blocking mode into handle, closing it first.
    // A path that fails to open is emptied until the next discovery pass.
    hid_device *openInterface(quint32 did, QString DeviceEntry::*path, hid_device *&handle);
    void clearPath(quint32 did, QString DeviceEntry::*path, const QString &failedPath);
    void closeCmdDevice();
    void closeNotifyDevice();

    mutable std::mutex deviceListMutex; // discovery replaces the list while tasks read it
    DeviceList deviceList;
    std::atomic<quint32> curDeviceId{0};
    hid_device *cmdHandle = nullptr;    // the link's thread's
    hid_device *notifyHandle = nullptr; // belongs to the listener

    std::mutex queueMutex;
    std::condition_variable exchangeEnded; // an exchange of the queue ended
    std::deque<std::function<Outcome()>> queuedTasks; // guarded by queueMutex
    // Exchanges issued and not yet ended; changed under queueMutex.
    std::atomic<int> exchangesPending{0};
    // When the exchange now running began (steady clock, ms), or -1 when none runs.
    std::atomic<qint64> runningSinceMs{-1};
    // When a read last held its caller kStuckExchangeMs for a keyboard that did not
    // answer (steady clock, ms), or -1 when an exchange has been taken since.
    std::atomic<qint64> silenceHeldMs{-1};
    ReadOutcome lastRead = ReadOutcome::Done; // the reading thread's
    std::chrono::milliseconds readWait{kReadWaitMs}; // the reading thread's

    quint64 writeSerial = 0; // GUI thread
    int writeTag = -1;       // GUI thread

    std::atomic<bool> listenerRunning{false};
    QFuture<void> listenerFuture;

    // One thread each: the queue runs one exchange at a time. Declared last, so that their
    // threads are joined before anything they used goes.
    QThreadPool exchangePool;
    QThreadPool listenerPool;
};
