#pragma once

#include <QJSValue>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// What the scene may ask of the native side: the one type of `Scene.view`. The utility's
// view and the scene tests' stand-in both implement it, so the two cannot drift apart, and
// qmllint checks every call the scene makes against it: a call the view does not have
// fails the build. Numbers the keyboard takes as bytes come as int; the view keeps their
// low byte.
class SceneView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The view is handed to the scene by the native side.")
    // 0 connected, 1 not connected, 2 not answering.
    Q_PROPERTY(int connectionState READ connectionState NOTIFY connectionStateChanged)
    // The keyboard still works on commands it was sent: the busy protection lasts until
    // they are done.
    Q_PROPERTY(bool keyboardBusy READ keyboardBusy NOTIFY keyboardBusyChanged)

public:
    using QObject::QObject;

    virtual int connectionState() const = 0;
    virtual bool keyboardBusy() const = 0;

    // Settings and profile files.
    Q_INVOKABLE virtual QVariantList loadApConfig() = 0;
    Q_INVOKABLE virtual void saveApConfig(const QVariantList &apConfigs) = 0;
    Q_INVOKABLE virtual void resetApconfig() = 0;
    Q_INVOKABLE virtual bool getIsSkinShow() = 0;
    Q_INVOKABLE virtual int getMaxProfile() = 0;
    Q_INVOKABLE virtual int getMaxMacro() = 0;
    Q_INVOKABLE virtual void loadProfile(int profile) = 0;
    Q_INVOKABLE virtual void saveProfile(int profile) = 0;
    Q_INVOKABLE virtual void resetProfile(int profile) = 0;
    Q_INVOKABLE virtual bool undoProfileReplacement(int profile) = 0;
    Q_INVOKABLE virtual QVariant loadDefaultProfile(const QString &key) = 0;
    Q_INVOKABLE virtual QString getCustomFilePath() = 0;
    Q_INVOKABLE virtual bool autostartEnabled() = 0;
    Q_INVOKABLE virtual bool setAutostartEnabled(bool on) = 0;
    Q_INVOKABLE virtual QVariantMap autoProfileRules() = 0;
    Q_INVOKABLE virtual bool setAutoProfileRules(const QVariantMap &rules) = 0;

    // Definition tables and languages.
    Q_INVOKABLE virtual QVariantList loadHWDef() = 0;
    Q_INVOKABLE virtual QVariantList loadUsbStr() = 0;
    Q_INVOKABLE virtual QVariantList loadUsbCode() = 0;
    Q_INVOKABLE virtual QVariantMap chkLanguages() = 0;
    Q_INVOKABLE virtual QVariantMap languageOwnNames() = 0;
    Q_INVOKABLE virtual QStringList getGlobalStrings(const QString &langCode) = 0;

    // Keys and combination keys.
    Q_INVOKABLE virtual QVariantList getKeydefine(const QVariant &matrixId) = 0;
    Q_INVOKABLE virtual void ui_0C0DH_SetKeyMatrix(const QVariantList &src256) = 0;
    Q_INVOKABLE virtual void getComboKey(bool isRecovery) = 0;
    Q_INVOKABLE virtual QVariant getCurrentKeyMatrix(int currentKey) = 0;
    Q_INVOKABLE virtual void ui_AAAAH_SetComboKeyMatrix(int keyID, int combokeycode0, int combokeycode1, bool isSave) = 0;

    // Lighting.
    Q_INVOKABLE virtual void ui_08H_SetLEDType(int type, int brightness, int speed, int direction, int color, int bl0, int bl1) = 0;
    Q_INVOKABLE virtual QVariantList ui_88H_GetLEDType() = 0;
    Q_INVOKABLE virtual void ui_30H_SetColor(const QVariantList &src21) = 0;
    Q_INVOKABLE virtual QVariantList ui_B0H_GetColor() = 0;
    Q_INVOKABLE virtual void ui_12H_SetUserPicture(int index, int option, const QVariantList &src384) = 0;
    Q_INVOKABLE virtual QVariantList ui_92H_GetUserPicture(int index) = 0;
    Q_INVOKABLE virtual void syncLed() = 0;
    Q_INVOKABLE virtual void keepTogether(const QJSValue &calls) = 0;

    // Macros.
    Q_INVOKABLE virtual QStringList getMacroIniNames() = 0;
    Q_INVOKABLE virtual QVariant createMacroIni() = 0;
    Q_INVOKABLE virtual QVariant deleteMacroIni(const QVariant &name) = 0;
    Q_INVOKABLE virtual void renameMacroIniFile(const QVariant &oldName, const QVariant &newName) = 0;
    Q_INVOKABLE virtual void loadMacroIniFromFile(const QVariant &name) = 0;
    Q_INVOKABLE virtual void saveMacroIniToFile(const QVariant &name) = 0;
    Q_INVOKABLE virtual QStringList loadMacroIni(const QVariant &name) = 0;
    Q_INVOKABLE virtual QVariant saveMacroIni(const QVariant &name, const QStringList &macros) = 0;
    Q_INVOKABLE virtual QVariantList loadMacroIniConfig(const QVariant &name) = 0;
    Q_INVOKABLE virtual void setMacroIniConfig(const QVariant &name, const QVariantList &config) = 0;
    Q_INVOKABLE virtual void ui_10H_SetMacroKey(const QVariant &macroId, const QVariant &name) = 0;

    // The keyboard's settings.
    Q_INVOKABLE virtual void ui_02H_SetKeyboardMode(int mode) = 0;
    Q_INVOKABLE virtual QVariant ui_82H_GetKeyboardMode() = 0;
    Q_INVOKABLE virtual void ui_21H_SetCurrentProfile(int profile) = 0;
    Q_INVOKABLE virtual QVariant ui_A1H_GetCurrentProfile() = 0;

    // Sounds and input.
    Q_INVOKABLE virtual void setEnableAudio(bool isEnable) = 0;
    Q_INVOKABLE virtual void playMedia_Index(int index) = 0;
    Q_INVOKABLE virtual void clearAllMedia() = 0;
    Q_INVOKABLE virtual void setEnabled(bool isEnabled) = 0;

    // A notice of the scene's own for the user, told as the native side's are.
    Q_INVOKABLE virtual void tellUser(const QString &text) = 0;

signals:
    void connectionStateChanged();
    void keyboardBusyChanged();
    // The current profile index changed: chosen in the scene, or read from the keyboard.
    void currentProfileChanged(int index);
    // Slot `profile`'s file was replaced by an import (isReset false) or a reset.
    void profileReplaced(int profile, bool isReset);
};
