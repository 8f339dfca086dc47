#pragma once

#include "hardwaresizing.h"
#include "keymatrix.h"
#include "macrolibrary.h"
#include "noticetexts.h"
#include "settingsstores.h"
#include "throttle.h"
#include "usernotice.h"

#include <QJSValue>
#include <QList>
#include <functional>
#include <vector>
#include <QMap>
#include <QSet>
#include <QPointer>
#include <QQuickView>
#include <QTimer>
#include <QElapsedTimer>
#include <limits>
#include <optional>
#include <QStandardPaths>
#include <QStringList>

class AutoProfiles;
class Hid_Thread;
class QMediaPlayer;
class QWidget;

// The view that shows the scene, and the one object through which the scene reaches
// everything native: settings and profile files, definitions, sounds and the keyboard.
// Calls into the scene go by function name on its root object.
//
// The view is a window of its own, embedded in the main window by a container widget: the
// scene is drawn straight into the window's surface, and only where it changed. (Drawn
// into an image first and then painted into the main window, every frame cost a second
// clear and a blend of the whole changed area.)
class myQQuickView : public QQuickView
{
    Q_OBJECT
    // Whether the keyboard can be reached: the scene shows it at all times.
    Q_PROPERTY(int connectionState READ connectionState NOTIFY connectionStateChanged)
    // Whether the keyboard has commands of the window's still waiting or running: the
    // busy protection lasts until they are done.
    Q_PROPERTY(bool keyboardBusy READ keyboardBusy NOTIFY keyboardBusyChanged)

public:
    enum ConnectionState { Connected = 0, NotConnected = 1, NotAnswering = 2 };
    Q_ENUM(ConnectionState)

    static constexpr int kPlayers = 5;
    // The keyboard's lighting reports: at most one write into the profile, and one reload
    // of the lighting pages, per interval.
    static constexpr int kLightingWriteMs = 100;
    static constexpr int kLightingShowMs = 100;

    // The view is shown in `parent` by a container widget, which owns it.
    explicit myQQuickView(QWidget *parent);
    ~myQQuickView() override;

    // The widget that shows the view in the main window.
    QWidget *container() const { return host; }
    // Whether the scene takes input: a disabled view (the busy protection) drops the
    // user's clicks, wheel turns and keys.
    // Also not while a whole profile is being sent (its writes wait for the link by
    // handling events, and a click then would land in the middle of it).
    bool isEnabled() const { return enabled && !holdingInput; }

    // The keyboard link, set by the main window right after the window is built: the view
    // hears the outcome of every exchange from it.
    void setLink(Hid_Thread *keyboardLink);
    // The rules of the profiles that follow the window in front, set by the main window;
    // without them the rules editor shows nothing can be followed.
    void setAutoProfiles(AutoProfiles *rules) { autoProfiles = rules; }

    SettingsStores &stores() { return settingsStores; }
    // Whether a profile's file holds something the keyboard has not received.
    bool isUnsent(int profile) const { return unsentProfiles.contains(profile); }
    quint8 currentProfileIndex() const { return curProfile; }
    const QMap<QString, quint8> &keyCodes() const { return keyCodeMap; }
    HardwareSizing sizing() const { return {kbLayoutType, maxMacro, maxProfile}; }
    QMediaPlayer *player(int index); // player k plays sound k

    int connectionState() const { return connection; }
    bool keyboardBusy() const;
    // Tells the user: every notice of the native side goes out here, as noticed(), for
    // the shell to show; and into the log, for a run from a terminal.
    void tell(const UserNotice &notice);
    // A notice shown over the window that fades by itself.
    void tellUser(const QString &text);
    // Shows a text over the window (the shell's in-window notice); held until the scene
    // runs, then shown together.
    void showInWindow(const QString &text);

    // Hook events, passed on to the scene.
    void detectKeyboard(bool isDown, uchar usbCode);
    void detectMouse(bool isDown, uint buttonCode, uint x, uint y);

public slots:
    void setEnabled(bool isEnabled);
    void initUI();
    void zzzBrisol();
    void runUI();
    void closeUI();
    // The window is about to be hidden from outside the scene.
    void leaveUI();

    // Configuration and profile files (view_settings.cpp).
    QVariantList loadApConfig();
    void saveApConfig(const QVariantList &apConfigs);
    void resetApconfig();
    bool getIsSkinShow();
    uchar getMaxProfile();
    uchar getMaxMacro(); // the keyboard's macro slots: a macro key's index lies below it
    void loadProfile(int profile);
    // LOAD of `file`, checked as importable, without the dialog (the command line's import):
    // whether the slot's file was replaced.
    bool importProfileFile(int profile, const QString &file);
    void saveProfile(int profile);
    void resetProfile(int profile);
    // Puts back what the last import or reset of slot `profile` replaced (kept for this
    // run, one level per slot) and sends it as an import would be; false when there is
    // nothing to put back or it could not be written.
    bool undoProfileReplacement(int profile);
    QVariant loadDefaultProfile(const QString &key);
    QString getCustomFilePath();
    // Starting with the desktop, in the tray: whether the user's autostart entry is there,
    // and adding or removing it (false when that failed; the user is told).
    bool autostartEnabled();
    bool setAutostartEnabled(bool on);
    // Profiles that follow the window in front (view_autoprofiles.cpp): { enabled,
    // otherWindows (-1: the profile stays), rules: [{ windowClass, profile }], candidate
    // (the class of the window the user came from), limit (0 every window is seen, 1
    // none, 2 only X11 programs') }; profiles are 0-based.
    QVariantMap autoProfileRules();
    // Keeps the rules (the same map); false when their file could not be written (the
    // user is told) and the rules stay as they were.
    bool setAutoProfileRules(const QVariantMap &rules);

    // Definition tables and languages (view_definitions.cpp).
    QVariantList loadHWDef();
    QVariantList loadUsbStr();
    QVariantList loadUsbCode();
    QVariantMap chkLanguages();
    // Code -> the language's name in itself, for the rows of the language list.
    QVariantMap languageOwnNames();
    QStringList getGlobalStrings(const QString &langCode);

    // Key matrix and combination keys (view_keymatrix.cpp).
    QVariantList getKeydefine(const QVariant &matrixId);
    void ui_0C0DH_SetKeyMatrix(const QVariantList &src256);
    QVariantList ui_8C8DH_GetKeyMatrix();
    void getComboKey(bool isRecovery);
    QVariant getCurrentKeyMatrix(uchar currentKey);
    void ui_AAAAH_SetComboKeyMatrix(uchar keyID, uchar combokeycode0, uchar combokeycode1, bool isSave);

    // Lighting (view_lighting.cpp).
    void ui_08H_SetLEDType(uchar type, uchar brightness, uchar speed, uchar direction, uchar color,
                           uchar bl0, uchar bl1);
    QVariantList ui_88H_GetLEDType();
    void ui_30H_SetColor(const QVariantList &src21);
    QVariantList ui_B0H_GetColor();
    void ui_12H_SetUserPicture(uchar index, uchar option, const QVariantList &src384);
    QVariantList ui_92H_GetUserPicture(uchar index);
    void syncLed();

    // Runs the scene's function `calls` with the writes of the setters it calls kept
    // together: each file they change is written once, when it returns, and the keyboard
    // commands of those setters follow in their order (view_writes.cpp).
    void keepTogether(const QJSValue &calls);

    // The macro library and macro encoding (view_macros.cpp).
    QStringList getMacroIniNames();
    QVariant createMacroIni();
    QVariant deleteMacroIni(const QVariant &name);
    void renameMacroIniFile(const QVariant &oldName, const QVariant &newName);
    void loadMacroIniFromFile(const QVariant &name);
    void saveMacroIniToFile(const QVariant &name);
    QStringList loadMacroIni(const QVariant &name);
    QVariant saveMacroIni(const QVariant &name, const QStringList &macros);
    QVariantList loadMacroIniConfig(const QVariant &name);
    void setMacroIniConfig(const QVariant &name, const QVariantList &config);
    void initMacroIni(uchar maxMacro);
    QList<uchar> macroIncode(const QStringList &macros);
    void ui_10H_SetMacroKey(const QVariant &macroId, const QVariant &name);

    // The keyboard's simple settings (view_device.cpp).
    void ui_01H_SetReportRate(uchar rate);
    void ui_02H_SetKeyboardMode(uchar mode);
    void ui_04H_SetButtonSensitivity(uchar sens1);
    void ui_13H_SetRecoveryData();
    void ui_21H_SetCurrentProfile(int profile);
    QString ui_80H_GetFWVersion();
    QVariant ui_80H_GetHWMode();
    QVariant ui_81H_GetReportRate();
    QVariant ui_82H_GetKeyboardMode();
    QVariant ui_84H_GetButtonSensitivity();
    QVariant ui_A1H_GetCurrentProfile();
    void syncFW();

    void setEnableAudio(bool isEnable);
    void playMedia_Index(uchar index);
    void playMedia_Background();
    void clearAllMedia();

    // A lighting change the keyboard reported: kept in the current profile, then the
    // scene reloads its lighting pages.
    void keepKeyboardLighting(const QVariantList &ledType);

signals:
    // The current profile index changed: chosen in the scene, or read from the keyboard
    // after a discovery pass. The scene's profile menu and pages follow it.
    void currentProfileChanged(int index);
    void connectionStateChanged(int state);
    void keyboardBusyChanged();
    // A notice for the user (tell); the shell shows it.
    void noticed(const UserNotice &notice);
    // Slot `profile`'s file was replaced by an import (isReset false) or a reset; the
    // replacement can be undone with undoProfileReplacement.
    void profileReplaced(int profile, bool isReset);

protected:
    bool event(QEvent *event) override;

private:
    void setCurrentProfile(quint8 index);
    // Writes the lighting the keyboard reported into its profile; asks the keyboard which
    // profile that is, unless `askKeyboard` is false (the view is going).
    void writeKeyboardLighting(bool askKeyboard);
    // Sends the current profile's lighting (colours, the picture of a picture effect, the
    // record) to the keyboard: after the profile file was replaced, the keyboard shows
    // what the file holds.
    void sendUserPicture(uchar index, const QVariantList &src384);

    // Keeping the profile files and the keyboard in step (view_keyboardsync.cpp). The rule:
    // a profile's file is what that profile should be on the keyboard. A profile whose
    // file the keyboard has not received is marked unsent (the mark is kept in the
    // configuration) and sent whole as soon as it is the keyboard's current profile and
    // the keyboard answers; until then the keyboard's state does not overwrite its file.
    void markUnsent(int profile);
    // A slot's file was replaced (import, reset): sent at once when it is the current
    // profile, otherwise when it becomes the keyboard's current one.
    void replacedOnKeyboardLater(int profile);
    void clearUnsent(int profile);
    void saveUnsentMarks();
    // Sends the current profile whole when it is marked and the keyboard is on it.
    void sendIfUnsent();
    // Key matrix, combination keys, the macros of the keyboard's slots, colours, the five
    // pictures and the lighting record of the current profile.
    void sendWholeProfile();
    // Reads the keyboard's current profile; when it is not the one shown, the window
    // follows it (unless `follow` is false). The profile read, or -1 when the keyboard
    // did not answer.
    int readKeyboardProfile(bool follow = true);
    void followKeyboardProfile(int profile);
    void keyboardProfileRead(int profile, int outcome); // the answer of the regular look
    // Whether the commands that send `profile`'s stored values may go now: the keyboard
    // answers and is on that profile. When not, the profile is marked and the user told.
    bool keyboardTakes(int profile);
    // Runs the commands of a stored value, each write tagged with its profile.
    void sendTagged(int profile, const std::function<void()> &send);
    void writeEnded(quint64 serial, int tag, int outcome);
    void exchangeEnded(int outcome);
    void setConnection(int state);
    void checkKeyboardProfile(); // the regular look at the keyboard's profile
    void readKeyboardLightingAgain();
    // Whether a file the user picked may be imported; tells the user why not.
    bool importableOrTold(const QString &file);
    // Puts `values` into a store and on disk, then runs `then` (the keyboard command that
    // follows a stored value). A write that does not get there is told to the user and
    // `then` is not run; without a store there is nothing to keep and `then` runs. While
    // the scene keeps writes together, the file is written and `then` run when it ends
    // (view_writes.cpp).
    void keep(SettingsStore *store, const SettingValues &values, std::function<void()> then = {});
    // Ends a group of writes: each file is written once and told when it failed, then the
    // commands of the values that got there run in order.
    void endKeepingTogether();
    // Passes on whether a write of `file` got to the disk, telling the user when not.
    bool kept(bool written, const QString &file);
    void tellMacroReadOnly(const QString &name);
    // A notice's text in the language last loaded.
    QString noticeText(Notice notice) const { return notices.text(notice); }
    // At start: macros claiming the slot of a macro before them get slots of their own.
    void resolveSharedMacroSlots();
    void tellMacroMoves(const QList<MacroSlotMove> &moves);
    // Whether a profile slot's file was replaced (import, reset); a failure is told.
    bool replacedSlot(int profile, bool replaced);
    // The file dialogs (view_dialogs.cpp): each kind ("profile", "macro", "picture")
    // starts where a file of its kind was last chosen, kept in the configuration.
    QString dialogFolder(const QString &kind, QStandardPaths::StandardLocation fallback) const;
    QString suggestedFile(const QString &kind, QStandardPaths::StandardLocation fallback, const QString &fileName) const;
    void rememberDialogFolder(const QString &kind, const QString &chosenFile);
    QString pictureFilter() const;

    // The store of the current profile, or null when the index names no slot.
    SettingsStore *currentProfile() const { return settingsStores.profile(curProfile); }

    myQQuickView(QWidget *parent, const HardwareSizing &hw);

    QWidget *host = nullptr;
    bool enabled = true;
    bool holdingInput = false; // while a whole profile is being sent
    AutoProfiles *autoProfiles = nullptr;
    bool sceneRunning = false; // the opening has started: what the window shows is the user's
    // Found while the view was built, told when the scene runs: in the language it shows.
    std::vector<std::function<UserNotice()>> noticesAtStart;
    QStringList heldInWindow; // in-window notices that came before the scene ran
    int connection = NotConnected;
    bool linkBusy = false; // keyboardBusy as last told by keyboardBusyChanged
    bool audioEnabled = true;
    QList<QMediaPlayer *> players;
    // The sizing comes from the hardware definition before the stores: it counts the slots.
    quint8 kbLayoutType = 0;
    quint8 maxMacro = 0;
    quint8 maxProfile = 0;
    SettingsStores settingsStores; // the configuration and one store per profile slot
    quint8 curProfile = 0;
    QStringList globalStrings;
    NoticeTexts notices; // of the language last loaded; English until one is
    QMap<QString, quint8> keyCodeMap;
    // The combination keys being edited; the program has one view, so this is the one table.
    keymatrix::ComboTable comboKeys;
    MacroLibrary macroLibrary;
    QSet<QString> failingFiles; // told once, until a write reaches them again
    // The commands waiting for the open group of writes, with the file each one's value
    // must reach first, and the files whose writes were refused in it.
    struct AfterKept {
        QString file;
        int profile; // the slot whose values `then` sends, -1 for none
        std::function<void()> then;
    };
    std::vector<AfterKept> afterGroup;
    QSet<QString> refusedInGroup;
    QSet<QString> toldReadOnlyMacros; // macros read in part, told once when opened
    // Lighting the keyboard reported, not yet written into its profile's store.
    struct UnwrittenLighting {
        QPointer<SettingsStore> store;
        QVariantList ledType;
    } unwrittenLighting;
    Throttle lightingShow{kLightingShowMs, [this] { zzzBrisol(); }}; // the lighting pages read it again
    Throttle lightingWrite{kLightingWriteMs, [this] { writeKeyboardLighting(true); }};

    Hid_Thread *link = nullptr;
    QSet<int> unsentProfiles;
    // A whole profile on its way to the keyboard: it is in step once its last write
    // (lastSerial) ended and none of its writes failed, unless it was marked again
    // meanwhile (replaced), which sends it again.
    struct WholeSend {
        int profile = -1;
        quint64 lastSerial = 0;
        bool failed = false;
        bool replaced = false;
    };
    std::optional<WholeSend> wholeSend;
    // The writes of an apply (a group kept together) on their way: once the last ended
    // and none failed, the user is told the profile has them.
    struct AppliedSend {
        int profile = -1;
        quint64 firstSerial = 0; // the apply's first write
        quint64 lastSerial = std::numeric_limits<quint64>::max(); // known once all are issued
        bool failed = false;
    };
    std::optional<AppliedSend> appliedSend;
    QElapsedTimer sinceWholeSendFailed; // a keyboard that takes nothing is not flooded
    bool toldKeptForLater = false;      // said once while the keyboard is away
    QTimer keyboardProfileCheck;        // while the window is visible
    struct ProfileLook {
        quint64 lastSerial = 0; // the link's last write when the look was asked for
        int shown = -1;         // and the profile shown then
    } profileLook;
};
