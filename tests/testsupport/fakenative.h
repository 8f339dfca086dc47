#pragma once

// Stand-ins for the two native objects the scene calls (ui_View and ui_Ctl), for tests
// of the scene alone. Every call is recorded by name with its arguments; what a getter
// returns is set by the test.

#include <QJSValue>
#include <QObject>
#include <QStringList>
#include <QVariant>

class CallRecorder : public QObject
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

class FakeView : public CallRecorder
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)
    // As the view reports the keyboard: 0 connected, 1 not connected, 2 not answering.
    // Tests set it; it starts as the view's does, not connected.
    Q_PROPERTY(int connectionState READ connectionState WRITE setConnectionState NOTIFY connectionStateChanged)
    // Whether the keyboard still works on what it was sent; tests set it.
    Q_PROPERTY(bool keyboardBusy MEMBER busy NOTIFY keyboardBusyChanged)

public:
    bool isEnabled() const { return enabled; }
    int connectionState() const { return connection; }
    void setConnectionState(int state);

public slots:
    void setEnabled(bool isEnabled);
    void playMedia_Index(int index) { record("playMedia_Index", {index}); }
    void playMedia_Background() { record("playMedia_Background"); }
    void clearAllMedia() { record("clearAllMedia"); }
    void setEnableAudio(bool isEnable) { record("setEnableAudio", {isEnable}); }

    QVariantList loadHWDef() { return answered("loadHWDef", QVariantList()).toList(); }
    QVariantList loadUsbStr() { return answered("loadUsbStr", QVariantList()).toList(); }
    QVariantList loadUsbCode() { return answered("loadUsbCode", QVariantList()).toList(); }
    int getMaxProfile() { return answered("getMaxProfile", 5).toInt(); }
    QVariant ui_A1H_GetCurrentProfile() { return answered("ui_A1H_GetCurrentProfile", 0); }
    void syncLed() { record("syncLed"); }
    void ui_21H_SetCurrentProfile(int profile) { record("ui_21H_SetCurrentProfile", {profile}); }

    void loadProfile(int profile) { record("loadProfile", {profile}); }
    void saveProfile(int profile) { record("saveProfile", {profile}); }
    void resetProfile(int profile) { record("resetProfile", {profile}); }
    bool undoProfileReplacement(int profile)
    {
        return answered("undoProfileReplacement", false, {profile}).toBool();
    }

    QVariantList loadApConfig() { return answered("loadApConfig", QVariantList()).toList(); }
    void saveApConfig(const QVariantList &apConfigs) { record("saveApConfig", {QVariant(apConfigs)}); }
    void resetApconfig() { record("resetApconfig"); }
    bool getIsSkinShow() { return answered("getIsSkinShow", true).toBool(); }
    QString getCustomFilePath() { return answered("getCustomFilePath", QString()).toString(); }
    QVariantMap chkLanguages() { return answered("chkLanguages", QVariantMap()).toMap(); }
    QVariantMap languageOwnNames() { return answered("languageOwnNames", QVariantMap()).toMap(); }
    bool autostartEnabled() { return answered("autostartEnabled", false).toBool(); }
    bool setAutostartEnabled(bool on) { return answered("setAutostartEnabled", true, {on}).toBool(); }
    QVariantMap autoProfileRules() { return answered("autoProfileRules", QVariantMap()).toMap(); }
    bool setAutoProfileRules(const QVariantMap &rules)
    {
        return answered("setAutoProfileRules", true, {rules}).toBool();
    }
    QStringList getGlobalStrings(const QString &langCode)
    {
        return answered("getGlobalStrings", QStringList(), {langCode}).toStringList();
    }

    // The key assignment page's slots. Like the real files, the stored values come back as
    // texts: the answers a test sets are passed on as they are.
    int getMaxMacro() { return answered("getMaxMacro", 17).toInt(); }
    QVariantList getKeydefine(const QVariant &matrixId)
    {
        return answered("getKeydefine", QVariantList(), {matrixId}).toList();
    }
    void ui_0C0DH_SetKeyMatrix(const QVariantList &src256) { record("ui_0C0DH_SetKeyMatrix", {QVariant(src256)}); }
    void getComboKey(bool isRecovery) { record("getComboKey", {isRecovery}); }
    QVariant getCurrentKeyMatrix(int currentKey) { return answered("getCurrentKeyMatrix", 0, {currentKey}); }
    void ui_AAAAH_SetComboKeyMatrix(int keyID, int code0, int code1, bool isSave)
    {
        record("ui_AAAAH_SetComboKeyMatrix", {keyID, code0, code1, isSave});
        // Like the view, the working table answers what was set.
        if (!isSave)
            setAnswerFor("getCurrentKeyMatrix", keyID, code0 | code1 << 8);
    }
    QStringList getMacroIniNames() { return answered("getMacroIniNames", QStringList()).toStringList(); }
    QVariantList loadMacroIniConfig(const QVariant &name)
    {
        return answered("loadMacroIniConfig", QVariantList(), {name}).toList();
    }
    void setMacroIniConfig(const QVariant &name, const QVariantList &config)
    {
        record("setMacroIniConfig", {name, QVariant(config)});
    }
    void ui_10H_SetMacroKey(const QVariant &macroId, const QVariant &name) { record("ui_10H_SetMacroKey", {macroId, name}); }
    // The macro page's slots. A save succeeds unless the test answers false.
    QStringList loadMacroIni(const QVariant &name) { return answered("loadMacroIni", QStringList(), {name}).toStringList(); }
    QVariant saveMacroIni(const QVariant &name, const QStringList &macros)
    {
        return answered("saveMacroIni", true, {name, QVariant(macros)});
    }
    void renameMacroIniFile(const QVariant &oldName, const QVariant &newName)
    {
        record("renameMacroIniFile", {oldName, newName});
    }
    QVariant createMacroIni() { return answered("createMacroIni", QString()); }
    QVariant deleteMacroIni(const QVariant &name) { return answered("deleteMacroIni", false, {name}); }
    // The steps of the file a test has the user choose ("chosenMacroFile"), if any, become
    // the macro's, as the import copies that file over it.
    void loadMacroIniFromFile(const QVariant &name)
    {
        const QVariant chosen = answered("chosenMacroFile", QVariant());
        if (chosen.isValid())
            setAnswerFor("loadMacroIni", name, chosen);
        record("loadMacroIniFromFile", {name});
    }
    void saveMacroIniToFile(const QVariant &name) { record("saveMacroIniToFile", {name}); }
    QVariant ui_82H_GetKeyboardMode() { return answered("ui_82H_GetKeyboardMode", 0); }
    void ui_02H_SetKeyboardMode(int mode) { record("ui_02H_SetKeyboardMode", {mode}); }

    // The lighting pages' slots; stored lists come back as the test set them (texts).
    QVariantList ui_88H_GetLEDType() { return answered("ui_88H_GetLEDType", QVariantList()).toList(); }
    QVariantList ui_B0H_GetColor() { return answered("ui_B0H_GetColor", QVariantList()).toList(); }
    QVariantList ui_92H_GetUserPicture(int index)
    {
        return answered("ui_92H_GetUserPicture", QVariantList(), {index}).toList();
    }
    QVariant loadDefaultProfile(const QString &key) { return answered("loadDefaultProfile", QVariant(), {key}); }
    void ui_08H_SetLEDType(int type, int brightness, int speed, int direction, int color, int bl0, int bl1)
    {
        record("ui_08H_SetLEDType", {type, brightness, speed, direction, color, bl0, bl1});
    }
    void ui_30H_SetColor(const QVariantList &src21) { record("ui_30H_SetColor", {QVariant(src21)}); }
    void ui_12H_SetUserPicture(int index, int option, const QVariantList &src384)
    {
        record("ui_12H_SetUserPicture", {index, option, QVariant(src384)});
    }
    // Runs the calls between two marks, so a test sees which writes were kept together.
    void keepTogether(const QJSValue &calls)
    {
        record("keepTogether");
        QJSValue(calls).call();
        record("keptTogether");
    }

signals:
    void enabledChanged();
    void connectionStateChanged(int state);
    void keyboardBusyChanged();
    // As the view announces a new current profile; tests emit it.
    void currentProfileChanged(int index);
    // As the view announces a replaced profile file; tests emit it.
    void profileReplaced(int profile, bool isReset);

private:
    bool enabled = true;
    int connection = 1;
    bool busy = false;
};

class FakeControler : public CallRecorder
{
    Q_OBJECT

public slots:
    void onXChanged(int dx) { record("onXChanged", {dx}); }
    void onYChanged(int dy) { record("onYChanged", {dy}); }
    void onMinimize() { record("onMinimize"); }
    void onClose() { record("onClose"); }
};
