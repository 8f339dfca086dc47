#pragma once

// Stand-ins for the two native objects the scene calls (ui_View and ui_Ctl), for tests
// of the scene alone. Every call is recorded by name with its arguments; what a getter
// returns is set by the test.

#include "sceneview.h"

#include <QJSValue>
#include <QObject>
#include <QStringList>
#include <QVariant>

// The view's stand-in records every call; its contract is the scene's view's.
class CallRecorder : public SceneView
{
    Q_OBJECT
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)

public:
    QStringList calls() const { return callNames; }

    // Forgets the calls and the answers.
    Q_INVOKABLE void reset();
    // Calls of `name` so far.
    Q_INVOKABLE int countOf(const QString &name) const;
    // Arguments of the last call of `name` (empty when there was none).
    Q_INVOKABLE QVariantList argsOf(const QString &name) const;
    // Arguments of every call of `name`, in order.
    Q_INVOKABLE QVariantList allArgsOf(const QString &name) const;
    // What getter `name` returns from now on.
    Q_INVOKABLE void setAnswer(const QString &name, const QVariant &value);
    // What getter `name` returns when its first argument is `arg`; it wins over setAnswer.
    Q_INVOKABLE void setAnswerFor(const QString &name, const QVariant &arg, const QVariant &value);

signals:
    void callsChanged();

protected:
    void record(const QString &name, const QVariantList &args = {});
    // Records a getter's call and returns what the test set for it, else `fallback`.
    QVariant answered(const QString &name, const QVariant &fallback, const QVariantList &args = {});

private:
    QStringList callNames;
    QList<QVariantList> callArgs;
    QVariantMap answers;
};

class FakeView final : public CallRecorder
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)
    // As the view reports the keyboard: 0 connected, 1 not connected, 2 not answering.
    // Tests set it; it starts as the view's does, not connected.
    Q_PROPERTY(int connectionState READ connectionState WRITE setConnectionState NOTIFY connectionStateChanged)
    // Whether the keyboard still works on what it was sent; tests set it.
    Q_PROPERTY(bool keyboardBusy READ keyboardBusy WRITE setKeyboardBusy NOTIFY keyboardBusyChanged)

public:
    bool isEnabled() const { return enabled; }
    int connectionState() const override { return connection; }
    void setConnectionState(int state);
    bool keyboardBusy() const override { return busy; }
    void setKeyboardBusy(bool on)
    {
        if (on != busy) {
            busy = on;
            emit keyboardBusyChanged();
        }
    }

public slots:
    void setEnabled(bool isEnabled) override;
    void playMedia_Index(int index) override { record("playMedia_Index", {index}); }
    void playMedia_Background() { record("playMedia_Background"); }
    void clearAllMedia() override { record("clearAllMedia"); }
    void tellUser(const QString &text) override { record("tellUser", {text}); }
    void setEnableAudio(bool isEnable) override { record("setEnableAudio", {isEnable}); }

    QVariantList loadHWDef() override { return answered("loadHWDef", QVariantList()).toList(); }
    QVariantList loadUsbStr() override { return answered("loadUsbStr", QVariantList()).toList(); }
    QVariantList loadUsbCode() override { return answered("loadUsbCode", QVariantList()).toList(); }
    int getMaxProfile() override { return answered("getMaxProfile", 5).toInt(); }
    QVariant ui_A1H_GetCurrentProfile() override { return answered("ui_A1H_GetCurrentProfile", 0); }
    void syncLed() override { record("syncLed"); }
    void ui_21H_SetCurrentProfile(int profile) override { record("ui_21H_SetCurrentProfile", {profile}); }

    void loadProfile(int profile) override { record("loadProfile", {profile}); }
    void saveProfile(int profile) override { record("saveProfile", {profile}); }
    void resetProfile(int profile) override { record("resetProfile", {profile}); }
    bool undoProfileReplacement(int profile) override
    {
        return answered("undoProfileReplacement", false, {profile}).toBool();
    }

    QVariantList loadApConfig() override { return answered("loadApConfig", QVariantList()).toList(); }
    void saveApConfig(const QVariantList &apConfigs) override { record("saveApConfig", {QVariant(apConfigs)}); }
    void resetApconfig() override { record("resetApconfig"); }
    bool getIsSkinShow() override { return answered("getIsSkinShow", true).toBool(); }
    QString getCustomFilePath() override { return answered("getCustomFilePath", QString()).toString(); }
    QVariantMap chkLanguages() override { return answered("chkLanguages", QVariantMap()).toMap(); }
    QVariantMap languageOwnNames() override { return answered("languageOwnNames", QVariantMap()).toMap(); }
    bool autostartEnabled() override { return answered("autostartEnabled", false).toBool(); }
    bool setAutostartEnabled(bool on) override { return answered("setAutostartEnabled", true, {on}).toBool(); }
    QVariantMap autoProfileRules() override { return answered("autoProfileRules", QVariantMap()).toMap(); }
    bool setAutoProfileRules(const QVariantMap &rules) override
    {
        return answered("setAutoProfileRules", true, {rules}).toBool();
    }
    QStringList getGlobalStrings(const QString &langCode) override
    {
        return answered("getGlobalStrings", QStringList(), {langCode}).toStringList();
    }

    // The key assignment page's slots. Like the real files, the stored values come back as
    // texts: the answers a test sets are passed on as they are.
    int getMaxMacro() override { return answered("getMaxMacro", 17).toInt(); }
    QVariantList getKeydefine(const QVariant &matrixId) override
    {
        return answered("getKeydefine", QVariantList(), {matrixId}).toList();
    }
    void ui_0C0DH_SetKeyMatrix(const QVariantList &src256) override { record("ui_0C0DH_SetKeyMatrix", {QVariant(src256)}); }
    void getComboKey(bool isRecovery) override { record("getComboKey", {isRecovery}); }
    QVariant getCurrentKeyMatrix(int currentKey) override { return answered("getCurrentKeyMatrix", 0, {currentKey}); }
    void ui_AAAAH_SetComboKeyMatrix(int keyID, int code0, int code1, bool isSave) override
    {
        record("ui_AAAAH_SetComboKeyMatrix", {keyID, code0, code1, isSave});
        // Like the view, the working table answers what was set.
        if (!isSave)
            setAnswerFor("getCurrentKeyMatrix", keyID, code0 | code1 << 8);
    }
    QStringList getMacroIniNames() override { return answered("getMacroIniNames", QStringList()).toStringList(); }
    QVariantList loadMacroIniConfig(const QVariant &name) override
    {
        return answered("loadMacroIniConfig", QVariantList(), {name}).toList();
    }
    void setMacroIniConfig(const QVariant &name, const QVariantList &config) override
    {
        record("setMacroIniConfig", {name, QVariant(config)});
    }
    void ui_10H_SetMacroKey(const QVariant &macroId, const QVariant &name) override { record("ui_10H_SetMacroKey", {macroId, name}); }
    // The macro page's slots. A save succeeds unless the test answers false.
    QStringList loadMacroIni(const QVariant &name) override { return answered("loadMacroIni", QStringList(), {name}).toStringList(); }
    QVariant saveMacroIni(const QVariant &name, const QStringList &macros) override
    {
        return answered("saveMacroIni", true, {name, QVariant(macros)});
    }
    void renameMacroIniFile(const QVariant &oldName, const QVariant &newName) override
    {
        record("renameMacroIniFile", {oldName, newName});
    }
    QVariant createMacroIni() override { return answered("createMacroIni", QString()); }
    QVariant deleteMacroIni(const QVariant &name) override { return answered("deleteMacroIni", false, {name}); }
    // The steps of the file a test has the user choose ("chosenMacroFile"), if any, become
    // the macro's, as the import copies that file over it.
    void loadMacroIniFromFile(const QVariant &name) override
    {
        const QVariant chosen = answered("chosenMacroFile", QVariant());
        if (chosen.isValid())
            setAnswerFor("loadMacroIni", name, chosen);
        record("loadMacroIniFromFile", {name});
    }
    void saveMacroIniToFile(const QVariant &name) override { record("saveMacroIniToFile", {name}); }
    QVariant ui_82H_GetKeyboardMode() override { return answered("ui_82H_GetKeyboardMode", 0); }
    void ui_02H_SetKeyboardMode(int mode) override { record("ui_02H_SetKeyboardMode", {mode}); }

    // The lighting pages' slots; stored lists come back as the test set them (texts).
    QVariantList ui_88H_GetLEDType() override { return answered("ui_88H_GetLEDType", QVariantList()).toList(); }
    QVariantList ui_B0H_GetColor() override { return answered("ui_B0H_GetColor", QVariantList()).toList(); }
    QVariantList ui_92H_GetUserPicture(int index) override
    {
        return answered("ui_92H_GetUserPicture", QVariantList(), {index}).toList();
    }
    QVariant loadDefaultProfile(const QString &key) override { return answered("loadDefaultProfile", QVariant(), {key}); }
    void ui_08H_SetLEDType(int type, int brightness, int speed, int direction, int color, int bl0, int bl1) override
    {
        record("ui_08H_SetLEDType", {type, brightness, speed, direction, color, bl0, bl1});
    }
    void ui_30H_SetColor(const QVariantList &src21) override { record("ui_30H_SetColor", {QVariant(src21)}); }
    void ui_12H_SetUserPicture(int index, int option, const QVariantList &src384) override
    {
        record("ui_12H_SetUserPicture", {index, option, QVariant(src384)});
    }
    // Runs the calls between two marks, so a test sees which writes were kept together.
    void keepTogether(const QJSValue &calls) override
    {
        record("keepTogether");
        QJSValue(calls).call();
        record("keptTogether");
    }

    // Tests emit currentProfileChanged and profileReplaced as the view announces them.

signals:
    void enabledChanged();

private:
    bool enabled = true;
    int connection = 1;
    bool busy = false;
};

// The window controller's stand-in: its calls by name, with their arguments.
class FakeControler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList calls MEMBER callNames NOTIFY callsChanged)

public:
    Q_INVOKABLE void reset()
    {
        callNames.clear();
        callArgs.clear();
        emit callsChanged();
    }
    Q_INVOKABLE QVariantList argsOf(const QString &name) const
    {
        const qsizetype i = callNames.lastIndexOf(name);
        return i < 0 ? QVariantList() : callArgs.at(i);
    }

signals:
    void callsChanged();

private:
    void record(const QString &name, const QVariantList &args = {})
    {
        callNames.append(name);
        callArgs.append(args);
        emit callsChanged();
    }
    QStringList callNames;
    QList<QVariantList> callArgs;

public slots:
    void onXChanged(int dx) { record("onXChanged", {dx}); }
    void onYChanged(int dy) { record("onYChanged", {dy}); }
    void onMinimize() { record("onMinimize"); }
    void onClose() { record("onClose"); }
};
